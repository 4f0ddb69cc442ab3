// The program's start and its main window under the offscreen platform,
// driven by command ids.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QLabel>
#include <QKeySequenceEdit>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QToolBar>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <QPointer>
#include <memory>

#include "apps/layplan/app/layplanprocess.h"
#include "apps/layplan/document/layplandoc.h"
#include "apps/layplan/widgets/carrangebar.h"
#include "apps/layplan/widgets/cinfobar.h"
#include "apps/layplan/widgets/cinfownd.h"
#include "apps/layplan/widgets/clooktoolbar.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "apps/layplan/widgets/csplashwnd.h"
#include "apps/layplan/widgets/layplanicon.h"
#include "platform/testing/kpanedrag.h"
#include "platform/widgets/kaboutdialog.h"
#include "apps/layplan/widgets/layplanshell.h"
#include "marker/widgets/karrangewndwidget.h"
#include "marker/model/maker/kcommand.h"
#include "marker/testing/kmarrangebed.h"
#include "marker/view/karrangelistwnd.h"
#include "marker/view/karrangewnd.h"
#include "core/model/registry/kglobaldata.h"
#include "marker/testing/kmsamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/kaltdrag.h"
#include "platform/testing/kcustomizedriver.h"
#include "platform/testing/kscriptedlockstate.h"
#include "platform/testing/kstackinglog.h"
#include "platform/widgets/klockindicators.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/ksoundplayer.h"
#include "platform/testing/kargvscript.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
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
    // Opens the sample marker (two beds, the second selected).
    void OpenSample() {
        KFile sample;
        ASSERT_TRUE(kmsample::SampleLayer()->Save(&sample));
        const std::filesystem::path path = m_folder / "sample.kmd";
        ASSERT_TRUE(sample.SaveAs(path));
        ASSERT_TRUE(m_window->OpenFile(QString::fromStdString(path.string())));
    }
    // A new window over the same document, made after a setting changed.
    void Reopen(const CMainFrame::Options& options = {}) {
        m_window.reset();
        m_window = std::make_unique<CMainFrame>(*m_document, options);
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
    // A marker with pieces still to place shows in the chart.
    OpenSample();
    const KArrangeWnd& chart = m_window->GetArrangeBar()->GetChart();
    m_window->GetArrangeBar()->GetChartWindow()->Redraw();
    ASSERT_NE(chart.GetLayout(), nullptr);
    const QImage shot = m_window->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(
        QString::fromStdString((TestOutputDir() / "layplan_main_window.png").string())));
}

TEST_F(LayplanMainWindow, RecentFilesHoldOneAbsoluteEntryPerFile) {
    OpenSample();
    const QString saved = QString::fromStdString((m_folder / "sample.kmd").string());
    const QString canonical = QFileInfo(saved).canonicalFilePath();
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(m_folder.string())));
    // As the command line names it, then under another spelling, then Save As.
    EXPECT_TRUE(m_window->OpenFile(QStringLiteral("sample.kmd")));
    EXPECT_TRUE(m_window->OpenFile(QStringLiteral("SysData/../sample.kmd")));
    m_chooser.QueuePath(saved.toStdString());
    EXPECT_TRUE(m_window->RunCommand(LayplanDoc::kCmdSaveAs));
    EXPECT_EQ(m_window->GetRecentFiles(), QStringList{canonical});
    // The entry opens from another working folder.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString((m_folder / "SysData").string())));
    m_document->OnNewDocument();
    EXPECT_TRUE(m_window->RunCommand(CMainFrame::kCmdFirstRecent));
    EXPECT_EQ(QFileInfo(QString::fromStdString(m_document->GetPathName())).canonicalFilePath(),
              canonical);
    EXPECT_TRUE(m_prompt.Messages().empty());
    QDir::setCurrent(before);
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

