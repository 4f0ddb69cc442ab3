/*
 * Checks unit and size tables. It covers how formula texts and size-table numbers are rewritten
 * when the length or angle unit changes, how the size-table presenter asks before converting, how
 * the unit form validates names and ratios, and how size tables are saved and opened under each
 * file filter. UnitWorld sets up the shared state every test reads: the system length table with
 * "厘米" current, a one-row size table, and three formulas in the data frame. The presenter tests
 * call methods directly. The dialog tests queue callbacks on a KScriptedDialogRunner; each modal
 * dialog that opens takes the next callback, so a child dialog's callback is queued before the
 * click that opens it.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/model/base/kreaddata.h"
#include "core/model/values/kangleunittable.h"
#include "core/model/values/kdata.h"
#include "core/model/values/kdata2.h"
#include "core/widgets/controls/kbasestatic.h"
#include "drafttools/dialogs/ksizetablepresenter.h"
#include "drafttools/dialogs/kunitaddpresenter.h"
#include "drafttools/dialogs/kunittablepresenter.h"
#include "drafttools/tests/draft_fixture.h"
#include "drafttools/widgets/ksizetabledlg.h"
#include "drafttools/widgets/kunitadddlg.h"
#include "drafttools/widgets/kunittabledlg.h"
#include "frame/document/kdocument.h"
#include "frame/testing/kscripteduiservice.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"
#include "platform/testing/klocaletest.h"
#include "platform/testing/kreadfilebytes.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/ui/kdialognumber.h"
#include "platform/widgets/kcontrolid.h"

namespace {

using P = KSizeTablePresenter;
using U = KUnitTablePresenter;

// Returns the system-wide tables rather than copies, so unit changes made here are what the
// presenters and dialogs see.
KLenUnitTable& Lengths() {
    return *KGlobalData::GetSysLenUnitTable();
}
KAngleUnitTable& Angles() {
    return *KGlobalData::GetSysAngleUnitTable();
}
// Linear search by unit name; gives -1 when no unit has that name.
int IndexOf(KLenUnitTable& table, const std::string& name) {
    for (int i = 0; i < table.GetCount(); ++i) {
        if (table.GetAt(i)->GetUintName() == name) {
            return i;
        }
    }
    return -1;
}
// Looks the unit up by name through IndexOf and returns the table's own element.
KLenUnit* Length(const std::string& name) {
    return Lengths().GetAt(IndexOf(Lengths(), name));
}

// A size table in centimetres (胸围 96 and 100 over M and L, step 4) and a
// document whose data frame holds a length, an angle and a number formula.
class UnitWorld : public DraftFixture {
public:
    // Column M is made current quietly and "厘米" becomes the current length unit, so every formula
    // and table number below starts out in that unit.
    UnitWorld() {
        m_doc.OnNewDocument();  // empties the size table
        KSizeGroup& group = m_table.GetSizeGroup();
        KSizeRow chest("胸围");
        chest.SetDispersion("4");
        group.AddRow(chest);
        group.AddCol(KSizeCol("M"));
        group.AddCol(KSizeCol("L"));
        group.SetData(0L, 0L, "96");
        group.SetData(0L, 1L, "100");
        group.SetCurrColQuiet(group.GetAtCol(0));
        Lengths().SetCurrLenUnit(Length("厘米"));
        KFrame* data = KDocument::GetDataFrame();
        m_length->SetData("胸围/4+2");
        m_angle->SetData("(30+15)*2");
        m_number->SetData("2+3");
        // After this loop the data frame holds the three values; the tests read them back through
        // the member pointers.
        for (KData* value : {m_length, m_angle, m_number}) {
            data->AddData(value);
        }
    }

    KDocument m_doc;
    // Default member initialisers run before the constructor body, so these pointers are valid
    // when the body hands them to the frame.
    KData* m_length = new KData("长度", kDataLength);  // the data frame takes them
    KData* m_angle = new KData("角度", kDataAngle);
    KData* m_number = new KData("数", kDataNumber);
};

// Pairs the unit world with gtest so each test gets a freshly built document, size table and
// current unit.
class UnitTables : public UnitWorld, public testing::Test {};

}  // namespace

// Under a comma-decimal locale, Read still takes a dot decimal and surrounding spaces. It rejects
// a comma, units, "inf" and empty or blank text, and on rejection it leaves the output untouched
// (7 stays 7).
TEST(DialogNumber, ReadsWholeNumbersInAnyLocale) {
    KScopedLocale locale(kCommaDecimalLocale);
    double value = -1;
    EXPECT_TRUE(KDialogNumber::Read(" 2.5 ", value));
    EXPECT_EQ(value, 2.5);
    for (const char* bad : {"", "x", "2.5cm", "1,5", "inf", " "}) {
        value = 7;
        EXPECT_FALSE(KDialogNumber::Read(bad, value)) << bad;
        EXPECT_EQ(value, 7);
    }
    EXPECT_TRUE(KDialogNumber::Read("+3", value));
    EXPECT_EQ(value, 3);
    KRecordingPrompt prompt;
    EXPECT_FALSE(KDialogNumber::Check("x", value));
    // Check reports a rejection through the prompt with the kRefusal text.
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{KDialogNumber::kRefusal});
}

TEST_F(UnitTables, QuantitiesFollowTheUnitAndFactorsStay) {
    const KLenUnit* cm = Length("厘米");
    const KLenUnit* mm = Length("毫米");
    // From "厘米" into the base unit and out to "毫米", so each quantity is multiplied by 10.
    const auto convert = [cm, mm](double x) { return mm->ConvertOut(cm->ConvertIn(x)); };
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"胸围/4+2", "胸围/4+20"}, {"(3+1.5)*2", "(30+15)*2"}, {"2*3", "20*3"},
        {"胸围/4", "胸围/4"},      {"腰围2-1.25", "腰围2-12.5"}, {"", ""},
    };
    // Only terms that are quantities scale. In "胸围/4+2" the divisor 4 stays and 2 becomes 20. In
    // "(3+1.5)*2" the multiplier 2 stays. A digit inside a name such as "腰围2" is left alone, and
    // empty text stays empty.
    for (const Case& c : cases) {
        EXPECT_EQ(P::ConvertQuantities(c.before, convert, 3), c.after) << c.before;
    }
    // The last argument sets the decimals written: 1/3 is written "0.333" with 3 and "0.33333"
    // with 5.
    EXPECT_EQ(P::ConvertQuantities("1", [](double x) { return x / 3; }, 3), "0.333");
    EXPECT_EQ(P::ConvertQuantities("1", [](double x) { return x / 3; }, 5), "0.33333");

    // The layer: lengths only; a two-value length gets both texts.
    P::LayerLenUnitChanged(cm, mm);
    EXPECT_EQ(m_length->GetData(), "胸围/4+20");
    EXPECT_EQ(m_angle->GetData(), "(30+15)*2");
    EXPECT_EQ(m_number->GetData(), "2+3");
    KData2 pair("两值", kDataLength);
    pair.SetData(0, "1.5");
    pair.SetData(1, "A-2");
    KData2 angles("角度对", kDataAngle);
    angles.SetData(0, "90");
    KReadData collected;
    collected.AddData(&pair);
    collected.AddData(&angles);
    KGlobalData::SetSimpleDataList(nullptr);  // the texts as rewritten, not as a computation shows them
    // Each text of a two-value length is converted, "1.5" to "15" and "A-2" to "A-20", while the
    // angle pair is not touched by a length change.
    P::LayerLenUnitChanging(&collected, cm, mm);
    KGlobalData::SetSimpleDataList(&m_list);
    EXPECT_EQ(pair.GetData(0), "15");
    EXPECT_EQ(pair.GetData(1), "A-20");
    EXPECT_EQ(angles.GetData(0), "90");
    // The angle change: only the angle values, and no size-table number.
    const KAngleUnit* degree = Angles().GetAt(0);
    const KAngleUnit* radian = Angles().GetAt(1);
    P::LayerAngUnitChanging(&collected, degree, radian);
    EXPECT_EQ(angles.GetData(0), "90");
    // Degrees to radians at four decimals: 30° gives 0.5236 and 15° gives 0.2618, while the
    // multiplier 2 stays. The length formula and the size-table value 96 are untouched.
    P::LayerAngUnitChanged(degree, radian);
    EXPECT_EQ(m_angle->GetData(), "(0.5236+0.2618)*2");
    EXPECT_EQ(m_length->GetData(), "胸围/4+20");
    EXPECT_EQ(m_table.GetSizeGroup().GetData(0L, 0L), "96");
}

// OnUnitTableClosed compares the start unit passed in with the current one and asks only when they
// differ after an accepted close.
TEST_F(UnitTables, ClosingTheUnitTableAsksAndConverts) {
    P presenter;
    presenter.OnInitDialog();
    KLenUnit* cm = Length("厘米");
    // No keeps every number, yet the new unit is current.
    Lengths().SetCurrLenUnit(Length("毫米"));
    // No answer is queued, so the question is declined. The numbers keep their texts, but the
    // header cell already shows the new unit and the table counts as changed.
    presenter.OnUnitTableClosed(true, false, cm, Angles().GetCurrAngUnit());
    EXPECT_EQ(prompt.Questions(), std::vector<std::string>{"应用单位发生变化,是否更新尺寸表或尺寸数据?"});
    EXPECT_EQ(m_length->GetData(), "胸围/4+2");
    EXPECT_EQ(m_table.GetSizeGroup().GetData(0L, 0L), "96");
    EXPECT_EQ(presenter.GetCell(0, 0), "表(毫米)");
    EXPECT_TRUE(presenter.IsTableChanged());
    // Yes converts the table and the length formulas.
    Lengths().SetCurrLenUnit(cm);
    prompt.QueueAnswer(true);
    // Start unit "毫米" and current "厘米" give a factor of 1/10: the +2 in the formula becomes +0.2
    // and 96 becomes 9.6.
    presenter.OnUnitTableClosed(true, false, Length("毫米"), Angles().GetCurrAngUnit());
    EXPECT_EQ(m_length->GetData(), "胸围/4+0.2");
    EXPECT_DOUBLE_EQ(m_table.GetSizeGroup().GetDataValue(0L, 0L), 9.6);
    EXPECT_EQ(presenter.GetCell(0, 0), "表(厘米)");
    // Escape, or OK without a change, asks nothing.
    Lengths().SetCurrLenUnit(Length("毫米"));
    // The first call is a rejected close and the second has the same start and current unit, so
    // neither asks and the question count stays at two.
    presenter.OnUnitTableClosed(false, false, cm, Angles().GetCurrAngUnit());
    presenter.OnUnitTableClosed(true, false, Length("毫米"), Angles().GetCurrAngUnit());
    EXPECT_EQ(prompt.Questions().size(), 2u);
}

// Each case checks the accept or refuse result and the exact refusal text. The first two cases
// show that a name taken by a length unit may still be added as an angle unit.
TEST_F(UnitTables, TheUnitFormChecksNamesAndRatios) {
    KUnitAddPresenter form;
    form.m_pLenTable = &Lengths();
    form.m_pAngTable = &Angles();
    struct Case {
        const char* name;
        const char* ratio;
        bool length;
        const char* refusal;  // null: accepted
    } cases[] = {
        {"毫米", "1", true, "该名称的长度单位已经存在!"},
        {"毫米", "1", false, nullptr},
        {"", "1", true, "请输入单位名称!"},
        {"寸", "", true, "请输入单位比例值!"},
        {"寸", "0", true, "请输入单位比例值!"},
        {"寸", "-1", true, "请输入单位比例值!"},
        {"寸", "x", true, KDialogNumber::kRefusal},
        {"寸", "3.33", true, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case, so its message list holds only that case's refusal.
        KRecordingPrompt local;
        EXPECT_EQ(form.OnOK(c.name, c.ratio, c.length), c.refusal == nullptr) << c.name << c.ratio;
        EXPECT_EQ(local.Messages(), c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{})
            << c.name << c.ratio;
    }
    // The fields keep the last accepted case: "寸" at 3.33 as a length, which is kind 0.
    EXPECT_EQ(form.m_strName, "寸");
    EXPECT_EQ(form.m_dRatio, 3.33);
    EXPECT_EQ(form.m_nKind, 0);
    // Edit mode takes only the ratio.
    form.m_nMode = 1;
    EXPECT_TRUE(form.OnOK("改名", "2", true));
    EXPECT_EQ(form.m_strName, "寸");
    EXPECT_EQ(form.m_dRatio, 2);
    EXPECT_FALSE(form.OnOK("", "0", true));
    EXPECT_STREQ(form.GetCaption(), "编辑单位");
}

TEST_F(UnitTables, TheUnitTableKeepsItsStartUnitsWhileUnitsAreAdded) {
    U units;
    units.OnInitDialog();
    // One row per length unit. The current unit's row carries image 1, and ratios are written with
    // six decimals, so "毫米" shows "0.100000".
    const std::vector<U::Row> rows = units.GetRows(U::kLength);
    ASSERT_EQ(rows.size(), 5u);
    const int cm = IndexOf(Lengths(), "厘米");
    EXPECT_EQ(rows[static_cast<size_t>(cm)].image, 1);
    EXPECT_EQ(rows[static_cast<size_t>(IndexOf(Lengths(), "毫米"))].ratio, "0.100000");
    // Clicking the icon of row 0 makes that unit current in the system table.
    units.OnClickIcon(U::kLength, 0);
    EXPECT_EQ(Lengths().GetCurrentIndex(), 0);
    // Many units appended move the elements; the start unit still answers.
    for (int i = 0; i < 40; ++i) {
        units.AddUnit(U::kLength, "u" + std::to_string(i), 1.0 + i);
    }
    units.AddUnit(U::kAngle, "grad", 0.9);
    EXPECT_EQ(units.GetStartLenUnit(), Lengths().GetAt(cm));
    EXPECT_EQ(units.GetStartLenUnit()->GetUintName(), "厘米");
    // 5 original units plus 40 appended make 45, so index 44 is the last one added, "u39", which
    // has no enum id.
    EXPECT_EQ(Lengths().GetAt(44)->GetEnumID(), KLenUnit::kNoEnumID);
    EXPECT_EQ(units.GetRows(U::kAngle).back().ratio, "0.900000");
    EXPECT_TRUE(units.IsEdited());
}

// The second argument of QueuePath is the filter chosen in the file dialog: 1 is .siz, 2 the
// workbook and 3 "All Files".
TEST_F(UnitTables, SizeTableFilesFollowTheChosenFilter) {
    KScriptedUiService ui;
    P presenter;
    presenter.OnInitDialog();
    const std::filesystem::path siz = m_folder / "coat.siz";
    // A .siz saves and reloads byte for byte.
    ui.QueuePath(siz.string(), 1);
    presenter.OnCommand(P::kIdSave);
    const std::string saved = ReadFileBytes(siz);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(ui.FileRequests()[0].filter, P::kFileFilter);
    EXPECT_EQ(ui.FileRequests()[0].defaultExtension, "*.siz");
    // The extra row makes the reload visible: opening the saved file brings the table back to one
    // row, and saving it again gives the same bytes.
    m_table.GetSizeGroup().AddRow(KSizeRow("腰围"));
    ui.QueuePath(siz.string(), 1);
    presenter.OnCommand(P::kIdOpen);
    EXPECT_EQ(m_table.GetSizeGroup().GetRowCount(), 1);
    KFile again;
    ASSERT_TRUE(m_table.Save(&again));
    EXPECT_EQ(again.Bytes(), saved);

    // A truncated file says so and leaves table and units alone.
    Lengths().Add(KLenUnit(KLenUnit::kNoEnumID, "寸", 3.33));
    const std::filesystem::path broken = m_folder / "broken.siz";
    std::ofstream(broken, std::ios::binary) << saved.substr(0, saved.size() / 2);
    ui.QueuePath(broken.string(), 1);
    presenter.OnCommand(P::kIdOpen);
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"打开文件不存在或损坏!"});
    EXPECT_EQ(m_table.GetSizeGroup().GetRowCount(), 1);
    EXPECT_EQ(Lengths().GetCount(), 6);
    // "All Files" loads nothing.
    ui.QueuePath(broken.string(), 3);
    presenter.OnCommand(P::kIdOpen);
    EXPECT_EQ(prompt.Messages().size(), 1u);

    // A save into a missing folder says so; the old file stays.
    ui.QueuePath((m_folder / "missing" / "coat.siz").string(), 1);
    presenter.OnCommand(P::kIdSave);
    EXPECT_EQ(prompt.Messages().back(), "磁盘空间不足或文件路径错误!");
    EXPECT_EQ(prompt.Captions().back(), "保存");
    EXPECT_EQ(ReadFileBytes(siz), saved);
    // The workbook filter without its template.
    ui.QueuePath((m_folder / "book.siz").string(), 2);
    presenter.OnCommand(P::kIdSave);
    EXPECT_EQ(prompt.Messages().back(), "模版文件不存在或损坏!");
    EXPECT_EQ(prompt.Captions().back(), "模版错误");
}

TEST_F(UnitTables, TheWorkbookFilterWritesAWorkbookWhateverTheName) {
    // Puts the template where the workbook filter looks for it, replacing any earlier copy.
    std::filesystem::copy_file(VZ_SIZETABLE_TEMPLATE, m_folder / "DraftorData" / "sizetable.xlsx",
                               std::filesystem::copy_options::overwrite_existing);
    KScriptedUiService ui;
    P presenter;
    presenter.OnInitDialog();
    // The name ends in .siz, yet filter 2 writes a workbook; no message means the save went
    // through.
    const std::filesystem::path book = TestOutputDir() / "size_table_book.siz";
    std::filesystem::remove(book);
    ui.QueuePath(book.string(), 2);
    presenter.OnCommand(P::kIdSave);
    EXPECT_TRUE(prompt.Messages().empty());
    // Prints A2, B1, C1, B2 and C2 of the first sheet: the row name, the two column names, then
    // the two sizes.
    const std::string script = "import openpyxl, sys\n"
                               "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                               "print(sheet['A2'].value, sheet['B1'].value, sheet['C1'].value, sheet['B2'].value,"
                               " sheet['C2'].value)\n";
    const std::filesystem::path check = TestOutputDir() / "size_table_book.py";
    std::ofstream(check) << script;
    const std::filesystem::path out = TestOutputDir() / "size_table_book.txt";
    // The reader goes by the name: a copy named as a workbook.
    const std::filesystem::path copy = TestOutputDir() / "size_table_book.xlsx";
    std::filesystem::copy_file(book, copy, std::filesystem::copy_options::overwrite_existing);
    // The script writes its output to a file; a non-zero exit means openpyxl could not read the
    // copy as a workbook.
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + check.string() + "' '" + copy.string() + "' > '" + out.string() + "'").c_str()), 0);
    std::ifstream read(out);
    std::string line;
    std::getline(read, line);
    // The text before " 96" must be the row name and the column names in order. The numbers are
    // then only searched for, since their printed form is not fixed here.
    EXPECT_EQ(line.substr(0, line.find(" 96")), "胸围 M L");
    EXPECT_NE(line.find("96"), std::string::npos) << line;
    EXPECT_NE(line.find("100"), std::string::npos) << line;

    // Read back under the workbook filter; a missing one says so.
    m_table.GetSizeGroup().Empty();
    ui.QueuePath(book.string(), 2);
    presenter.OnCommand(P::kIdOpen);
    EXPECT_EQ(m_table.GetSizeGroup().GetRowCount(), 1);
    // Column 3 of the presenter's grid shows the second size name read back.
    EXPECT_EQ(presenter.GetCell(0, 3), "L");
    ui.QueuePath((m_folder / "none.xlsx").string(), 2);
    presenter.OnCommand(P::kIdOpen);
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"打开文件不存在或损坏!"});
}

// The unit dialogs under the offscreen platform.
class UnitDialogs : public KWidgetTest, public UnitWorld {
protected:
    static QTableWidget* List(QDialog& dialog, int id) { return FindControl<QTableWidget>(&dialog, id); }
    // Gives the centre height of the row. With picture set, x is 10 pixels into the first column;
    // otherwise it is 10 pixels before that column's width.
    static QPoint RowPoint(QTableWidget* list, int row, bool picture) {
        const QRect rect = list->visualItemRect(list->item(row, 0));
        const int left = list->horizontalHeader()->sectionViewportPosition(0);
        return QPoint(picture ? left + 10 : list->columnWidth(0) - 10, rect.center().y());
    }
    KScriptedDialogRunner runner;
};

TEST_F(UnitDialogs, DrivenByIdsMakeCurrentEditAndAdd) {
    runner.Queue([this](QDialog& dialog) {
        QTableWidget* lengths = List(dialog, U::kIdLengthList);
        ASSERT_NE(lengths, nullptr);
        ASSERT_NE(List(dialog, U::kIdAngleList), nullptr);
        EXPECT_EQ(lengths->rowCount(), 5);
        EXPECT_EQ(lengths->horizontalHeaderItem(1)->text(), QStringLiteral("比值"));
        // A click on the name does nothing; one on the picture makes it current.
        const int mm = IndexOf(Lengths(), "毫米");
        // A click on the name part must leave "厘米" current; only the picture part changes the
        // current unit.
        QTest::mouseClick(lengths->viewport(), Qt::LeftButton, {}, RowPoint(lengths, mm, false));
        EXPECT_EQ(Lengths().GetCurrentIndex(), IndexOf(Lengths(), "厘米"));
        QTest::mouseClick(lengths->viewport(), Qt::LeftButton, {}, RowPoint(lengths, mm, true));
        EXPECT_EQ(Lengths().GetCurrentIndex(), mm);
        // Edit: the name cannot change; the ratio does.
        runner.Queue([](QDialog& form) {
            EXPECT_FALSE(FindControl<QLineEdit>(&form, KUnitAddPresenter::kIdName)->isEnabled());
            EXPECT_FALSE(FindControl<QRadioButton>(&form, KUnitAddPresenter::kIdLength)->isEnabled());
            auto* ratio = FindControl<QLineEdit>(&form, KUnitAddPresenter::kIdRatio);
            EXPECT_EQ(ratio->text(), QStringLiteral("0.1"));
            ratio->setText(QStringLiteral("0.2"));
            FindControl<QPushButton>(&form, 1)->click();
        });
        QTest::mouseDClick(lengths->viewport(), Qt::LeftButton, {}, RowPoint(lengths, mm, false));
        EXPECT_EQ(lengths->item(mm, 1)->text(), QStringLiteral("0.200000"));
        // Add: "毫米" refused as a length, then taken as an angle unit.
        runner.Queue([](QDialog& form) {
            FindControl<QLineEdit>(&form, KUnitAddPresenter::kIdName)->setText(QStringLiteral("毫米"));
            FindControl<QPushButton>(&form, 1)->click();
            EXPECT_TRUE(form.isVisible());
            FindControl<QRadioButton>(&form, KUnitAddPresenter::kIdAngle)->click();
            FindControl<QPushButton>(&form, 1)->click();
        });
        FindControl<QPushButton>(&dialog, U::kIdAdd)->click();
        EXPECT_EQ(List(dialog, U::kIdAngleList)->rowCount(), 3);
        dialog.grab().save(QString::fromStdString((TestOutputDir() / "unit_table.png").string()));
        // Escape rejects the table, which is why DoModal returns Rejected below.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    KUnitTableDlg dialog;
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"单位表", "编辑单位", "添加单位"}));
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"该名称的长度单位已经存在!"});
    // Escape keeps the new current unit; nothing was converted.
    EXPECT_EQ(Lengths().GetCurrLenUnit()->GetUintName(), "毫米");
    EXPECT_EQ(dialog.GetStartLenUnit()->GetUintName(), "厘米");
    EXPECT_EQ(m_table.GetSizeGroup().GetData(0L, 0L), "96");
}

TEST_F(UnitDialogs, ReportListsWithGridLinesUnderLabelsThatDrawOnlyTheirText) {
    KUnitTableDlg dialog;
    for (const int id : {U::kIdLengthList, U::kIdAngleList}) {
        QTableWidget* list = FindControl<QTableWidget>(&dialog, id);
        ASSERT_NE(list, nullptr) << id;
        EXPECT_TRUE(list->showGrid()) << id;
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows) << id;
    }
    for (const int id : {U::kIdLengthLabel, U::kIdAngleLabel}) {
        EXPECT_NE(dynamic_cast<KBaseStatic*>(FindControl<QWidget>(&dialog, id)), nullptr) << id;
    }
}

TEST_F(UnitDialogs, TheSizeTableUnitButtonConvertsOnYes) {
    // The unit-table callback is queued before the unit button is clicked, and the Yes answer is
    // queued before the conversion question is asked. Picking "毫米" and accepting then turns 96
    // into 960 and the formula's +2 into +20.
    runner.Queue([this](QDialog& dialog) {
        runner.Queue([](QDialog& units) {
            QTableWidget* lengths = List(units, U::kIdLengthList);
            QTest::mouseClick(lengths->viewport(), Qt::LeftButton, {},
                              RowPoint(lengths, IndexOf(Lengths(), "毫米"), true));
            FindControl<QPushButton>(&units, 1)->click();
        });
        prompt.QueueAnswer(true);
        FindControl<QAbstractButton>(&dialog, P::kIdUnit)->click();
        // Rejecting the size-table dialog ends DoModal; the conversion has already been applied by
        // then.
        dialog.reject();
    });
    KSizeTableDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(m_table.GetSizeGroup().GetDataValue(0L, 0L), 960);
    EXPECT_EQ(m_length->GetData(), "胸围/4+20");
    EXPECT_TRUE(dialog.IsTableChanged());
}
