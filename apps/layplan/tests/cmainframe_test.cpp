// The program's start and its main window under the offscreen platform,
// driven by command ids.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

#include <filesystem>
#include <memory>

#include "apps/layplan/app/layplanprocess.h"
#include "apps/layplan/document/layplandoc.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "core/model/registry/kglobaldata.h"
#include "marker/testing/kmsamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class LayplanMainWindow : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        m_folder = TestOutputDir() / "layplan-window" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "SysData");
        KProgramFolder::OverrideForTesting(m_folder);
        // Recent files go to a settings file of the test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_folder.string()));
        m_process = std::make_unique<LayplanProcess>(m_folder);
        m_document = std::make_unique<LayplanDoc>(m_process->GetMaker(), m_folder);
        m_window = std::make_unique<CMainFrame>(*m_document);
        m_document->OnNewDocument();
        m_window->resize(900, 600);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override {
        m_window.reset();
        m_document.reset();
        m_process.reset();
        KProgramFolder::OverrideForTesting({});
    }

    std::filesystem::path m_folder;
    KRecordingPrompt m_prompt;
    KScriptedFileChooser m_chooser;
    std::unique_ptr<LayplanProcess> m_process;
    std::unique_ptr<LayplanDoc> m_document;
    std::unique_ptr<CMainFrame> m_window;
};

TEST_F(LayplanMainWindow, StartsWithItsObjectsInstalled) {
    KMaker& maker = m_process->GetMaker();
    EXPECT_EQ(KMaker::GetMaker(), &maker);
    EXPECT_EQ(KMaker::GetMakerUndoManage(), &m_process->GetUndoManage());
    EXPECT_EQ(KGlobalData::GetSystemSetting(), &m_process->GetSystemSetting());
    EXPECT_EQ(KGlobalData::GetSysSizeTable(), &m_process->GetSizeTable());
    EXPECT_EQ(KGlobalData::GetSysDataLib(), &m_process->GetDataLib());
    EXPECT_NE(KGlobalData::GetNameSpace(), nullptr);
    // No undo manager in the registry, and no background picture beside
    // the program.
    EXPECT_EQ(KGlobalData::GetUndoManage(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysBkBitmapFile(), nullptr);
    ASSERT_EQ(maker.GetLayer()->GetCount(), 1);
    EXPECT_EQ(LayplanDoc::GetDoc(), m_document.get());
}

TEST_F(LayplanMainWindow, OpensAndLeavesAPicture) {
    EXPECT_TRUE(m_window->windowTitle().endsWith(QString::fromUtf8("Corvane排料9.2")));
    const QImage shot = m_window->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(
        QString::fromStdString((TestOutputDir() / "layplan_main_window.png").string())));
}

TEST_F(LayplanMainWindow, FileCommandsKeepTheRecentFiles) {
    KFile sample;
    ASSERT_TRUE(kmsample::SampleLayer()->Save(&sample));
    for (int i = 0; i < 10; ++i) {
        const std::filesystem::path path = m_folder / ("m" + std::to_string(i) + ".kmd");
        ASSERT_TRUE(sample.SaveAs(path));
        m_chooser.QueuePath(path.string());
        EXPECT_TRUE(m_window->RunCommand(LayplanDoc::kCmdOpen));
    }
    EXPECT_EQ(m_window->GetRecentFiles().size(), 8);
    EXPECT_TRUE(m_window->GetRecentFiles().front().endsWith(QStringLiteral("m9.kmd")));
    EXPECT_TRUE(m_window->windowTitle().startsWith(QStringLiteral("m9.kmd")));
    // Undo stays off until a change is recorded.
    EXPECT_FALSE(m_window->RunCommand(LayplanDoc::kCmdUndo));
    m_process->GetUndoManage()._AddTail();
    EXPECT_TRUE(m_window->RunCommand(LayplanDoc::kCmdUndo));
    // The undone marker is modified: New asks first.
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::No);
    EXPECT_TRUE(m_window->RunCommand(LayplanDoc::kCmdNew));
    EXPECT_EQ(m_prompt.Questions().size(), 1u);
    EXPECT_FALSE(m_window->FindAction(LayplanDoc::kCmdRedo)->isEnabled());
    // The plot commands wait for the plot output.
    EXPECT_FALSE(m_window->RunCommand(CMainFrame::kCmdSavePlt));
}

}  // namespace