// Keys and buttons the centre of the window was given.
class RecordingCentre : public QWidget {
public:
    int keys = 0;
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST_F(LayplanMainWindow, ToolbarsHoldTheirButtonsAndCombos) {
    struct Bar {
        CLookToolBar* bar;
        const char* title;
        std::vector<unsigned> ids;
    };
    const Bar bars[] = {
        {m_window->GetBasicBar(), "基本工具",
         {57600, 57601, 57603, 57643, 57644, 32830, 32831, 0, 5016, 5001, 5002, 5003, 0, 5004,
          5005, 5006, 5007, 5008, 5009, 5010, 5012, 32887, 0, 32852, 32853, 5013}},
        {m_window->GetTransformBar(), "变换工具",
         {4201, 4202, 4203, 4204, 4205, 4206, 4207, 4208, 4209, 4216, 4217, 32912, 4210, 4211,
          4212, 4213, 4214, 4215, 32882}},
        {m_window->GetGridBar(), "网格工具", {4235, 4231, 4232, 4233, 4234}},
    };
    for (const Bar& b : bars) {
        ASSERT_NE(b.bar, nullptr) << b.title;
        EXPECT_EQ(b.bar->windowTitle(), QString::fromUtf8(b.title));
        EXPECT_EQ(b.bar->GetIds(), b.ids) << b.title;
    }
    struct Combo {
        CLookToolBar* bar;
        unsigned id;
        int width;
        bool editable;
        QStringList items;
    };
    const Combo combos[] = {
        {m_window->GetBasicBar(), 5013, 70, false,
         {QString::fromUtf8("自动排料"), QString::fromUtf8("插入排料"), QString::fromUtf8("混合排料"),
          QString::fromUtf8("参照排料")}},
        {m_window->GetBasicBar(), 5016, 150, false,
         {QString::fromUtf8("    增加新床..."), QString::fromUtf8("    删除当前床...")}},
        {m_window->GetTransformBar(), 32912, 50, true, {"1", "5", "30", "45", "90"}},
        {m_window->GetTransformBar(), 32882, 50, true,
         {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
    };
    for (const Combo& c : combos) {
        QComboBox* combo = c.bar->GetCombo(c.id);
        ASSERT_NE(combo, nullptr) << c.id;
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        EXPECT_EQ(items, c.items) << c.id;
        EXPECT_EQ(combo->currentIndex(), 0) << c.id;
        EXPECT_EQ(combo->isEditable(), c.editable) << c.id;
        // The mode list grows to its longest mode's name.
        if (c.id == 5013) {
            EXPECT_GE(combo->width(), c.width) << c.id;
        } else {
            EXPECT_EQ(combo->width(), c.width) << c.id;
        }
    }
    // The piece pane: the chart and list tabs, the chart on top.
    CArrangeBar* pane = m_window->GetArrangeBar();
    EXPECT_EQ(pane->windowTitle(), QString::fromUtf8("裁片列表"));
    EXPECT_EQ(m_window->dockWidgetArea(pane), Qt::BottomDockWidgetArea);
    QTabWidget* tabs = pane->findChild<QTabWidget*>(QStringLiteral("1"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("图表"));
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("列表"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(pane->findChild<QWidget*>(QStringLiteral("2"))->windowTitle(), QStringLiteral("ARRANGEWND"));
    EXPECT_EQ(pane->findChild<QWidget*>(QStringLiteral("3"))->windowTitle(), QStringLiteral("ARRANGEWNDLIST"));
    // The view's commands wait for its command table.
    EXPECT_FALSE(m_window->FindAction(5004)->isEnabled());
}

TEST_F(LayplanMainWindow, BarTogglesAndFullScreen) {
    const std::pair<unsigned, QWidget*> toggles[] = {
        {CMainFrame::kBasicBar, m_window->GetBasicBar()},
        {CMainFrame::kTransformBar, m_window->GetTransformBar()},
        {CMainFrame::kGridBar, m_window->GetGridBar()},
        {CMainFrame::kPiecePane, m_window->GetArrangeBar()},
        {CMainFrame::kInfoPane, m_window->GetInfoBar()},
    };
    for (const auto& [id, bar] : toggles) {
        EXPECT_TRUE(m_window->RunCommand(id)) << id;
        EXPECT_FALSE(bar->isVisible()) << id;
        EXPECT_FALSE(m_window->FindAction(id)->isChecked()) << id;
        EXPECT_TRUE(m_window->RunCommand(id)) << id;
        EXPECT_TRUE(bar->isVisible()) << id;
        EXPECT_TRUE(m_window->FindAction(id)->isChecked()) << id;
    }
    EXPECT_EQ(m_window->FindAction(CMainFrame::kCmdFullScreen)->shortcut(), QKeySequence(Qt::Key_F12));
    const QRect normal = m_window->geometry();
    m_window->RunCommand(CMainFrame::kGridBar);
    EXPECT_TRUE(m_window->RunCommand(CMainFrame::kCmdFullScreen));
    EXPECT_TRUE(m_window->IsFullScreen());
    EXPECT_TRUE(m_window->FindAction(CMainFrame::kCmdFullScreen)->isChecked());
    EXPECT_FALSE(m_window->menuBar()->isVisible());
    EXPECT_FALSE(m_window->GetBasicBar()->isVisible());
    EXPECT_FALSE(m_window->GetTransformBar()->isVisible());
    EXPECT_TRUE(m_window->GetArrangeBar()->isVisible());
    EXPECT_TRUE(m_window->statusBar()->isVisible());
    EXPECT_TRUE(m_window->isFullScreen());
    EXPECT_TRUE(m_window->RunCommand(CMainFrame::kCmdFullScreen));
    EXPECT_FALSE(m_window->IsFullScreen());
    EXPECT_TRUE(m_window->menuBar()->isVisible());
    EXPECT_TRUE(m_window->GetBasicBar()->isVisible());
    EXPECT_FALSE(m_window->GetGridBar()->isVisible()) << "hidden before, hidden after";
    EXPECT_FALSE(m_window->isFullScreen());
    EXPECT_EQ(m_window->geometry(), normal);

    // Escape never reaches the centre; in full screen it leaves it.
    auto* centre = new RecordingCentre;
    m_window->setCentralWidget(centre);
    centre->setFocus();
    QTest::keyClick(centre, Qt::Key_Escape);
    EXPECT_EQ(centre->keys, 0);
    m_window->SetFullScreen(true);
    QTest::keyClick(centre, Qt::Key_Escape);
    EXPECT_EQ(centre->keys, 0);
    EXPECT_FALSE(m_window->IsFullScreen());
    QTest::keyClick(centre, Qt::Key_A);
    EXPECT_EQ(centre->keys, 1) << "other keys pass";

    // Closing in full screen restores the window first.
    m_window->SetFullScreen(true);
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(m_window->IsFullScreen());
    EXPECT_TRUE(m_window->menuBar()->isVisibleTo(m_window.get()));
}

TEST_F(LayplanMainWindow, InformationPaneFloatsAndShowsTheBed) {
    CInfoBar* info = m_window->GetInfoBar();
    EXPECT_EQ(info->windowTitle(), QString::fromUtf8("排料信息"));
    EXPECT_TRUE(info->isFloating());
    EXPECT_EQ(info->allowedAreas(), Qt::NoDockWidgetArea);
    // Kept above the main window, which holds it as its transient.
    ASSERT_NE(info->windowHandle(), nullptr);
    EXPECT_EQ(info->windowHandle()->transientParent(), m_window->windowHandle());
    int rebuilt = 0;
    QWidget standIn;
    m_window->AttachView(&standIn, [&] {
        ++rebuilt;
        m_window->UpdateMarkInfo();
    });
    m_window->RunCommand(CMainFrame::kInfoPane);
    m_window->RunCommand(CMainFrame::kInfoPane);
    OpenSample();
    rebuilt = 0;
    KCommand::SendCommand(23, 0);
    EXPECT_EQ(rebuilt, 1);
    QCoreApplication::processEvents();
    CInfoWnd* wnd = info->GetInfoWnd();
    const QStringList lines = wnd->GetLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.front().startsWith(QString::fromUtf8("排料长度:")));
    // Every line whole in the pane, the pane at least its start size.
    const QFontMetrics metrics(wnd->font());
    for (const QString& line : lines) {
        EXPECT_LE(CInfoWnd::kLeft + metrics.horizontalAdvance(line), wnd->width()) << line.toStdString();
    }
    EXPECT_LE(wnd->LineTops().back() + metrics.height(), wnd->height());
    EXPECT_GE(info->width(), CMainFrame::kInfoPaneRect.width());
    EXPECT_GE(info->height(), CMainFrame::kInfoPaneRect.height());
    // Inside the view, over none of the bars.
    const QWidget* centre = m_window->centralWidget();
    const QRect view(centre->mapToGlobal(QPoint(0, 0)), centre->size());
    const QRect pane = info->frameGeometry();
    EXPECT_GE(pane.top(), view.top());
    if (pane.height() <= view.height()) EXPECT_TRUE(view.contains(pane));
    QList<QWidget*> bars{m_window->menuBar()};
    for (QToolBar* bar : m_window->findChildren<QToolBar*>()) bars.push_back(bar);
    for (const QWidget* bar : bars) {
        const QRect barRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        EXPECT_FALSE(pane.intersects(barRect)) << bar->windowTitle().toStdString();
    }
    EXPECT_TRUE(info->grab().save(
        QString::fromStdString((TestOutputDir() / "layplan_info_pane.png").string())));
    // Never on screen before its window: the window would cover it.
    m_window.reset();
    m_window = std::make_unique<CMainFrame>(*m_document);
    EXPECT_FALSE(m_window->GetInfoBar()->isVisible());
}

// 裁片列表 dragged off the bottom by its caption floats as a pane of its own
// size, not as wide as the window, wholly inside the screen.
TEST_F(LayplanMainWindow, ThePieceListDraggedOffFloatsAtItsOwnSizeInsideTheScreen) {
    CArrangeBar* pane = m_window->GetArrangeBar();
    m_window->setAnimated(false);
    ASSERT_GT(pane->width(), 300);
    const QWidget* view = m_window->centralWidget();
    DragPaneCaption(*pane, pane->width() * 3 / 4, view->mapToGlobal(view->rect().center()));
    ASSERT_TRUE(pane->isFloating());
    EXPECT_EQ(pane->size(), QSize(200, 200).expandedTo(pane->minimumSize()));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(pane->frameGeometry()));
}

TEST_F(LayplanMainWindow, InformationLinesAdvanceByTheLetterHeight) {
    CInfoWnd wnd;
    wnd.resize(200, 120);
    for (const char* line : {"A", "", "A", "A"}) wnd.AddLine(QString::fromUtf8(line));
    const QImage shot = wnd.grab().toImage();
    // The top row of each "A": dark pixels in the text column.
    std::vector<int> tops;
    bool inGlyph = false;
    for (int y = 2; y < shot.height() - 2; ++y) {
        bool dark = false;
        for (int x = CInfoWnd::kLeft; x < CInfoWnd::kLeft + 20; ++x) dark |= qGray(shot.pixel(x, y)) < 128;
        if (dark && !inGlyph) tops.push_back(y);
        inGlyph = dark;
    }
    ASSERT_EQ(tops.size(), 3u);
    const int h = QFontMetrics(wnd.font()).boundingRect(QStringLiteral("A")).height();
    EXPECT_EQ(tops[1] - tops[0], h + 2 + h / 2) << "an empty line advances half";
    EXPECT_EQ(tops[2] - tops[1], h + 2);
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(225, 248, 255));
}

TEST_F(LayplanMainWindow, MarkerCommandsRepaintThePieceWindowsAndRebuildTheLines) {
    int rebuilt = 0;
    QWidget standIn;
    m_window->AttachView(&standIn, [&] { ++rebuilt; });
    KArrangeWnd& chart = m_window->GetArrangeBar()->GetChart();
    KArrangeListWnd& list = m_window->GetArrangeBar()->GetList();
    struct Case {
        unsigned command;
        bool repaints;
        bool rebuilds;
    };
    const Case cases[] = {{1, true, true},   {2, true, true},   {3, false, false},
                          {5, true, false},  {6, true, false},  {11, true, false},
                          {12, true, false}, {23, true, true},  {24, false, false}};
    for (const Case& c : cases) {
        chart.EraseBkgnd();
        list.EraseBkgnd();
        rebuilt = 0;
        KCommand::SendCommand(c.command, 0);
        EXPECT_EQ(chart.IsErasePending(), c.repaints) << c.command;
        EXPECT_EQ(list.IsErasePending(), c.repaints) << c.command;
        EXPECT_EQ(rebuilt, c.rebuilds ? 1 : 0) << c.command;
    }
}

TEST_F(LayplanMainWindow, AutoSaveEveryMinuteAtLeast) {
    for (const auto& [minutes, period] : {std::pair{0, 60000}, std::pair{-2, 60000}, std::pair{5, 300000},
                                          std::pair{40000, std::numeric_limits<int>::max()}}) {
        m_process->GetMaker().GetSystemVar()->SetAutoSaveTime(minutes);
        Reopen();
        EXPECT_EQ(m_window->GetAutoSaveInterval(), period) << minutes;
    }
}

// Records what the splash window asks of its sound.
struct SoundLog {
    std::vector<std::string> played;
    int stops = 0;
};
class FakeSound : public KSoundPlayer {
public:
    explicit FakeSound(std::shared_ptr<SoundLog> log) : m_log(std::move(log)) {}
    bool PlayLoop(const std::string& path) override {
        m_log->played.push_back(path);
        return true;
    }
    void Stop() override { ++m_log->stops; }

private:
    std::shared_ptr<SoundLog> m_log;
};

TEST_F(LayplanMainWindow, SplashTakesTheFirstPressAndItsSound) {
    EXPECT_EQ(m_window->GetSplash(), nullptr) << "no splash without the flag";
    {
        std::ofstream wav(m_folder / "SysData" / "LayplanSplash.wav");
        wav << "RIFF";
    }
    struct Case {
        int sing;
        bool withWav;
        bool key;
        size_t plays;
    };
    for (const Case& c : {Case{1, true, true, 1}, Case{0, true, false, 0}, Case{1, false, true, 0}}) {
        if (!c.withWav) std::filesystem::remove(m_folder / "SysData" / "LayplanSplash.wav");
        m_process->GetMaker().GetSystemVar()->SetSing(c.sing);
        auto log = std::make_shared<SoundLog>();
        CMainFrame::Options options;
        options.showSplash = true;
        options.sound = [log] { return std::make_unique<FakeSound>(log); };
        Reopen(options);
        QPointer<CSplashWnd> splash = m_window->GetSplash();
        ASSERT_FALSE(splash.isNull());
        EXPECT_EQ(splash->size(), CSplashWnd::BuiltInPicture().size());
        // Seen above the main window, which owns it as its transient (and
        // nothing else), until the press it takes.
        EXPECT_TRUE(splash->isVisible());
        ASSERT_NE(splash->windowHandle(), nullptr);
        EXPECT_EQ(splash->windowHandle()->transientParent(), m_window->windowHandle());
        EXPECT_FALSE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(m_window->frameGeometry().contains(splash->geometry().center()));
        EXPECT_EQ(log->played.size(), c.plays);
        auto* centre = new RecordingCentre;
        m_window->setCentralWidget(centre);
        if (c.key) {
            QTest::keyClick(centre, Qt::Key_A);
        } else {
            QTest::mouseClick(centre, Qt::LeftButton);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull());
        EXPECT_EQ(centre->keys + centre->presses, 0) << "the first press is consumed";
        EXPECT_EQ(log->stops, static_cast<int>(c.plays));
        QTest::keyClick(centre, Qt::Key_A);
        EXPECT_EQ(centre->keys, 1) << "the next one passes";
    }
}

// A box shown while the splash is up (a file named at start that fails to
// open) is not covered by it: the splash closes, the box belongs to the main
// window, and the box takes the first click.
TEST_F(LayplanMainWindow, ABoxAtStartClosesTheSplashAndTakesTheClick) {
    CMainFrame::Options options;
    options.showSplash = true;
    Reopen(options);
    QPointer<CSplashWnd> splash = m_window->GetSplash();
    ASSERT_FALSE(splash.isNull());
    ASSERT_TRUE(splash->isVisible());

    KScriptedDialogRunner runner;
    KMessageBoxPrompt boxes;
    KPrompt::Install(&boxes);
    runner.Queue([&](QDialog& box) {
        EXPECT_TRUE(splash.isNull() || !splash->isVisible()) << "the splash covers the box";
        // Over the main window or one of its own (the floating pane), never
        // over the splash.
        bool owned = false;
        for (QWidget* owner = box.parentWidget(); owner && !owned; owner = owner->parentWidget()) {
            owned = owner == m_window.get();
        }
        EXPECT_TRUE(owned);
        QTest::mouseClick(static_cast<QMessageBox&>(box).button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_FALSE(m_window->OpenFile(QString::fromStdString((m_folder / "missing.kmd").string())));
    KPrompt::Install(&m_prompt);
    EXPECT_EQ(runner.Pending(), 0);
    EXPECT_EQ(runner.LeftOpen(), std::vector<bool>{false}) << "the click went to the splash";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST_F(LayplanMainWindow, BackgroundPictureRunsOnAcrossTheToolbars) {
    EXPECT_EQ(m_window->GetLook(), nullptr) << "the default look without a picture";
    QImage picture(37, 23, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    ASSERT_TRUE(picture.save(QString::fromStdString((m_folder / "SysData" / "LayplanBackground.bmp").string()), "BMP"));
    Reopen();
    ASSERT_NE(m_window->GetLook(), nullptr);
    const QImage shot = m_window->grab().toImage();
    shot.save(QString::fromStdString((TestOutputDir() / "layplan_background.png").string()));
    // Pixels of each toolbar that show the picture as tiled from the
    // window's origin.
    for (QWidget* bar : {static_cast<QWidget*>(m_window->GetBasicBar()),
                         static_cast<QWidget*>(m_window->GetGridBar())}) {
        const QRect r = bar->geometry();
        int same = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                same += shot.pixel(x, y) == picture.pixel(x % picture.width(), y % picture.height());
            }
        }
        EXPECT_GT(same, r.width() * r.height() / 3) << bar->windowTitle().toStdString();
    }
}

}  // namespace

// Customising through the dialog's controls: a document command on a new
// user toolbar, a button taken off the basic toolbar; after a restart both
// hold, the bar's toggle shows in the toolbar menu, and a reset brings the
// basic toolbar's buttons and its combo boxes back.
TEST_F(LayplanMainWindow, CustomisedToolbarsSurviveARestart) {
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdCustomize));
    auto* dialog = m_window->findChild<KCustomizeDialog*>(QStringLiteral("32770"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("定制界面"));
    const QStringList categories = KCustomizeDriver::Texts(*KCustomizeDriver::List(*dialog, "Categories"));
    EXPECT_EQ(categories.first(), QString::fromUtf8("文件"));
    // The bars' buttons, then the user's tools.
    EXPECT_EQ(categories.mid(categories.size() - 3),
              QStringList({QString::fromUtf8("基本工具"), QString::fromUtf8("变换工具"), QString::fromUtf8("用户工具")}));
    ASSERT_TRUE(KCustomizeDriver::AddToNewBar(*dialog, QString::fromUtf8("常用"), QString::fromUtf8("文件"),
                                              QString::fromUtf8("导入设计文件")));
    KToolBarSet& bars = m_window->GetToolBars();
    // The grid bar takes Alt drags but is not offered here.
    EXPECT_EQ(bars.GetOfferedBarIds(),
              (std::vector<unsigned>{CMainFrame::kBasicBar, CMainFrame::kTransformBar, 32793}));
    KCustomizePresenter& presenter = dialog->GetPresenter();
    presenter.SelectBar(CMainFrame::kBasicBar);
    ASSERT_TRUE(presenter.RemoveButton(0));
    // The combo boxes stay the ones the view fills.
    QComboBox* beds = m_window->GetBasicBar()->GetCombo(5016);
    ASSERT_NE(beds, nullptr);
    dialog->close();

    ASSERT_TRUE(m_window->close());
    Reopen();
    ASSERT_NE(m_window->GetToolBars().Find(32793), nullptr);
    EXPECT_EQ(m_window->GetToolBars().GetBarTitle(32793), QString::fromUtf8("常用"));
    EXPECT_EQ(m_window->GetToolBars().GetButtons(32793), std::vector<unsigned>{LayplanDoc::kCmdImport});
    const std::vector<unsigned> basic = m_window->GetBasicBar()->GetIds();
    ASSERT_FALSE(basic.empty());
    EXPECT_EQ(basic.front(), 57601u);
    EXPECT_EQ(std::ranges::count(basic, 5016u), 1);
    ASSERT_NE(m_window->GetBasicBar()->GetCombo(5016), nullptr);
    {
        std::unique_ptr<QMenu> menu(m_window->createPopupMenu());
        QAction* item = menu->findChild<QAction*>(QStringLiteral("32793"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8("常用"));
        EXPECT_TRUE(item->isEnabled());
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("32794")), nullptr);
    }
    EXPECT_FALSE(m_window->RunCommand(32794));
    ASSERT_TRUE(m_window->RunCommand(32793));
    EXPECT_TRUE(m_window->GetToolBars().Find(32793)->isHidden());

    m_window->GetToolBars().Reset(CMainFrame::kBasicBar);
    EXPECT_EQ(m_window->GetBasicBar()->GetIds().front(), 57600u);
    EXPECT_EQ(std::ranges::count(m_window->GetBasicBar()->GetIds(), 5016u), 1);
    EXPECT_EQ(std::ranges::count(m_window->GetBasicBar()->GetIds(), 5013u), 1);
}

// Alt and a drag move a button onto the other bar, onto the grid bar and
// off it, and the bed list, as a list, to the front of its bar; a restart
// keeps them. The menu bar sits on
// a bar of its own that full screen leaves out; the status bar shows the
// caps-lock pane, empty offscreen, "CAP" while the lock is on.
TEST_F(LayplanMainWindow, AltDragMovesButtonsAndTheMenuBarAndCapsPaneAreTheFrameworks) {
    CLookToolBar* basic = m_window->GetBasicBar();
    CLookToolBar* transform = m_window->GetTransformBar();
    QWidget* rotate = transform->widgetForAction(transform->actions().front());
    AltDrag(*basic->widgetForAction(m_window->FindAction(57603)), rotate->mapToGlobal(QPoint(1, rotate->height() / 2)));
    QApplication::processEvents();
    QComboBox* beds = basic->GetCombo(5016);
    ASSERT_NE(beds, nullptr);
    QWidget* first = basic->widgetForAction(basic->actions().front());
    AltDrag(*beds, first->mapToGlobal(QPoint(1, first->height() / 2)));
    QApplication::processEvents();
    const std::vector<unsigned> movedBasic{5016, 57600, 57601, 57643, 57644, 32830, 32831, 0, 5001, 5002, 5003, 0,
                                           5004, 5005, 5006, 5007, 5008, 5009, 5010, 5012, 32887, 0, 32852, 32853,
                                           5013};
    EXPECT_EQ(basic->GetIds(), movedBasic);
    EXPECT_EQ(transform->GetIds().front(), 57603u);
    EXPECT_EQ(basic->GetCombo(5016), beds);
    // Onto the grid bar and off it, like onto the others.
    CLookToolBar* grid = m_window->GetGridBar();
    QWidget* last = grid->widgetForAction(grid->actions().back());
    AltDrag(*transform->widgetForAction(transform->actions().front()),
            last->mapToGlobal(QPoint(last->width() - 1, last->height() / 2)));
    QWidget* lines = grid->widgetForAction(m_window->FindAction(4231));
    QWidget* turn = transform->widgetForAction(transform->actions().front());
    AltDrag(*lines, turn->mapToGlobal(QPoint(turn->width() - 1, turn->height() / 2)));
    const std::vector<unsigned> movedGrid{4235, 4232, 4233, 4234, 57603};
    EXPECT_EQ(grid->GetIds(), movedGrid);
    EXPECT_EQ(std::ranges::count(transform->GetIds(), 4231u), 1);

    KMenuBarHost* host = m_window->GetMenuBarHost();
    EXPECT_EQ(host->windowTitle(), QString::fromUtf8("主菜单"));
    EXPECT_TRUE(host->isMovable() && host->isFloatable());
    EXPECT_EQ(m_window->toolBarArea(host), Qt::TopToolBarArea);
    EXPECT_LT(host->geometry().bottom(), basic->geometry().top());
    m_window->SetFullScreen(true);
    EXPECT_TRUE(host->isHidden());
    m_window->SetFullScreen(false);
    EXPECT_FALSE(host->isHidden());

    EXPECT_EQ(LockPaneTexts(*m_window), "");
    ASSERT_NE(m_window->statusBar()->findChild<QLabel*>(QStringLiteral("59137")), nullptr);
    EXPECT_EQ(m_window->statusBar()->findChild<QLabel*>(QStringLiteral("59138")), nullptr);
    auto [source, state] = KScriptedLockState::Make();
    KLockIndicators::Find(*m_window)->SetSource(std::move(source));
    *state = KLockState{true, true, true};
    QTest::keyClick(m_window.get(), Qt::Key_CapsLock);
    EXPECT_EQ(LockPaneTexts(*m_window), "CAP");

    ASSERT_TRUE(m_window->close());
    Reopen();
    EXPECT_EQ(m_window->GetBasicBar()->GetIds(), movedBasic);
    EXPECT_EQ(m_window->GetGridBar()->GetIds(), movedGrid);
    EXPECT_EQ(m_window->GetTransformBar()->GetIds().front(), 4201u);
    EXPECT_NE(m_window->GetBasicBar()->GetCombo(5016), nullptr);
}

// At 1366 pixels wide the marking-mode list shows each mode's name whole,
// inside the basic toolbar.
TEST_F(LayplanMainWindow, ModeListShowsEveryModeWholeAt1366Pixels) {
    m_window->resize(1366, 768);
    QApplication::processEvents();
    CLookToolBar* bar = m_window->GetBasicBar();
    QComboBox* modes = bar->GetCombo(5013);
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(modes->isVisible());
    EXPECT_TRUE(bar->rect().contains(modes->geometry()));
    QStyleOptionComboBox option;
    option.initFrom(modes);
    option.editable = modes->isEditable();
    option.frame = modes->hasFrame();
    const QRect field =
        modes->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, modes);
    ASSERT_EQ(modes->count(), 4);
    for (int i = 0; i < modes->count(); ++i) {
        EXPECT_LE(modes->fontMetrics().horizontalAdvance(modes->itemText(i)), field.width())
            << modes->itemText(i).toStdString();
    }
}

// The lists of the basic and transform toolbars put on a user toolbar in
// the dialog show as lists there, with the items and the choice of the
// bar's own list; a choice there is the own list's, which the view reads.
// After a restart they are back.
TEST_F(LayplanMainWindow, ListCommandsShowAsListsOnAUserToolbar) {
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdCustomize));
    auto* dialog = m_window->findChild<KCustomizeDialog*>(QStringLiteral("32770"));
    ASSERT_NE(dialog, nullptr);
    KCustomizePresenter& presenter = dialog->GetPresenter();
    ASSERT_TRUE(presenter.NewBar(QString::fromUtf8("列表")));
    const unsigned ids[] = {5013, 5016, 32912, 32882};
    for (const unsigned id : ids) ASSERT_TRUE(presenter.AddButton(id)) << id;
    dialog->close();
    const auto items = [](const QComboBox& combo) {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
        return texts;
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "made" : "restarted");
        // Wide enough for the user toolbar's row.
        m_window->resize(1366, 768);
        QApplication::processEvents();
        QToolBar* user = m_window->GetToolBars().Find(32793);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(m_window->GetToolBars().GetButtons(32793), std::vector<unsigned>(std::begin(ids), std::end(ids)));
        for (const unsigned id : ids) {
            SCOPED_TRACE(id);
            auto* copy = user->findChild<QComboBox*>(QString::number(id));
            ASSERT_NE(copy, nullptr);
            EXPECT_TRUE(copy->isVisible());
            CLookToolBar* home = id == 5013 || id == 5016 ? m_window->GetBasicBar() : m_window->GetTransformBar();
            QComboBox* own = home->GetCombo(id);
            ASSERT_NE(own, nullptr);
            ASSERT_NE(own, copy);
            EXPECT_EQ(items(*copy), items(*own));
            EXPECT_EQ(copy->isEditable(), own->isEditable());
            const int last = own->count() - 1;
            own->setCurrentIndex(last);
            EXPECT_EQ(copy->currentIndex(), last);
            copy->setCurrentIndex(0);
            emit copy->activated(0);
            EXPECT_EQ(own->currentIndex(), 0);
        }
        if (run == 0) {
            ASSERT_TRUE(m_window->close());
            Reopen();
        }
    }
}

