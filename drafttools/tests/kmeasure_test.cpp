/*
 * Tests the measurement features end to end: reading measure names from the GBK formula file,
 * single measurement items, the data dialog's presenter, the per-size viewer, the measurement
 * table with its workbook and printout, and the real Qt dialogs under the offscreen platform.
 * MeasureWorld builds one document for all of them, with a size row 胸围 over three sizes, two
 * formula measures and a point moved by a ValueRule, and S2 as the current size. Tests that
 * produce files check them through external tools started by RunTool (python3 with openpyxl,
 * pdfinfo, pdftotext) and compare what those tools print.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/rules/ksource.h"
#include "core/widgets/print/ktextprinter.h"
#include "drafttools/dialogs/kmeasuredatapresenter.h"
#include "drafttools/dialogs/kmeasureitem.h"
#include "drafttools/dialogs/kmeasuretablepresenter.h"
#include "drafttools/dialogs/kmeasureviewpresenter.h"
#include "drafttools/tests/draft_fixture.h"
#include "drafttools/tests/size_rows_datalib.h"
#include "drafttools/widgets/kdraftuiservice.h"
#include "drafttools/widgets/kmeasuretabledlg.h"
#include "frame/document/kdocument.h"
#include "frame/testing/kscripteduiservice.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/text/kcodepage.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

using SizeDataLib = SizeRowsDataLib;

// A rule that computes its values and, for a point, puts it at x = the first
// value.
class ValueRule : public KSource {
public:
    explicit ValueRule(KObject* dest) : KSource(dest) {}
    long GetSourceID() const override { return 9001; }
    int IsValidate() const override { return 1; }
    int Create() override {
        // Only a KPoint destination with a first data is moved; any other destination, or a rule
        // without data, is left as it is. With 胸围 84 and the data 胸围/8, the point lands at x =
        // 10.5.
        if (auto* point = dynamic_cast<KPoint*>(GetAtDest(0)); point && GetAtData(0)) {
            point->x = GetAtData(0)->GetUnsignedValue();
        }
        // Returns 1 whether or not anything moved, so creation of this rule never reports a
        // failure.
        return 1;
    }
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}
};

// 胸围 81, 84, 88 over S1, S2, S3 with S2 current; the data frame measures
// 胸宽 = 胸围/2 and 整数 = 胸围/2-0.5, and a point moves to x = 胸围/8.
class MeasureWorld : public DraftFixture {
public:
    MeasureWorld() {
        m_doc.OnNewDocument();  // empties the size table
        KSizeGroup& group = m_table.GetSizeGroup();
        group.AddRow(KSizeRow("胸围"));
        int s = 0;
        for (const char* name : {"S1", "S2", "S3"}) {
            group.AddCol(KSizeCol(name));
            // The values for s = 0, 1, 2 are 81, 84 and 81 + 6 + 1 = 88; the extra 1 applies only
            // to the third size. Size data is stored as text.
            group.SetData(0L, static_cast<long>(s), std::to_string(81 + s * 3 + (s == 2 ? 1 : 0)));
            ++s;
        }
        // The data library is registered globally, and the destructor clears it again so no later
        // test reaches this fixture's object.
        KGlobalData::SetSysDataLib(&m_dataLib);
        // Column 1 is S2, so everything CreateAll computes below uses 胸围 84.
        group.SetCurrCol(group.GetAtCol(1));
        AddMeasure("胸宽", "胸围/2");
        AddMeasure("整数", "胸围/2-0.5");
        // The moving point's formula is the member m_movingData, which the rule receives by
        // address, so it must live as long as the frame uses it.
        m_moving = new KPoint(0, 0);
        Frame()->AddPoint(m_moving);
        auto* rule = new ValueRule(m_moving);
        m_movingData.SetData("胸围/8");
        rule->AddData(&m_movingData);
        Frame()->AddSource(rule);
        // Runs the rules for the current size: 胸宽 becomes 42, 整数 becomes 41.5 and the point's x
        // becomes 10.5.
        KDocument::CreateAll(nullptr);
    }
    ~MeasureWorld() {
        // Both globals are reset, the simple data list included, so the next fixture starts from
        // null.
        KGlobalData::SetSysDataLib(nullptr);
        KGlobalData::SetSimpleDataList(nullptr);
    }
    static KFrame* Frame() { return KDocument::GetDataFrame(); }
    // The formula file is GBK text.
    void WriteFormulaFile(const std::string& utf8) {
        std::string gbk;
        // On a failed conversion, ASSERT_TRUE returns only from this helper, so no file is written
        // and the test carries on.
        ASSERT_TRUE(KCodePage::Utf8ToGbk(utf8, gbk));
        // Binary mode writes the GBK bytes unchanged into DraftorData/Formula.txt under the
        // fixture's folder, which is the file the data dialog's name list comes from.
        std::ofstream(m_folder / "DraftorData" / "Formula.txt", std::ios::binary) << gbk;
    }
    KMeasureData* AddMeasure(const std::string& name, const std::string& formula) {
        // Each measure is a length data that holds a formula and is driven by a ValueRule aimed at
        // the measure itself. The order of AddMeasure calls is the row order the table shows: 胸宽,
        // then 整数.
        auto* measure = new KMeasureData(name, kDataLength);
        measure->GetData().SetData(formula);
        auto* rule = new ValueRule(measure);
        rule->AddData(&measure->GetData());
        Frame()->AddMeasureData(measure);
        Frame()->AddSource(rule);
        return measure;
    }
    // Builds a two-point piece with Third left unset. Sign +1 adds the length to totals and -1
    // subtracts it, so 10 and 5 with signs +1 and -1 total 5.
    KMeasureItem Straight(KPoint* from, KPoint* to, int sign) {
        KMeasureItem item;
        item.First = from;
        item.Second = to;
        item.Sign = sign;
        return item;
    }

    KDocument m_doc;
    SizeDataLib m_dataLib;
    // Formula data of the moving point. It is a member so the address handed to its rule stays
    // valid.
    KData m_movingData{"移动", kDataLength};
    KPoint* m_moving = nullptr;
    // Fixed points 5 and 10 along x and one 10 along y, used for lengths and for a right angle at
    // the origin.
    KPoint m_origin{0, 0};
    KPoint m_ten{10, 0};
    KPoint m_five{5, 0};
    KPoint m_up{0, 10};
};

class Measures : public MeasureWorld, public testing::Test {};

// Blocks until the child exits (Qt's default wait is 30 seconds) and returns its standard output
// decoded as UTF-8. A program that fails to start gives an empty string.
std::string RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
}

}  // namespace

TEST(MeasureNames, ListsOfTheFormulaFile) {
    // Pipes split the names. An empty name between pipes is kept, but a trailing one is dropped. A
    // value without its closing quote yields nothing, as does a space after the equals sign.
    // Several MEASURENAME entries join in order, and FORMULA lines are ignored.
    struct Case {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"MEASURENAME=\"a|b|c\"", {"a", "b", "c"}},
        {"MEASURENAME=\"a||b\"", {"a", "", "b"}},
        {"MEASURENAME=\"a|b|\"", {"a", "b"}},
        {"MEASURENAME=\"a\"\nFORMULA=\"x\"\nMEASURENAME=\"b|c", {"a"}},
        {"MEASURENAME= \"a\" MEASURENAME=\"\"", {}},
        {"MEASURENAME=\"前胸|后背\"MEASURENAME=\"袖长\"", {"前胸", "后背", "袖长"}},
    };
    for (const Case& c : cases) {
        // Each case's text goes into the failure message to identify it.
        EXPECT_EQ(KMeasureDataPresenter::ReadMeasureNames(c.text), c.names) << c.text;
    }
}

TEST_F(Measures, ItemsMeasureLengthsCurvesAndAngles) {
    KMeasureItem angle;
    angle.First = &m_origin;
    angle.Second = &m_ten;
    angle.Third = &m_up;
    // y grows downward: the turn from +x onto +y is negative; the text
    // keeps the magnitude.
    EXPECT_NEAR(angle.Measure(kDataAngle), -90, 1e-9);
    EXPECT_EQ(angle.UpdateText(kDataAngle), 90);
    EXPECT_EQ(angle.Text, "90");
    KMeasureItem length = Straight(&m_origin, &m_ten, 1);
    // A straight 10 mm piece from the origin returns and shows 10.
    EXPECT_EQ(length.UpdateText(kDataLength), 10);
    KMeasureItem missing;
    // An item without points measures 0 instead of failing.
    EXPECT_EQ(missing.Measure(kDataLength), 0);
}

TEST_F(Measures, TheDataDialogTotalsSignedPiecesAndChecksTheName) {
    WriteFormulaFile("MEASURENAME=\"前胸|后背\"\n");
    KMeasureDataPresenter presenter;
    presenter.AddMeasureItem(Straight(&m_origin, &m_ten, 1));
    presenter.AddMeasureItem(Straight(&m_origin, &m_five, -1));
    presenter.OnInitDialog();
    // The total is 10 - 5 = 5 from the signs, yet the subtracted piece's own text shows the
    // magnitude 5.
    EXPECT_EQ(presenter.GetTotal(), "5");
    EXPECT_EQ(presenter.GetAtMeasureItem(1).Text, "5");
    EXPECT_EQ(presenter.GetNames(), (std::vector<std::string>{"前胸", "后背"}));
    EXPECT_EQ(presenter.GetCaption(), "测量\t\t\t长度单位:毫米");
    // Switching to angles changes only the unit part of the caption.
    presenter.SetDataType(kDataAngle);
    EXPECT_EQ(presenter.GetCaption(), "测量\t\t\t角度单位:度");
    // An empty name and a name already in use (the size row 胸围) are both refused, with one prompt
    // each, and OnOK returns false.
    EXPECT_FALSE(presenter.OnOK(""));
    EXPECT_FALSE(presenter.OnOK("胸围"));
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"请输入变量名!", "该变量名已经存在,请重新输入变量名!"}));
    EXPECT_EQ(prompt.Captions(), (std::vector<std::string>{"输入提示", "输入提示"}));
    EXPECT_EQ(prompt.Icons()[1], KPrompt::IconEnum::Information);
    EXPECT_TRUE(presenter.OnOK("前胸"));
    EXPECT_EQ(presenter.GetVarName(), "前胸");
}

TEST_F(Measures, TheViewerMeasuresEverySizeAndFlipsSigns) {
    KMeasureViewPresenter viewer;
    viewer.m_items = {Straight(&m_origin, &m_ten, 1), Straight(&m_origin, &m_five, -1)};
    // The columns are the type, the sign, then each size with a 档差 column between neighbours. The
    // rows are each piece followed by a 累计 total.
    viewer.FillData();
    EXPECT_EQ(viewer.GetColumns(),
              (std::vector<std::string>{"测量类型", "+-", "S1", "档差", "S2", "档差", "S3"}));
    ASSERT_EQ(viewer.GetRows().size(), 3u);
    // Both pieces have fixed ends, so every size gives 5 and every difference is 0.
    EXPECT_EQ(viewer.GetRows()[1], (std::vector<std::string>{"长度", "-", "5", "0", "5", "0", "5"}));
    EXPECT_EQ(viewer.GetRows()[2], (std::vector<std::string>{"累计", "", "5", "0", "5", "0", "5"}));
    viewer.OnDblClickRow(2);  // the totals: nothing
    // Double-clicking a piece row flips its sign from - to +, and the total becomes 10 + 5 = 15.
    viewer.OnDblClickRow(1);
    EXPECT_EQ(viewer.GetRows()[1][1], "+");
    EXPECT_EQ(viewer.GetRows()[2][2], "15");

    // A piece that follows the size; the earlier size comes back.
    viewer.m_items = {Straight(&m_origin, m_moving, 1)};
    // The moving point sits at 胸围/8, which is 81/8, 84/8 and 88/8 per size, with differences 0.375
    // and 0.5. Afterwards S2 is current again and the point is back at 10.5.
    viewer.FillData();
    EXPECT_EQ(viewer.GetRows()[0], (std::vector<std::string>{"长度", "+", "10.12", "0.38", "10.5", "0.5", "11"}));
    EXPECT_EQ(m_table.GetSizeGroup().GetCurrColIndex(), 1);
    EXPECT_EQ(m_moving->x, 10.5);
    // Angles: one row from the first piece, no sign column.
    KMeasureItem angle;
    angle.First = &m_origin;
    angle.Second = &m_ten;
    angle.Third = &m_up;
    // Angle mode reads only the first item, so two identical items still give one row, and the
    // sign column is dropped (6 columns).
    viewer.m_nDataType = kDataAngle;
    viewer.m_items = {angle, angle};
    viewer.FillData();
    EXPECT_EQ(viewer.GetColumns().size(), 6u);
    EXPECT_EQ(viewer.GetRows(), (std::vector<std::vector<std::string>>{{"角度", "90", "0", "90", "0", "90"}}));
    EXPECT_EQ(viewer.GetCaption(), "角度测量         角度单位:度");
}

TEST_F(Measures, TheTableListsEveryMeasurementPerSize) {
    KMeasureTablePresenter table;
    EXPECT_EQ(table.GetCaption(), "测量表         长度单位:毫米   角度单位:度");
    // FillData reads every size: 胸宽 = 胸围/2 gives 40.5, 42 and 44, and 整数 gives 40, 41.5 and 43.5,
    // with differences 1.5 and 2.
    table.FillData();
    EXPECT_EQ(table.GetColumns(), (std::vector<std::string>{"名称", "类型", "S1", "档差", "S2", "档差", "S3"}));
    EXPECT_EQ(table.GetHeader(), table.GetColumns());
    ASSERT_EQ(table.GetRows().size(), 2u);
    EXPECT_EQ(table.GetRows()[0], (std::vector<std::string>{"胸宽", "长度", "40.5", "1.5", "42", "2", "44"}));
    EXPECT_EQ(table.GetRows()[1], (std::vector<std::string>{"整数", "长度", "40", "1.5", "41.5", "2", "43.5"}));
    // The design holds the earlier size's values again.
    EXPECT_EQ(Frame()->GetAtMeasureData(0)->GetData().GetUserValue(), 42);
    EXPECT_EQ(m_table.GetSizeGroup().GetCurrColIndex(), 1);

    // Without a current size the list stays empty.
    m_table.GetSizeGroup().SetCurrColQuiet(nullptr);
    table.FillData();
    EXPECT_TRUE(table.GetColumns().empty());
    EXPECT_TRUE(table.GetRows().empty());
    // With no size table set, the caption's angle unit reads 角度 instead of 度.
    KGlobalData::SetSysSizeTable(nullptr);
    EXPECT_EQ(table.GetCaption(), "测量表         长度单位:毫米   角度单位:角度");
}

TEST_F(Measures, TheTableSavesAWorkbookOrSaysWhyNot) {
    KScriptedUiService ui;
    KMeasureTablePresenter table;
    table.FillData();
    // No template, then a missing folder.
    ui.QueuePath((m_folder / "m.xlsx").string());
    table.OnMeasuretableSaveas();
    // The first save fails because DraftorData holds no sizetable.xlsx template. The file request
    // asked for .xlsx files.
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"模版文件不存在或损坏!"});
    EXPECT_EQ(ui.FileRequests()[0].filter, "EXCEL表(*.xlsx)|*.xlsx|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.FileRequests()[0].defaultExtension, "*.xlsx");
    // With the template in place, a path inside a folder that does not exist fails with the
    // disk/path message under caption 保存.
    std::filesystem::copy_file(VZ_SIZETABLE_TEMPLATE, m_folder / "DraftorData" / "sizetable.xlsx",
                               std::filesystem::copy_options::overwrite_existing);
    ui.QueuePath((m_folder / "missing" / "m.xlsx").string());
    table.OnMeasuretableSaveas();
    EXPECT_EQ(prompt.Messages().back(), "磁盘空间不足或文件路径错误!");
    EXPECT_EQ(prompt.Captions().back(), "保存");

    const std::filesystem::path book = TestOutputDir() / "measure_table.xlsx";
    // The old workbook is removed first so the later read proves that this run wrote it.
    std::filesystem::remove(book);
    ui.QueuePath(book.string());
    table.OnMeasuretableSaveas();
    // No new prompt appears, which shows the third save succeeded.
    EXPECT_EQ(prompt.Messages().size(), 2u);
    const std::filesystem::path check = TestOutputDir() / "measure_table.py";
    // The script prints the first three rows and seven columns of the first sheet, joining cells
    // with | and writing empty cells as nothing.
    std::ofstream(check) << "import openpyxl, sys\n"
                            "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                            "for row in sheet.iter_rows(min_row=1, max_row=3, max_col=7, values_only=True):\n"
                            "    print('|'.join('' if v is None else str(v) for v in row))\n";
    const std::string read = RunTool(QStringLiteral("/usr/bin/python3"),
                                     {QString::fromStdString(check.string()), QString::fromStdString(book.string())});
    std::string expected;
    // The same text is built from the header and both rows, so each workbook cell must read back
    // as the presenter's string.
    for (const std::vector<std::string>& row : {table.GetHeader(), table.GetRows()[0], table.GetRows()[1]}) {
        std::string line;
        for (const std::string& cell : row) {
            line += (line.empty() ? "" : "|") + cell;
        }
        expected += line + "\n";
    }
    EXPECT_EQ(read, expected);
}

// The dialogs under the offscreen platform.
class MeasureDialogs : public KWidgetTest, public MeasureWorld {
protected:
    // Scripts each modal dialog with the next queued callback as it opens and records the dialog
    // titles in order.
    KScriptedDialogRunner runner;
    KDraftUiService ui;
};

TEST_F(MeasureDialogs, DataDialogAndViewerDrivenByIds) {
    WriteFormulaFile("MEASURENAME=\"前胸|后背\"\n");
    std::vector<KMeasureItem> items{Straight(&m_origin, &m_ten, 1), Straight(&m_origin, &m_five, -1)};
    std::string name;
    // The data dialog's callback queues the viewer's callback before pressing View, so the viewer
    // finds its script when it opens.
    runner.Queue([this](QDialog& dialog) {
        EXPECT_EQ(FindControl<QLabel>(&dialog, KMeasureDataPresenter::kIdTotal)->text(), QStringLiteral("5"));
        auto* names = FindControl<QComboBox>(&dialog, KMeasureDataPresenter::kIdName);
        ASSERT_EQ(names->count(), 2);
        EXPECT_EQ(names->itemText(1), QStringLiteral("后背"));
        runner.Queue([](QDialog& viewer) {
            auto* list = FindControl<QTableWidget>(&viewer, KMeasureViewPresenter::kIdList);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->columnCount(), 7);
            EXPECT_EQ(list->item(2, 2)->text(), QStringLiteral("5"));
            // Double-clicking row 1 flips the subtracted piece, and the totals cell goes from 5 to
            // 15.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 0)).center());
            EXPECT_EQ(list->item(1, 1)->text(), QStringLiteral("+"));
            EXPECT_EQ(list->item(2, 2)->text(), QStringLiteral("15"));
            viewer.grab().save(QString::fromStdString((TestOutputDir() / "measure_view.png").string()));
            // Button id 1 closes the viewer and returns control to the data dialog's callback.
            FindControl<QPushButton>(&viewer, 1)->click();
        });
        FindControl<QPushButton>(&dialog, KMeasureDataPresenter::kIdView)->click();
        // The total is not recomputed.
        EXPECT_EQ(FindControl<QLabel>(&dialog, KMeasureDataPresenter::kIdTotal)->text(), QStringLiteral("5"));
        // No name is chosen yet, so button id 1 is refused and the dialog stays open.
        FindControl<QPushButton>(&dialog, 1)->click();
        EXPECT_TRUE(dialog.isVisible());  // no name
        names->setCurrentIndex(0);
        dialog.grab().save(QString::fromStdString((TestOutputDir() / "measure_data.png").string()));
        FindControl<QPushButton>(&dialog, 1)->click();
    });
    // EditMeasureData returns 1 for the accepted dialog and writes back the chosen name and the
    // items, including the sign flipped in the viewer.
    ASSERT_EQ(ui.EditMeasureData(kDataLength, items, name), 1);
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"测量\t\t\t长度单位:毫米", "长度测量         长度单位:毫米"}));
    EXPECT_EQ(name, "前胸");
    EXPECT_EQ(items[1].Sign, 1);
    EXPECT_EQ(items[1].Text, "5");
    // S2 is still current after the viewer measured every size.
    EXPECT_EQ(m_table.GetSizeGroup().GetCurrColIndex(), 1);
}

TEST_F(MeasureDialogs, TheTableShowsSavesAndPrintsOverPages) {
    // Seventy more measures plus the fixture's two make 72 rows, enough for the printout to need
    // at least two pages.
    for (int i = 0; i < 70; ++i) {
        AddMeasure("量" + std::to_string(i), "胸围/4");
    }
    const std::filesystem::path pdf = TestOutputDir() / "measure_table.pdf";
    std::filesystem::remove(pdf);
    // Settings are redirected into the test output, and the PDF file setting sends the print to
    // measure_table.pdf.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString((TestOutputDir() / "settings_measure_table").string()));
    QSettings().setValue(QString::fromLatin1(KTextPrinter::kPdfFileSetting), QString::fromStdString(pdf.string()));
    runner.Queue([this](QDialog& dialog) {
        auto* list = FindControl<QTableWidget>(&dialog, KMeasureTablePresenter::kIdList);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->rowCount(), 72);
        EXPECT_EQ(list->horizontalHeaderItem(4)->text(), QStringLiteral("S2"));
        // Row 0 column 3 is the 档差 of 胸宽 between S1 and S2: 42 - 40.5 = 1.5.
        EXPECT_EQ(list->item(0, 3)->text(), QStringLiteral("1.5"));
        dialog.grab().save(QString::fromStdString((TestOutputDir() / "measure_table.png").string()));
        runner.QueueResult(QDialog::Accepted);  // the printer choice
        FindControl<QAbstractButton>(&dialog, KMeasureTablePresenter::kIdPrint)->click();
        FindControl<QPushButton>(&dialog, 1)->click();
    });
    KMeasureTableDlg dialog;
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(runner.Titles()[0], "测量表         长度单位:毫米   角度单位:度");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // pdfinfo reports the page count. pdftotext then confirms that the title, the size header and
    // the last measure 量69 reached the file.
    const std::string info = RunTool(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromStdString(info));
    ASSERT_TRUE(pages.hasMatch()) << info;
    EXPECT_GE(pages.captured(1).toInt(), 2);
    const QString text = QString::fromStdString(RunTool(QStringLiteral("pdftotext"),
                                                        {QString::fromStdString(pdf.string()), QStringLiteral("-")}));
    EXPECT_TRUE(text.contains(QStringLiteral("测量表:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("S1\\s+档差\\s+S2\\s+档差\\s+S3"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("量69")));
}
