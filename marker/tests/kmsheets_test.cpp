/*
 * Tests the bed, fabric and system settings sheets at two levels. The presenters are first used
 * alone: Load turns a record into texts in a display unit, Take checks and keeps the texts, and
 * Store writes them back. The full dialogs are then opened through KMaker's Edit and Add methods,
 * while a scripted dialog runner plays queued callbacks that fill controls and press OK or Cancel.
 * Each record is saved to bytes before and after, so a byte comparison shows which records an edit
 * touched. A recording prompt collects the refusal messages for the checks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/model/values/klenunittable.h"
#include "core/widgets/controls/kcolorbutton.h"
#include "core/widgets/phrase/kwisewordedit.h"
#include "marker/dialogs/kbedinfopagepresenter.h"
#include "marker/dialogs/kfabricpagepresenter.h"
#include "marker/dialogs/ksyssettingpage2presenter.h"
#include "marker/dialogs/ksyssettingpage3presenter.h"
#include "marker/dialogs/ksyssettingpage4presenter.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/widgets/kmakerqtui.h"
#include "marker/widgets/kmpropertysheet.h"
#include "marker/widgets/ksyssettingpage1.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kscriptedfolderchooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/ui/kdialognumber.h"
#include "platform/widgets/kcontrolid.h"

using Bed = KBedInfoPagePresenter;
using Fabric = KFabricPagePresenter;

namespace {

// Positions of the length units in KLenUnitTable, as passed to GetAt. The system sheet's unit
// combo lists them in the same order, so kCm also serves as its row index.
enum Unit { kMm = 0, kCm = 1, kMetre = 2, kInch = 3 };

// KMaterial's Save takes a second argument, so it needs its own overload; the template below
// covers records whose Save takes only the file. A failed Save fails the test but still returns
// whatever bytes were written.
std::string Bytes(const KMaterial& fabric) {
    KFile file;
    EXPECT_TRUE(fabric.Save(&file, 7.0));
    return file.Bytes();
}

// Used to compare bed info, switches and system variables before and after a dialog: equal strings
// mean no saved field changed.
template <class Record>
std::string Bytes(const Record& record) {
    KFile file;
    EXPECT_TRUE(record.Save(&file));
    return file.Bytes();
}

}  // namespace

// The presets are stored in millimetres and converted into the unit passed in, then written as
// whole numbers.
TEST(KMSheetPresenters, PresetWidthsInTheDisplayUnit) {
    KLenUnitTable units;
    using W = std::vector<std::string>;
    EXPECT_EQ(Fabric::PresetWidths(units.GetAt(kMm)), (W{"700", "900", "1440", "1500", "2000"}));
    EXPECT_EQ(Fabric::PresetWidths(units.GetAt(kCm)), (W{"70", "90", "144", "150", "200"}));
    // 700 / 25.4 = 27.56 shows as 27 and 1440 / 25.4 = 56.69 as 56, so the texts are cut toward
    // zero rather than rounded.
    EXPECT_EQ(Fabric::PresetWidths(units.GetAt(kInch)), (W{"27", "35", "56", "59", "78"}));
    // For the same reason metres lose almost everything: 0.7 and 0.9 become 0, and 1.44 and 1.5
    // become 1.
    EXPECT_EQ(Fabric::PresetWidths(units.GetAt(kMetre)), (W{"0", "0", "1", "1", "2"}));
}

TEST(KMSheetPresenters, FabricRatiosWidthsAndRefusals) {
    KRecordingPrompt prompt;
    KLenUnitTable units;
    KMaterial fabric;
    fabric.SetMatRatio(0.02, 0.015);
    fabric.SetMatWidth(1440);
    fabric.SetStrip(80, 60);
    fabric.SetMaterialWaste(0.05);
    Fabric page;
    page.Load(fabric, units.GetAt(kCm));
    // Ratios and waste show as percentages (0.02 → 2, 0.015 → 1.5, 0.05 → 5), while lengths are
    // divided by ten for centimetres (strip 80 → 8, width 1440 → 144).
    EXPECT_EQ(page.m_numbers[Fabric::kWarp], "2");
    EXPECT_EQ(page.m_numbers[Fabric::kWeft], "1.5");
    EXPECT_EQ(page.m_numbers[Fabric::kStripX], "8");
    EXPECT_EQ(page.m_numbers[Fabric::kWaste], "5");
    EXPECT_EQ(page.m_strWidth, "144");
    EXPECT_EQ(page.m_nDirection, 0);
    // The arguments are name, fabric type, width text, the number texts and the direction index.
    // Take only keeps them in the presenter; the record changes only at Store.
    ASSERT_TRUE(page.Take("布", "里料", "150", page.m_numbers, 1));
    page.Store(fabric);
    double warp = 0, weft = 0;
    fabric.GetMatRatio(warp, weft);
    EXPECT_DOUBLE_EQ(warp, 0.02);
    EXPECT_DOUBLE_EQ(weft, 0.015);
    // The width text goes back through the unit given to Load: 150 cm × 10 = 1500.
    EXPECT_DOUBLE_EQ(fabric.GetMatWidth(), 1500);
    EXPECT_EQ(fabric.GetDirect(), 1);
    EXPECT_EQ(fabric.GetMatType(), "里料");
    // Letters for a width store 0; letters in a number edit are refused.
    ASSERT_TRUE(page.Take("布", "里料", "宽", page.m_numbers, 0));
    page.Store(fabric);
    EXPECT_EQ(fabric.GetMatWidth(), 0);
    // Every field is copied from the accepted texts and only the margin is spoiled, so the margin
    // alone causes the refusal.
    std::array<std::string, Fabric::kNumberCount> bad = page.m_numbers;
    bad[Fabric::kMarginY] = "x";
    EXPECT_FALSE(page.Take("新", "", "1", bad, 0));
    // A refused Take commits nothing, not even the new name "新".
    EXPECT_EQ(page.m_strName, "布");
    // Without weight and waste those edits are not read.
    Fabric plain(false);
    plain.Load(fabric, nullptr);
    bad = plain.m_numbers;
    bad[Fabric::kWeight] = "x";
    EXPECT_TRUE(plain.Take("布", "", "1", bad, 0));
    // Exactly one refusal was shown, for the margin; the weight "x" on the plain page raised none.
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{KDialogNumber::kRefusal});
}

// Lengths are stored in millimetres and shown in the load's unit; the layer count must be a whole
// number.
TEST(KMSheetPresenters, BedInfoRefusesNonNumbersAndKeepsItsUnit) {
    KRecordingPrompt prompt;
    KLenUnitTable units;
    KMBedInfo info;
    info.SetLength(12345);
    info.SetLayerCount(30);
    info.SetPaveType(2);
    Bed page;
    page.Load(info, units.GetAt(kCm));
    // 12345 mm / 10 = 1234.5 cm.
    EXPECT_EQ(page.m_strLength, "1234.5");
    EXPECT_EQ(page.m_strLayers, "30");
    EXPECT_FALSE(page.Take("床", "12a", "3", 1));
    // "3.5" is refused as a layer count although it is a number: layers take whole values only.
    EXPECT_FALSE(page.Take("床", "12", "3.5", 1));
    EXPECT_EQ(prompt.Messages().size(), 2u);
    // The unit of the load holds, whatever became current since.
    units.SetCurrLenUnit(units.GetAt(kMm));
    ASSERT_TRUE(page.Take("床", "200", "4", -1));
    page.Store(info);
    // The "200" is read in the centimetres of the Load, giving 2000, not the 200 that the now
    // current millimetres would give.
    EXPECT_DOUBLE_EQ(info.GetLength(), 2000);
    EXPECT_EQ(info.GetLayerCount(), 4);
    EXPECT_EQ(info.GetPaveType(), -1);
    EXPECT_EQ(info.GetName(), "床");
}

namespace {

// Each dialog test runs against a fresh test maker whose current unit is millimetres and which has
// a Qt UI, so the Edit and Add methods open real sheets for the runner to drive.
class KMSheetsTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // When the base class skips the test, no maker is built and the test body does not run.
        if (IsSkipped()) return;
        m_maker = std::make_unique<KMTestMaker>("vzlay-sheets");
        Units().SetCurrLenUnit(Units().GetAt(kMm));
        // Without a Qt UI the maker's edit methods would have no sheet for the runner to
        // intercept.
        Maker().SetMakerUi(std::make_unique<KMakerQtUi>());
    }
    KMaker& Maker() { return *m_maker->maker; }
    KMBed& TheBed() { return m_maker->Bed(); }
    KLenUnitTable& Units() { return *Maker().GetLenUnitTable(); }
    KMSystemVariable& Settings() { return *Maker().GetSystemVar(); }
    // The cast holds only for the property sheets the runner hands to the callbacks.
    static KMPropertySheet& Sheet(QDialog& d) { return static_cast<KMPropertySheet&>(d); }
    // Switching the row in the sheet's page list is how pages are opened, as a user would do it.
    static void Show(QDialog& d, int page) {
        d.findChild<QListWidget*>(KMPropertySheet::kPageListName)->setCurrentRow(page);
    }
    // Tries a line edit first, then the edit text of a combo box; a missing control fails the test
    // instead of crashing.
    static void Set(QDialog& d, int id, const char* text) {
        if (auto* edit = FindControl<QLineEdit>(&d, id)) {
            edit->setText(QString::fromUtf8(text));
        } else if (auto* combo = FindControl<QComboBox>(&d, id)) {
            combo->setEditText(QString::fromUtf8(text));
        } else {
            ADD_FAILURE() << "no edit " << id;
        }
    }
    static QString Text(QDialog& d, int id) {
        if (auto* edit = FindControl<QLineEdit>(&d, id)) return edit->text();
        if (auto* combo = FindControl<QComboBox>(&d, id)) return combo->currentText();
        return "<none>";
    }
    // Buttons 1 and 2 are pressed with a real mouse click, so the sheet's own OK and Cancel
    // handling runs, including refusals.
    static void Ok(QDialog& d) { QTest::mouseClick(FindControl<QPushButton>(&d, 1), Qt::LeftButton); }
    static void Cancel(QDialog& d) { QTest::mouseClick(FindControl<QPushButton>(&d, 2), Qt::LeftButton); }
    // Saves a screenshot of the dialog under the test output folder; a failed save fails the
    // check.
    static void Png(QDialog& d, const std::string& name) {
        EXPECT_TRUE(d.grab().save(QString::fromStdString((TestOutputDir() / name).string())));
    }

    // Queued callbacks are handed each dialog the maker opens, in order; QueueResult answers one
    // dialog without touching it.
    KScriptedDialogRunner runner;
    KRecordingPrompt prompt;
    std::unique_ptr<KMTestMaker> m_maker;
};

}  // namespace

// Editing the bed alone opens the sheet on its first page, and saving it must leave the fabric and
// output-switch records byte for byte as they were.
TEST_F(KMSheetsTest, BedPageAloneLeavesFabricAndSwitches) {
    TheBed().GetMaterial().SetMatRatio(0.02, 0.015);
    const std::string fabric = Bytes(TheBed().GetMaterial());
    const std::string switches = Bytes(TheBed().GetPutOutControl());
    runner.Queue([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("数据设置   单位:毫米"));
        EXPECT_EQ(Sheet(d).GetActiveIndex(), 0);
        // The fabric page has not been shown in this run yet.
        EXPECT_FALSE(Sheet(d).WasShown(1));
        auto* type = FindControl<QComboBox>(&d, Bed::kIdPaveType);
        ASSERT_EQ(type->count(), 4);
        EXPECT_EQ(type->itemText(3), QString::fromUtf8("双向铺料"));
        Set(d, Bed::kIdName, "一号床");
        // "abc" is not a length, so the following OK is refused with one prompt message.
        Set(d, Bed::kIdLength, "abc");
        Ok(d);
        EXPECT_TRUE(d.isVisible());  // refused, the sheet stays
        Set(d, Bed::kIdLength, "6000.5");
        Set(d, Bed::kIdLayers, "12");
        type->setCurrentIndex(3);
        Png(d, "marker_bed_sheet_bed.png");
        Ok(d);
    });
    // Returns 1 when the sheet closes with OK.
    EXPECT_EQ(Maker().EditBEDSETTING(), 1);
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{KDialogNumber::kRefusal});
    const KMBedInfo& info = TheBed().GetBedInfo();
    EXPECT_EQ(info.GetName(), "一号床");
    EXPECT_DOUBLE_EQ(info.GetLength(), 6000.5);
    EXPECT_EQ(info.GetLayerCount(), 12);
    EXPECT_EQ(info.GetPaveType(), 3);
    // The fabric page belongs to the same sheet, but it was never shown, so its record is not
    // rewritten.
    EXPECT_TRUE(Bytes(TheBed().GetMaterial()) == fabric);
    EXPECT_TRUE(Bytes(TheBed().GetPutOutControl()) == switches);
}

// In centimetres the fabric page shows lengths divided by ten. A Cancel after edits on three pages
// must restore all three records.
TEST_F(KMSheetsTest, FabricPageInCentimetresAndCancelRestoresTheBed) {
    Units().SetCurrLenUnit(Units().GetAt(kCm));
    TheBed().GetMaterial().SetMatWidth(1440);
    TheBed().GetMaterial().SetMatRatio(0.02, 0.015);
    const std::string info = Bytes(TheBed().GetBedInfo());
    const std::string fabric = Bytes(TheBed().GetMaterial());
    const std::string switches = Bytes(TheBed().GetPutOutControl());
    // Cancel after edits on every page: the controller puts the copies back.
    runner.Queue([](QDialog& d) {
        // The fabric edit opens the sheet on page 1 instead of the bed page.
        EXPECT_EQ(Sheet(d).GetActiveIndex(), 1);
        EXPECT_EQ(Text(d, Fabric::kIdWidth), "144");
        EXPECT_EQ(Text(d, Fabric::kIdWarp), "2");
        EXPECT_EQ(Text(d, Fabric::kIdWeft), "1.5");
        auto* widths = FindControl<QComboBox>(&d, Fabric::kIdWidth);
        // The first preset, 700 mm, is listed as 70 in centimetres.
        EXPECT_EQ(widths->itemText(0), "70");
        EXPECT_EQ(FindControl<QComboBox>(&d, Fabric::kIdDirection)->currentIndex(), 0);
        const std::string phrases = FindControl<KWiseWordEdit>(&d, Fabric::kIdName)->GetFileName();
        // The name edit takes its word list from the program folder's SysData directory.
        EXPECT_EQ(std::filesystem::path(phrases), KProgramFolder::Get() / "SysData" / "pgword.txt");
        Png(d, "marker_bed_sheet_fabric.png");
        Set(d, Fabric::kIdWidth, "150");
        Show(d, 0);
        Set(d, Bed::kIdLength, "1");
        Show(d, 2);
        Png(d, "marker_bed_sheet_output.png");
        FindControl<QCheckBox>(&d, 2008)->setChecked(true);
        Cancel(d);
    });
    // Cancel returns 0; the byte checks below show nothing from the three pages stayed.
    EXPECT_EQ(Maker().EditMATIALSETTING(), 0);
    EXPECT_TRUE(Bytes(TheBed().GetBedInfo()) == info);
    EXPECT_TRUE(Bytes(TheBed().GetMaterial()) == fabric);
    EXPECT_TRUE(Bytes(TheBed().GetPutOutControl()) == switches);

    runner.Queue([](QDialog& d) {
        Set(d, Fabric::kIdWidth, "150");
        // 3 percent becomes a ratio of 0.03; the warp is left at 2.
        Set(d, Fabric::kIdWeft, "3");
        // The weight is not a length, so 220 is stored unconverted.
        Set(d, Fabric::kIdWeight, "220");
        FindControl<QComboBox>(&d, Fabric::kIdDirection)->setCurrentIndex(1);
        Ok(d);
    });
    EXPECT_EQ(Maker().EditMATIALSETTING(), 1);
    double warp = 0, weft = 0;
    TheBed().GetMaterial().GetMatRatio(warp, weft);
    // 150 cm × 10 = 1500 mm.
    EXPECT_DOUBLE_EQ(TheBed().GetMaterial().GetMatWidth(), 1500);
    EXPECT_DOUBLE_EQ(weft, 0.03);
    EXPECT_DOUBLE_EQ(TheBed().GetMaterial().GetGramWeight(), 220);
    EXPECT_EQ(TheBed().GetMaterial().GetDirect(), 1);
}

// A confirmed add appends a second bed and makes it the selected one; a rejected add leaves the
// count unchanged.
TEST_F(KMSheetsTest, AddingABedSelectsIt) {
    runner.Queue([](QDialog& d) {
        Set(d, Bed::kIdName, "新床");
        Ok(d);
    });
    ASSERT_EQ(Maker().AddBEDSETTING(), 1);
    EXPECT_EQ(Maker().GetLayer()->GetCount(), 2);
    EXPECT_EQ(Maker().GetLayer()->GetSelBedIndex(), 1);
    EXPECT_EQ(TheBed().GetBedInfo().GetName(), "新床");
    // The next dialog is closed as Rejected without any control being touched.
    runner.QueueResult(QDialog::Rejected);
    EXPECT_EQ(Maker().AddBEDSETTING(), 0);
    EXPECT_EQ(Maker().GetLayer()->GetCount(), 2);
}

// The page of the background colour alone loads and stores that colour and
// nothing else; the system sheet leaves it out.
TEST_F(KMSheetsTest, BackgroundPageStandsApartFromTheSheet) {
    // The page is built and driven directly, with no runner: OnInitDialog loads the colour and
    // OnOK stores it.
    Settings().SetGroundColor(static_cast<int32_t>(KRgb(10, 20, 30)));
    const KMSystemVariable before = Settings();
    KSysSettingPage1 page(Maker());
    EXPECT_EQ(page.windowTitle(), QString::fromUtf8("界面设置"));
    page.OnInitDialog();
    auto* ground = FindControl<KColorButton>(&page, KSysSettingPage2Presenter::kIdGround);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->GetColor(), KRgb(10, 20, 30));
    ground->SetColor(KRgb(4, 5, 6));
    page.OnOK();
    KMSystemVariable expected = before;
    expected.SetGroundColor(static_cast<int32_t>(KRgb(4, 5, 6)));
    // The whole settings record equals the earlier copy with only the ground colour changed.
    EXPECT_TRUE(Bytes(Settings()) == Bytes(expected));

    runner.Queue([](QDialog& d) {
        // The system sheet is opened only to check that the template control of the separate page
        // is absent from it.
        EXPECT_EQ(FindControl<QWidget>(&d, KSysSettingPage1::kIdTemplate), nullptr);
        Cancel(d);
    });
    EXPECT_EQ(Maker().EditSYSSETTING(), 0);
}

// The system sheet has six pages. Changing only the colour and the unit must leave every other
// saved setting as it was. Reopening in centimetres then shows the default lengths divided by ten.
TEST_F(KMSheetsTest, SystemSheetColoursAndUnitAlone) {
    const KMSystemVariable before = Settings();
    runner.Queue([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("系统设置"));
        EXPECT_EQ(Sheet(d).GetPageCount(), 6);
        auto* unit = FindControl<QComboBox>(&d, KSysSettingPage2Presenter::kIdUnit);
        EXPECT_EQ(unit->currentText(), QString::fromUtf8("毫米"));
        EXPECT_EQ(unit->count(), 5);
        for (const auto& hidden : KSysSettingPage2Presenter::kHidden) {
            // Every control listed as hidden by the page-2 presenter is present but not visible.
            EXPECT_FALSE(FindControl<QWidget>(&d, hidden.id)->isVisible());
        }
        FindControl<KColorButton>(&d, KSysSettingPage2Presenter::kIdGround)->SetColor(KRgb(1, 2, 3));
        // kCm doubles as the combo row because the combo lists the units in table order.
        unit->setCurrentIndex(kCm);
        Png(d, "marker_system_sheet_view.png");
        Ok(d);
    });
    EXPECT_EQ(Maker().EditSYSSETTING(), 1);
    EXPECT_EQ(Settings().GetGroundColor(), static_cast<int32_t>(KRgb(1, 2, 3)));
    EXPECT_EQ(Units().GetCurrLenUnit(), Units().GetAt(kCm));
    KMSystemVariable expected = before;
    expected.SetGroundColor(static_cast<int32_t>(KRgb(1, 2, 3)));
    // Apart from the colour, the byte comparison proves nothing else in the settings changed; the
    // unit lives in the unit table, checked just above.
    EXPECT_TRUE(Bytes(Settings()) == Bytes(expected));

    // Reopened in centimetres: the defaults shown divided by 10.
    Settings().GetBedInfo().SetLength(5000);
    Settings().GetMaterial().SetMatWidth(1440);
    runner.Queue([](QDialog& d) {
        Show(d, 1);
        // 5000 mm / 10 = 500 cm, and 1440 mm is shown as 144 below.
        EXPECT_EQ(Text(d, Bed::kIdLength), "500");
        Png(d, "marker_system_sheet_bed.png");
        Show(d, 2);
        EXPECT_EQ(Text(d, Fabric::kIdWidth), "144");
        // The system sheet's fabric page has no weight edit at all.
        EXPECT_EQ(FindControl<QLineEdit>(&d, Fabric::kIdWeight), nullptr);
        Png(d, "marker_system_sheet_fabric.png");
        Show(d, 3);
        Png(d, "marker_system_sheet_output.png");
        Cancel(d);
    });
    EXPECT_EQ(Maker().EditSYSSETTING(), 0);
}

// A length typed on the bed page is read in the unit it was shown in, even when the unit is
// changed later in the same run.
TEST_F(KMSheetsTest, UnitChangeAndTypedLengthInOneRun) {
    runner.Queue([](QDialog& d) {
        Show(d, 1);  // shown in millimetres
        Set(d, Bed::kIdLength, "3000");
        Show(d, 0);
        FindControl<QComboBox>(&d, KSysSettingPage2Presenter::kIdUnit)->setCurrentIndex(kCm);
        Ok(d);
    });
    ASSERT_EQ(Maker().EditSYSSETTING(), 1);
    // "3000" was typed in millimetres and is stored as 3000; reading it in the centimetres chosen
    // afterwards would give 30000.
    EXPECT_DOUBLE_EQ(Settings().GetBedInfo().GetLength(), 3000);
    EXPECT_EQ(Units().GetCurrLenUnit(), Units().GetAt(kCm));
}

// Covers the folder chooser, the refusal of a fractional autosave time, and what reaches the
// settings file on disk.
TEST_F(KMSheetsTest, FoldersOtherSettingsAndTheSettingsFile) {
    KScriptedFolderChooser chooser;
    Settings().SetKpdFilePath("/old/kpd");
    chooser.QueueFolder("/new/kpd");
    runner.Queue([](QDialog& d) {
        Show(d, 4);
        EXPECT_FALSE(FindControl<QWidget>(&d, 1059)->isVisible());
        // Button 10012 opens the scripted folder chooser, which returns the queued folder, and the
        // path then appears in edit 1060.
        QTest::mouseClick(FindControl<QPushButton>(&d, 10012), Qt::LeftButton);
        EXPECT_EQ(Text(d, 1060), "/new/kpd");
        Cancel(d);
    });
    EXPECT_EQ(Maker().EditSYSSETTING(), 0);
    // Cancel drops the chosen folder even though it was already shown in the edit.
    EXPECT_EQ(Settings().GetKpdFilePath(), "/old/kpd");
    ASSERT_EQ(chooser.Requests().size(), 1u);
    EXPECT_EQ(chooser.Requests()[0].title, "浏览...");
    // The chooser is started at the stored path.
    EXPECT_EQ(chooser.Requests()[0].startFolder, "/old/kpd");

    runner.Queue([](QDialog& d) {
        Show(d, 4);
        Set(d, 1072, "/plots");
        Png(d, "marker_system_sheet_folders.png");
        Show(d, 5);
        Set(d, KSysSettingPage4Presenter::kIdAutoSave, "1.5");
        Ok(d);
        // An autosave time of "1.5" is refused and the sheet stays open; "0" is accepted below.
        EXPECT_TRUE(d.isVisible());
        Set(d, KSysSettingPage4Presenter::kIdAutoSave, "0");
        FindControl<QCheckBox>(&d, 10041)->setChecked(true);
        Png(d, "marker_system_sheet_other.png");
        Ok(d);
    });
    ASSERT_EQ(Maker().EditSYSSETTING(), 1);
    EXPECT_EQ(Settings().GetAutoSaveTime(), 0);
    EXPECT_EQ(Settings().GetPltFilePath(), "/plots");
    EXPECT_EQ(Settings().GetRotateMessageTip(), 1);
    const std::filesystem::path file = KProgramFolder::Get() / "SysData" / "MSetting.dat";
    // A Python script named by VZ_LAY_MSETTING_CHECK reads the settings file and prints its
    // fields. Each field is searched for as a whole line ending in a newline, and the full output
    // is printed when a check fails.
    const std::string fields = kmsample::RunPython(VZ_LAY_MSETTING_CHECK, "'" + file.string() + "'");
    EXPECT_NE(fields.find("unit=毫米\n"), std::string::npos) << fields;
    EXPECT_NE(fields.find("plt=/plots\n"), std::string::npos) << fields;
    EXPECT_NE(fields.find("autosave=0\n"), std::string::npos) << fields;
    EXPECT_NE(fields.find("rotate=1\n"), std::string::npos) << fields;
}