// The dialog offers the menus' commands: the recent files are none, even
// with a file in the list.
TEST_F(LayplanMainWindow, CustomisingLeavesTheRecentFilesOut) {
    OpenSample();
    ASSERT_FALSE(m_window->GetRecentFiles().isEmpty());
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdCustomize));
    auto* dialog = m_window->findChild<KCustomizeDialog*>(QStringLiteral("32770"));
    ASSERT_NE(dialog, nullptr);
    KCustomizeDriver::List(*dialog, "Categories")->setCurrentRow(0);
    EXPECT_EQ(KCustomizeDriver::Texts(*KCustomizeDriver::List(*dialog, "Commands")),
              QStringList({QString::fromUtf8("新建"), QString::fromUtf8("打开..."), QString::fromUtf8("保存"),
                           QString::fromUtf8("另存为..."), QString::fromUtf8("导入设计文件"),
                           QString::fromUtf8("更新设计文件"), QString::fromUtf8("导入DXF文件..."),
                           QString::fromUtf8("设置背景排料"), QString::fromUtf8("输出PLT文件"),
                           QString::fromUtf8("绘图机设置"), QString::fromUtf8("绘图输出"),
                           QString::fromUtf8("输出小排料图..."), QString::fromUtf8("输出BMP图像..."),
                           QString::fromUtf8("打印"), QString::fromUtf8("打印预览"), QString::fromUtf8("退出")}));
    for (const KToolBarSet::Category& category : dialog->GetPresenter().GetCategories()) {
        for (const unsigned id : category.ids) {
            EXPECT_FALSE(id >= CMainFrame::kCmdFirstRecent && id < CMainFrame::kCmdFirstRecent + 16)
                << category.name.toStdString() << " " << id;
        }
    }
    dialog->close();
}

