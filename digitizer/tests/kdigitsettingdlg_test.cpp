/*
 * Tests the digitizer settings dialog and the text helpers of its presenter. SetUp saves sample
 * profiles into the trace folder, so every KDigitManager built in a test loads them. Each dialog
 * test queues a script on the runner that acts on the shown dialog and closes it. It then checks
 * Exec's result, the manager and the files written. The recording prompt collects the messages the
 * dialog shows, and the helpers find controls by id and drive them as a user would.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "digitizer/device/kdigitmanager.h"
#include "digitizer/testing/kdsampleprofiles.h"
#include "digitizer/testing/ktracefolder.h"
#include "digitizer/widgets/kdigitsettingdlg.h"
#include "platform/testing/kdialoglayoutcheck.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

using P = KDigitSettingPresenter;

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as binary; a missing file gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QComboBox* Combo(QDialog& dialog, int id) {
    return FindControl<QComboBox>(&dialog, id);
}

void Click(QDialog& dialog, int id) {
    // A real mouse click, so the button's clicked signal reaches the dialog as it would from the
    // user.
    QTest::mouseClick(FindControl<QPushButton>(&dialog, id), Qt::LeftButton);
}

// Chooses an entry as the user does: the selection, then the combo's signal.
void Choose(QDialog& dialog, int id, int index) {
    QComboBox* combo = Combo(dialog, id);
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the helper emits it to run the dialog's handler
    // for a user choice.
    emit combo->activated(index);
}

// Gives the position of a function id in the function table, used as the function combo's index;
// -1 when no entry has it.
int FunctionIndex(long function) {
    for (int i = 0; i < DigitalCommands::GetFunCount(); ++i) {
        if (DigitalCommands::GetFun(i) == function) return i;
    }
    return -1;
}

class KDigitSettingDlgTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        DigitalObjectArray profiles;
        // Written after the base SetUp, so the sample profile file exists before any manager in a
        // test reads it.
        kdsample::FillProfiles(profiles);
        profiles.SaveFile();
    }
    KTraceFolder folder{"settingdlg"};
    KRecordingPrompt prompt;
    KScriptedDialogRunner runner;
};

}  // namespace

TEST(KDigitSettingPresenter, ScaleTexts) {
    EXPECT_EQ(P::FormatScale(0.2), "20%");
    EXPECT_EQ(P::FormatScale(1.0), "100%");
    // FormatScale prints a percentage with no trailing zeros. ReadScale treats the number as a
    // percentage with or without the sign and allows blanks, so "100" is 1.0; empty or non-numeric
    // text gives 0.
    EXPECT_EQ(P::FormatScale(0.125), "12.5%");
    const struct {
        const char* text;
        double scale;
    } cases[] = {{"100", 1.0}, {"80%", 0.8}, {" 25% ", 0.25}, {"12.5%", 0.125}, {"", 0},
                 {"abc", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(P::ReadScale(c.text), c.scale) << c.text;
    // ReadWhole skips leading blanks, takes a sign and stops at the first non-digit, so "+7x" is 7
    // and "x7", with no leading digits, is 0.
    EXPECT_EQ(P::ReadWhole(" 1200"), 1200);
    EXPECT_EQ(P::ReadWhole("+7x"), 7);
    EXPECT_EQ(P::ReadWhole("x7"), 0);
    EXPECT_EQ(P::ReadWhole("-5"), -5);
}

TEST_F(KDigitSettingDlgTest, BothFormsFitTheWindowWithoutOverlaps) {
    KDigitManager manager;
    KDigitSettingDlg dialog(&manager);
    for (const char* form : {"first", "second"}) {
        ExpectSoundLayout(dialog, std::string(form) + " form");
        // Each click on Advanced toggles the form, so the second pass checks the full one.
        FindControl<QPushButton>(&dialog, P::kIdAdvanced)->click();
    }
}

TEST_F(KDigitSettingDlgTest, OpensWithTheSelectedProfileAndTheScale) {
    KDigitManager manager;
    // The dialog should show the scale as a percentage and the first of the two sample profiles
    // with its stored values.
    manager.SetScale(0.2);
    KDigitSettingDlg dialog(&manager);
    runner.Queue([](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("数字化仪控制(单位:毫米)"));
        EXPECT_EQ(Combo(shown, P::kIdScale)->currentText(), QStringLiteral("20%"));
        EXPECT_EQ(Combo(shown, P::kIdProfile)->count(), 2);
        EXPECT_EQ(Combo(shown, P::kIdProfile)->currentText(), QStringLiteral("数字化仪 A0"));
        EXPECT_EQ(Combo(shown, P::kIdLength)->currentText(), QStringLiteral("900"));
        EXPECT_EQ(Combo(shown, P::kIdWidth)->currentText(), QStringLiteral("1500"));
        EXPECT_EQ(Combo(shown, P::kIdStep)->currentText(), QStringLiteral("1000"));
        EXPECT_EQ(Combo(shown, P::kIdBaud)->currentText(), QStringLiteral("19200"));
        EXPECT_EQ(Combo(shown, P::kIdPort)->currentText(), QStringLiteral("COM3"));
        EXPECT_EQ(Combo(shown, P::kIdParity)->currentText(), QStringLiteral("EVEN"));
        EXPECT_EQ(Combo(shown, P::kIdDataBits)->currentText(), QStringLiteral("7"));
        EXPECT_EQ(Combo(shown, P::kIdStopBits)->currentText(), QStringLiteral("2"));
        EXPECT_TRUE(FindControl<QCheckBox>(&shown, P::kIdInch)->isChecked());
        EXPECT_FALSE(FindControl<QCheckBox>(&shown, P::kIdUpLeft)->isChecked());
        EXPECT_EQ(FindControl<QLineEdit>(&shown, P::kIdFormat)->text(),
                  QStringLiteral("AA XXXXX YYYYY"));
        EXPECT_EQ(Combo(shown, P::kIdFunction)->currentText(), QStringLiteral("曲线点"));
        EXPECT_EQ(Combo(shown, P::kIdKey)->currentText(), QStringLiteral("0"));
        Click(shown, P::kIdCancel);
    });
    EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Rejected);
}

TEST_F(KDigitSettingDlgTest, OkReadsTheScaleWithOrWithoutAPercentSign) {
    const struct {
        const char* typed;
        double scale;
    } cases[] = {{"100", 1.0}, {"80%", 0.8}};
    for (const auto& c : cases) {
        KDigitManager manager;
        KDigitSettingDlg dialog(&manager);
        runner.Queue([&c](QDialog& shown) {
            Combo(shown, P::kIdScale)->setEditText(QString::fromUtf8(c.typed));
            Click(shown, P::kIdOk);
        });
        EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Accepted) << c.typed;
        // The manager holds the typed scale, and a fresh manager reading the settings file gets it
        // too, so OK saved it.
        EXPECT_DOUBLE_EQ(manager.GetScale(), c.scale) << c.typed;
        KDigitManager reloaded;
        EXPECT_DOUBLE_EQ(reloaded.GetScale(), c.scale) << c.typed;
    }
}

TEST_F(KDigitSettingDlgTest, AZeroWidthKeepsTheDialogOpenAndTheFilesAsTheyWere) {
    KDigitManager manager;
    // Saved first so the settings file exists and its bytes can be compared after the failed
    // attempts.
    manager.SaveFile();
    const std::string profiles = Bytes(DigitalObjectArray::FilePath());
    const std::string settings = Bytes(KDigitManager::FilePath());
    // Zero, empty, negative and non-numeric widths all fail the same check.
    for (const char* width : {"0", "", "-300", "wide"}) {
        KDigitSettingDlg dialog(&manager);
        runner.Queue([width](QDialog& shown) {
            Click(shown, P::kIdAdvanced);
            Combo(shown, P::kIdWidth)->setEditText(QString::fromUtf8(width));
            Click(shown, P::kIdOk);
            // Still visible after OK: the dialog refuses to close and shows the warning.
            EXPECT_TRUE(shown.isVisible()) << width;
        });
        EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Rejected) << width;
        // After the script the runner records the dialog as left open. The run counts as rejected,
        // and the width keeps its 1500.
        EXPECT_EQ(runner.LeftOpen().back(), true) << width;
        EXPECT_EQ(manager.GetSelDigit()->GetWidth(), 1500) << width;
    }
    // One warning per attempt, and neither file was touched.
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>(4, "宽度,长度,分辨率不能为零!"));
    EXPECT_EQ(Bytes(DigitalObjectArray::FilePath()), profiles);
    EXPECT_EQ(Bytes(KDigitManager::FilePath()), settings);
}

TEST_F(KDigitSettingDlgTest, BindsKeysToFunctions) {
    KDigitManager manager;
    KDigitSettingDlg dialog(&manager);
    runner.Queue([](QDialog& shown) {
        Click(shown, P::kIdAdvanced);
        // Unlike the key combo, a plain index change here already refreshes the key combo.
        Combo(shown, P::kIdFunction)->setCurrentIndex(FunctionIndex(16));  // "结束"
        EXPECT_EQ(Combo(shown, P::kIdKey)->currentText(), QStringLiteral("F"));
        // Key index 8 is "8", the key function 9 already has, as the check after the next line
        // shows.
        Choose(shown, P::kIdKey, 8);
        Combo(shown, P::kIdFunction)->setCurrentIndex(FunctionIndex(9));  // "封闭"
        EXPECT_EQ(Combo(shown, P::kIdKey)->currentText(), QStringLiteral("8"));
        Click(shown, P::kIdOk);
    });
    EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Accepted);
    KDigitManager reloaded;
    // Both bind key 8 now; the first binding in table order wins.
    EXPECT_EQ(reloaded.GetCommands().FindFunID('8'), 9);
    // Function 16 lost its key F and nothing else took it.
    EXPECT_EQ(reloaded.GetCommands().FindFunID('F'), -1);
}

TEST_F(KDigitSettingDlgTest, AnEmptyProfileListOpensEmptyAndSaves) {
    KDigitManager manager;
    // Empty clears the list the manager loaded from the sample file.
    manager.GetDigitObjectA().Empty();
    KDigitSettingDlg dialog(&manager);
    runner.Queue([](QDialog& shown) {
        EXPECT_EQ(Combo(shown, P::kIdProfile)->count(), 0);
        EXPECT_EQ(Combo(shown, P::kIdLength)->currentText(), QString());
        // With no profile the fields stay blank and the port combo has no selection.
        EXPECT_EQ(Combo(shown, P::kIdPort)->currentIndex(), -1);
        Click(shown, P::kIdOk);
    });
    EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Accepted);
    DigitalObjectArray saved;
    // OK still writes an empty profile list and the settings file.
    EXPECT_EQ(saved.LoadFile(), 1);
    EXPECT_EQ(saved.GetDataCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(KDigitManager::FilePath()));
}

TEST_F(KDigitSettingDlgTest, CancelRestoresTheStoredProfiles) {
    KDigitManager manager;
    KDigitSettingDlg dialog(&manager);
    runner.Queue([&manager](QDialog& shown) {
        Click(shown, P::kIdAdvanced);
        Combo(shown, P::kIdLength)->setEditText(QStringLiteral("1234"));
        Choose(shown, P::kIdProfile, 1);
        // The profile left took the controls; the new one shows.
        EXPECT_EQ(manager.GetDigitObjectA().GetAtData(0)->GetLength(), 1234);
        EXPECT_EQ(manager.GetDigitObjectA().GetCurrData(), 1);
        EXPECT_EQ(FindControl<QLineEdit>(&shown, P::kIdFormat)->text(),
                  QStringLiteral("A,XXXXX,YYYYY"));
        Click(shown, P::kIdCancel);
    });
    EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Rejected);
    // Cancel brings back the stored selection and the stored length of 900, undoing the in-memory
    // change.
    EXPECT_EQ(manager.GetDigitObjectA().GetCurrData(), 0);
    EXPECT_EQ(manager.GetDigitObjectA().GetAtData(0)->GetLength(), 900);
}

TEST_F(KDigitSettingDlgTest, SwitchesBetweenTheCompactAndTheFullForm) {
    KDigitManager manager;
    KDigitSettingDlg dialog(&manager);
    runner.Queue([](QDialog& shown) {
        auto buttonTop = [&shown] { return FindControl<QWidget>(&shown, P::kIdOk)->y(); };
        auto bottomOf = [&shown](int id) {
            // QRect's bottom is inclusive, so adding 1 gives the first row below the control.
            return FindControl<QWidget>(&shown, id)->geometry().bottom() + 1;
        };
        const int compactHeight = shown.height();
        EXPECT_FALSE(Combo(shown, P::kIdWidth)->isVisible());
        EXPECT_TRUE(Combo(shown, P::kIdScale)->isVisible());
        // In the compact form the buttons sit 15 pixels under the scale combo, side by side.
        EXPECT_EQ(buttonTop(), bottomOf(P::kIdScale) + 15);
        EXPECT_EQ(FindControl<QWidget>(&shown, P::kIdCancel)->y(), buttonTop());
        shown.grab().save(
            QString::fromStdString((TestOutputDir() / "digit_setting_compact.png").string()));
        Click(shown, P::kIdAdvanced);
        EXPECT_TRUE(Combo(shown, P::kIdWidth)->isVisible());
        EXPECT_TRUE(FindControl<QWidget>(&shown, P::kIdKeyLabel)->isVisible());
        EXPECT_EQ(buttonTop(), bottomOf(P::kIdFormat) + 15);
        // The full form is 190 pixels taller, and a second click restores the compact height.
        EXPECT_EQ(shown.height(), compactHeight + 190);
        shown.grab().save(
            QString::fromStdString((TestOutputDir() / "digit_setting_full.png").string()));
        Click(shown, P::kIdAdvanced);
        EXPECT_EQ(shown.height(), compactHeight);
        Click(shown, P::kIdCancel);
    });
    KDialogRunner::Exec(dialog);
}

TEST_F(KDigitSettingDlgTest, EditDigitRunsTheInstalledDialog) {
    KDigitManager manager;
    // With no editor installed, EditDIGIT shows nothing and answers 0.
    EXPECT_EQ(manager.EditDIGIT(), 0);  // no editor installed
    KDigitManager::InstallEditor(&KDigitSettingDlg::EditDIGIT);
    runner.Queue([](QDialog& shown) { Click(shown, P::kIdOk); });
    EXPECT_EQ(manager.EditDIGIT(), 1);
    runner.Queue([](QDialog& shown) { Click(shown, P::kIdCancel); });
    EXPECT_EQ(manager.EditDIGIT(), 0);
    // The editor is installed through a static, so it is removed again for the tests that follow.
    KDigitManager::InstallEditor(nullptr);
    // Only the two installed runs showed a dialog; the first call opened none.
    EXPECT_EQ(runner.Titles().size(), 2u);
}
