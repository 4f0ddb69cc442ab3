// The converter dialog under the offscreen platform, driven by control ids.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "apps/layport/testing/kmakwriter.h"
#include "apps/layport/widgets/layportdlg.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/kdialoglayoutcheck.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

// Each test runs with a fresh folder, named after the process id and holding a SysData subfolder,
// set as the program folder; the recording prompt and the scripted file chooser are members, so
// they last for the whole test.
class LayportDialog : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // When the base class skips the test, the folder is neither cleared nor set as the program
        // folder.
        if (IsSkipped()) return;
        // Clearing first drops anything left by an earlier run that had the same process id.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "SysData");
        KProgramFolder::OverrideForTesting(m_folder);
    }
    void TearDown() override {
        // The override is undone before the folder goes; the error_code form keeps a failed
        // removal from throwing out of the teardown.
        KProgramFolder::OverrideForTesting({});
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // The log rows' texts in row order, as ShowLog appended them.
    QStringList Lines(const LayportDlg& dialog) const {
        QStringList lines;
        for (int i = 0; i < dialog.GetLog()->count(); ++i) lines << dialog.GetLog()->item(i)->text();
        return lines;
    }

    std::filesystem::path m_folder = std::filesystem::temp_directory_path() /
                                     ("layport-dlg-" + std::to_string(::getpid()));
    KRecordingPrompt m_prompt;
    KScriptedFileChooser m_chooser;
};

TEST_F(LayportDialog, BothDialogsFitTheirWindowsWithoutOverlaps) {
    LayportDlg dialog;
    LayportAboutDlg about;
    for (QDialog* shown : {static_cast<QDialog*>(&dialog), static_cast<QDialog*>(&about)}) {
        ExpectSoundLayout(*shown, shown->windowTitle().toStdString());
    }
}

TEST_F(LayportDialog, ButtonsConvertAndLogByTheirIds) {
    const std::string a = (m_folder / "a.mak").string();
    std::ofstream(a, std::ios::binary) << kmakwriter::Write({{{"甲", {{"款", {}, {}, {}}}}}});
    LayportDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("格式转换"));
    EXPECT_EQ(GetControlId(dialog.GetLog()), LayportDlg::kIdLog);
    // Each click takes the next queued path, so both conversions are handed the same marker file.
    m_chooser.QueuePath(a);
    FindControl<QPushButton>(&dialog, LayportDlg::kIdConvertFile)->click();
    m_chooser.QueuePath(a);
    FindControl<QPushButton>(&dialog, LayportDlg::kIdConvertFolder)->click();
    const QString line = QString::fromStdString(a) + QStringLiteral("---->a.Kmd");
    // Two conversion lines with an empty row between them; the first row staying in place shows
    // that the second click only appended.
    EXPECT_EQ(Lines(dialog), QStringList({line, QString(), line}));
    // A single prompt in all, across both conversions.
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{"转换完成!"});
    EXPECT_TRUE(dialog.grab().toImage().save(
        QString::fromStdString((TestOutputDir() / "layport_dialog.png").string())));

    KScriptedDialogRunner runner;
    std::string about;
    // The about box runs through the dialog runner, so this callback answers it: it keeps the
    // title and clicks the box's id 1.
    runner.Queue([&](QDialog& box) {
        about = box.windowTitle().toStdString();
        FindControl<QPushButton>(&box, 1)->click();
    });
    FindControl<QPushButton>(&dialog, LayportDlg::kIdAbout)->click();
    EXPECT_EQ(about, "关于 LayportClass");
    // Id 1 is "退出", which accepts and hides the dialog.
    FindControl<QPushButton>(&dialog, 1)->click();
    EXPECT_FALSE(dialog.isVisible());
}