namespace {
// The windows shown, in order.
class ShowOrder : public QObject {
public:
    std::vector<QObject*> shown;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) shown.push_back(watched);
        return false;
    }
};
}  // namespace

// Full screen and back (F12) keep the window's own native window, never
// mapped anew (a new map loses the window's state and puts the window over
// every window mapped before): the floating information pane stays its
// transient, shown and ticked.
TEST_F(LayplanMainWindow, InformationPaneStaysAboveThroughFullScreen) {
    CInfoBar* info = m_window->GetInfoBar();
    QApplication::processEvents();
    ASSERT_TRUE(info->isVisible());
    ASSERT_NE(info->windowHandle(), nullptr);
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full screen" : "back");
        ShowOrder order;
        QWindow* window = m_window->windowHandle();
        window->installEventFilter(&order);
        info->windowHandle()->installEventFilter(&order);
        // F12 both ways: in full screen no menu shows the command.
        QTest::keyClick(m_window.get(), Qt::Key_F12);
        QApplication::processEvents();
        window->removeEventFilter(&order);
        info->windowHandle()->removeEventFilter(&order);
        EXPECT_EQ(m_window->IsFullScreen(), full);
        ASSERT_EQ(m_window->windowHandle(), window);
        EXPECT_EQ(std::ranges::find(order.shown, window), order.shown.end()) << "mapped anew";
        EXPECT_TRUE(info->isVisible());
        EXPECT_TRUE(info->isFloating());
        EXPECT_EQ(info->windowHandle()->transientParent(), window);
        m_window->UpdateActions();
        EXPECT_TRUE(m_window->FindAction(CMainFrame::kInfoPane)->isChecked());
    }
}

// A key pressed into the keyboard page's field says which command holds it
// and moves to the picked command; a tool made on the tools page is a command
// that runs its program. Both hold in a new window.
TEST_F(LayplanMainWindow, KeyboardAndToolsPagesHoldAfterARestart) {
    using KCustomizeDriver::List;
    using KCustomizeDriver::Texts;
    const std::filesystem::path script = KArgvScript::Write(m_folder);
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdCustomize));
    auto* dialog = m_window->findChild<KCustomizeDialog*>(QStringLiteral("32770"));
    ASSERT_NE(dialog, nullptr);
    const auto pick = [](QListWidget* list, const char* text) {
        if (!list) return false;
        list->setCurrentRow(static_cast<int>(Texts(*list).indexOf(QString::fromUtf8(text))));
        return list->currentRow() >= 0;
    };
    ASSERT_TRUE(pick(List(*dialog, "KeyCategories"), "查看"));
    ASSERT_TRUE(pick(List(*dialog, "KeyCommands"), "网格工具"));
    auto* field = dialog->findChild<QKeySequenceEdit*>(QStringLiteral("NewKey"));
    field->setKeySequence(QKeySequence(Qt::Key_E));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("KeyHolder"))->text(), "已指定给: 导入设计文件");
    dialog->findChild<QPushButton*>(QStringLiteral("AssignKey"))->click();
    EXPECT_EQ(Texts(*List(*dialog, "CurrentKeys")), QStringList{"E"});

    dialog->findChild<QPushButton*>(QStringLiteral("NewTool"))->click();
    dialog->findChild<QLineEdit*>(QStringLiteral("ToolText"))->setText(QStringLiteral("参数"));
    dialog->findChild<QLineEdit*>(QStringLiteral("ToolCommand"))->setText(QString::fromStdString(script.string()));
    dialog->findChild<QLineEdit*>(QStringLiteral("ToolArguments"))->setText(QStringLiteral("\"1 2\" 3"));
    ASSERT_TRUE(KCustomizeDriver::AddToNewBar(*dialog, QStringLiteral("我的"), QStringLiteral("用户工具"),
                                              QStringLiteral("参数")));
    dialog->close();
    ASSERT_TRUE(m_window->close());

    Reopen();
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    ASSERT_TRUE(m_window->GetGridBar()->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_E);
    EXPECT_FALSE(m_window->GetGridBar()->isVisible());
    EXPECT_TRUE(m_window->FindAction(LayplanDoc::kCmdImport)->shortcuts().isEmpty());
    QAction* tool = m_window->FindAction(32806);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->text(), "参数");
    ASSERT_NE(m_window->GetToolBars().Find(32793), nullptr);
    EXPECT_EQ(m_window->GetToolBars().GetButtons(32793), std::vector<unsigned>{32806});
    ASSERT_TRUE(m_window->RunCommand(32806));
    EXPECT_EQ(KArgvScript::Wait(m_folder), QDir::currentPath().toStdString() + "\n[1 2]\n[3]\n");
}

namespace {
// Whether the splash's owner was on screen when the splash showed.
class SplashShowWatch : public QObject {
public:
    std::vector<bool> ownerShown;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("CSplashWnd")) {
            const QWidget* owner = static_cast<QWidget*>(watched)->parentWidget();
            ownerShown.push_back(owner && owner->windowHandle() && owner->windowHandle()->isVisible());
        }
        return false;
    }
};
}  // namespace

// A window manager keeps an owned window above its owner only when the
// owner was mapped first: the splash shows once the main window is, and
// only once through full screen and back.
TEST_F(LayplanMainWindow, SplashShowsAfterItsOwnerIsOnScreen) {
    SplashShowWatch watch;
    qApp->installEventFilter(&watch);
    CMainFrame::Options options;
    options.showSplash = true;
    Reopen(options);
    m_window->SetFullScreen(true);
    m_window->SetFullScreen(false);
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(watch.ownerShown, std::vector<bool>{true});
    ASSERT_NE(m_window->GetSplash(), nullptr);
    EXPECT_TRUE(m_window->GetSplash()->isVisible());
}

// Bars' and panes' places, sizes and visibility are kept at close and come
// back at the next start, the user toolbars' too.
TEST_F(LayplanMainWindow, LayoutComesBackAfterARestart) {
    m_window->GetToolBars().NewUserBar(QString::fromUtf8("常用"));
    QToolBar* user = m_window->GetToolBars().Find(32793);
    ASSERT_NE(user, nullptr);
    m_window->addToolBar(Qt::RightToolBarArea, user);
    m_window->addToolBar(Qt::LeftToolBarArea, m_window->GetGridBar());
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kTransformBar));
    m_window->addDockWidget(Qt::LeftDockWidgetArea, m_window->GetArrangeBar());
    m_window->resizeDocks({m_window->GetArrangeBar()}, {260}, Qt::Horizontal);
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kInfoPane));
    QApplication::processEvents();
    const int paneWidth = m_window->GetArrangeBar()->width();
    ASSERT_TRUE(m_window->close());

    // As at the program's start, the view's window takes the centre before
    // the first show.
    m_window.reset();
    m_window = std::make_unique<CMainFrame>(*m_document);
    m_window->setCentralWidget(new QWidget);
    m_window->resize(900, 600);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QApplication::processEvents();
    EXPECT_EQ(m_window->toolBarArea(m_window->GetGridBar()), Qt::LeftToolBarArea);
    ASSERT_NE(m_window->GetToolBars().Find(32793), nullptr);
    EXPECT_EQ(m_window->toolBarArea(m_window->GetToolBars().Find(32793)), Qt::RightToolBarArea);
    EXPECT_FALSE(m_window->GetTransformBar()->isVisible());
    EXPECT_TRUE(m_window->GetBasicBar()->isVisible());
    EXPECT_EQ(m_window->dockWidgetArea(m_window->GetArrangeBar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(m_window->GetArrangeBar()->width(), paneWidth);
    EXPECT_FALSE(m_window->GetInfoBar()->isVisible()) << "kept hidden after the window's show";
    m_window->UpdateActions();
    EXPECT_FALSE(m_window->FindAction(CMainFrame::kTransformBar)->isChecked());
    EXPECT_FALSE(m_window->FindAction(CMainFrame::kInfoPane)->isChecked());

    // Shown again, the pane floats as before and comes back shown.
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kInfoPane));
    ASSERT_TRUE(m_window->close());
    Reopen();
    QApplication::processEvents();
    EXPECT_TRUE(m_window->GetInfoBar()->isVisible());
    EXPECT_TRUE(m_window->GetInfoBar()->isFloating());
}

// A layout kept with the menu bar and the grid bar floating comes back into
// a window shown maximised: the floating bars and the information pane are
// the window's transients, mapped and raised after it, so they show above
// it; the pane is where it was left, over the bars too, only kept on the
// screen; and Alt with a menu's mnemonic opens the floating menu bar's menu.
TEST_F(LayplanMainWindow, FloatingBarsAndThePaneComeBackAboveTheMaximisedWindow) {
    const QRect screen = m_window->screen()->availableGeometry();
    struct Case {
        QPoint left;  // the pane's frame, left there
        QPoint back;
    };
    const Case cases[] = {
        {screen.topLeft() + QPoint(20, 10), screen.topLeft() + QPoint(20, 10)},
        {QPoint(screen.right() - 40, screen.top() + 30), QPoint(-1, screen.top() + 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.x());
        FloatToolBar(*m_window->GetMenuBarHost(), screen.topLeft() + QPoint(200, 300));
        FloatToolBar(*m_window->GetGridBar(), screen.topLeft() + QPoint(240, 360));
        CInfoBar* info = m_window->GetInfoBar();
        info->move(info->pos() + c.left - info->frameGeometry().topLeft());
        QApplication::processEvents();
        ASSERT_TRUE(m_window->close());

        m_window.reset();
        m_window = std::make_unique<CMainFrame>(*m_document);
        m_window->setCentralWidget(new QWidget);
        KStackingLog log;
        m_window->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        QApplication::processEvents();
        QApplication::processEvents();
        info = m_window->GetInfoBar();
        ASSERT_TRUE(m_window->GetMenuBarHost()->isFloating());
        ASSERT_TRUE(m_window->GetGridBar()->isFloating());
        EXPECT_EQ(KStackingLog::CountFloating(*m_window), 3);
        EXPECT_EQ(log.FloatingFaults(*m_window), std::vector<std::string>{});
        const QRect pane = info->frameGeometry();
        EXPECT_EQ(pane.top(), c.back.y());
        EXPECT_EQ(pane.left(), c.back.x() < 0 ? screen.right() + 1 - pane.width() : c.back.x());
        EXPECT_TRUE(screen.contains(pane));

        EXPECT_TRUE(AltKeyOpensMenu(*m_window, Qt::Key_F, *m_window->menuBar()->actions().front()->menu()));
    }
}

// The application title names the program in its message boxes and its
// settings file; the version stands in the window's title only. Settings
// an older version kept under the program's former name are taken over
// once, at the first start that finds no settings of the new name.
TEST_F(LayplanMainWindow, TitleCaptionsAndTheSettingsFile) {
    EXPECT_EQ(m_window->windowTitle(), QString::fromUtf8("Layplan - Corvane排料9.2"));
    m_window->SetCommandHandler(CMainFrame::kCmdPlot, [] { throw std::bad_alloc(); });
    EXPECT_TRUE(m_window->RunCommand(CMainFrame::kCmdPlot));
    EXPECT_EQ(m_prompt.Captions(), std::vector<std::string>{"Corvane排料"});

    const QString folder = QString::fromStdString((m_folder / "KPDLAYPLAN10").string());
    const QString current = folder + QString::fromUtf8("/Corvane排料.ini");
    const QString older = folder + QStringLiteral("/Layplan.ini");
    const QString recent = QString::fromStdString((m_folder / "old.kmd").string());
    ASSERT_TRUE(m_window->close());
    ASSERT_TRUE(QFileInfo::exists(current));
    ASSERT_TRUE(QFile::remove(current));
    {
        QSettings settings(older, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Recent File List/File1"), recent);
        settings.setValue(QStringLiteral("Toolbars/UserToolbars/size"), 1);
        settings.setValue(QStringLiteral("Toolbars/UserToolbars/1/Id"), 32793);
        settings.setValue(QStringLiteral("Toolbars/UserToolbars/1/Name"), QString::fromUtf8("旧的"));
    }
    Reopen();
    EXPECT_EQ(m_window->GetRecentFiles(), QStringList{recent});
    EXPECT_EQ(m_window->GetToolBars().GetBarTitle(32793), QString::fromUtf8("旧的"));
    EXPECT_TRUE(QFileInfo::exists(current));
    EXPECT_TRUE(QFileInfo::exists(older)) << "the older file stays as it was";
    // Once: what the older file holds later is not read again.
    ASSERT_TRUE(m_window->close());
    {
        QSettings settings(older, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/elsewhere.kmd"));
    }
    Reopen();
    EXPECT_EQ(m_window->GetRecentFiles(), QStringList{recent});
}

// "关于排料..." shows the program's icon, not the style's.
TEST_F(LayplanMainWindow, AboutShowsTheProgramsIcon) {
    KScriptedDialogRunner runner;
    QImage shown;
    QImage label;
    runner.Queue([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("关于排料"));
        auto* about = dynamic_cast<KAboutDialog*>(&dialog);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->GetTextLabel()->text(), QString::fromUtf8("Corvane排料2005"));
        QApplication::processEvents();
        label = about->GetIconLabel()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        dialog.accept();
    });
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdAbout));
    EXPECT_EQ(runner.Pending(), 0);
    ASSERT_FALSE(label.isNull());
    const QImage program = LayplanIcon::Program().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage standard = m_window->style()
                                ->standardIcon(QStyle::SP_ComputerIcon)
                                .pixmap(32, 32)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    // The picture somewhere in the label, drawn over the dialog's background.
    const auto holds = [&label](const QImage& picture) {
        for (int top = 0; top + picture.height() <= label.height(); ++top) {
            for (int left = 0; left + picture.width() <= label.width(); ++left) {
                bool same = true;
                for (int y = 0; y < picture.height() && same; ++y) {
                    for (int x = 0; x < picture.width() && same; ++x) {
                        const QRgb want = picture.pixel(x, y);
                        same = qAlpha(want) < 255 || want == label.pixel(left + x, top + y);
                    }
                }
                if (same) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(holds(program));
    EXPECT_FALSE(holds(standard));
}

// The switches of an embedded or automated start and "-nosplash" leave the
// start-up picture out; a plain start or one with a file shows it.
TEST_F(LayplanMainWindow, StartUpPictureFollowsTheCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        bool splash;
    };
    const Case cases[] = {{{}, true},
                          {{"a.kmd"}, true},
                          {{"/Embedding"}, false},
                          {{"-Automation"}, false},
                          {{"-nosplash", "a.kmd"}, false}};
    auto log = std::make_shared<SoundLog>();
    for (const Case& c : cases) {
        CMainFrame::Options options = LayplanShell::FrameOptions(KCommandLineInfo::Parse(c.arguments));
        options.sound = [log] { return std::make_unique<FakeSound>(log); };
        Reopen(options);
        QPointer<CSplashWnd> splash = m_window->GetSplash();
        EXPECT_EQ(!splash.isNull() && splash->isVisible(), c.splash)
            << (c.arguments.empty() ? std::string() : c.arguments[0]);
        if (splash) splash->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
