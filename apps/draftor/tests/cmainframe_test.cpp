#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWindow>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <typeinfo>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/check/kdatacheck.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/ui/kcommandguard.h"
#include "frame/testing/ktoollayer.h"
#include "frame/view/kscrollview.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/undo/draftorundomanage.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/cworkspacebar.h"
#include "apps/draftor/widgets/draftorstartfit.h"
#include "apps/draftor/widgets/draftoraboutdlg.h"
#include "apps/draftor/widgets/draftorbartable.h"
#include "apps/draftor/widgets/draftorpassworddialog.h"
#include "apps/draftor/widgets/draftoruiservice.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/ksource.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/kpatterngroup.h"
#include "drafttools/dialogs/ksizetablepresenter.h"
#include "drafttools/drafting/dtooldrawbox.h"
#include "drafttools/drafting/dtooldrawleftangled.h"
#include "drafttools/drafting/dtooldrawrightangled.h"
#include "drafttools/drafting/ktooldingchangcurve.h"
#include "drafttools/drafting/ktooldrawtext.h"
#include "drafttools/drafting/ktoolinsect.h"
#include "drafttools/drafting/ktoollvertpoint.h"
#include "drafttools/drafting/ktoolmvertpoint.h"
#include "drafttools/lines/ktoolpallelcurve.h"
#include "drafttools/measure/ktoolmeasuredata.h"
#include "drafttools/drafting/ktooldrawcurve.h"
#include "drafttools/view/ktoolframemove.h"
#include "drafttools/view/ktoolzoom.h"
#include "drafttools/points/ktooldividers.h"
#include "drafttools/points/ktoolprotractor.h"
#include "drafttools/points/ktoolvertpoint.h"
#include "core/model/tools/ktoolcommand.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/widgets/kcontrolid.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/kscreenimage.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

// The real main window under the offscreen platform, driven by command ids.
class DraftorMainWindow : public DraftorTestWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorTestWorld::SetUp();
        m_process->GetSystemSetting().AutoSaveTime = 5;
        OpenWindow();
    }
    void TearDown() override {
        CloseWindow();
        DraftorTestWorld::TearDown();
    }
    void OpenWindow() {
        m_view = std::make_unique<DraftorView>();
        m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
        m_window->resize(900, 600);
        m_window->show();
    }
    void CloseWindow() {
        m_window.reset();
        m_view.reset();
    }
    // What the view's window shows now, painted as the screen would be.
    QImage Shown() const { return m_window->GetViewWidget()->viewport()->grab().toImage(); }
    // Whether the image differs from the background (its corner pixel)
    // within radius pixels of the world point.
    bool InkNear(const QImage& image, double x, double y, int radius) const {
        const KPoint world(x, y);
        KDevicePoint device;
        m_view->ViewLPtoDP(&device, &world, 1);
        const QRgb background = image.pixel(0, 0);
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint at(device.x + dx, device.y + dy);
                if (image.valid(at) && image.pixel(at) != background) {
                    return true;
                }
            }
        }
        return false;
    }
    std::unique_ptr<DraftorView> m_view;
    std::unique_ptr<CMainFrame> m_window;
};

TEST_F(DraftorMainWindow, NewSaveCloseOpenGivesTheSameObjectsAndBytes) {
    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdNew));
    AddPointAndLine();
    const std::string drawn = Describe();
    KUndoManage::AddTail();

    m_ui.QueuePath(Path("coat.kpd").string());
    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdSave));  // no path yet: save as
    const std::string first = ReadFileBytes(Path("coat.kpd"));
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_window->windowTitle().toStdString(), "coat.kpd - Corvane打版9.2");

    // The window closes without a question, and a new window opens the file.
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(m_prompt.Questions().empty());
    CloseWindow();
    m_doc = std::make_unique<DraftorDoc>();
    m_doc->SetFrameHost(&m_frame);
    m_doc->OnNewDocument();
    OpenWindow();
    EXPECT_EQ(Describe(), "");
    const double lineMidX = (kLineX1 + kLineX2) / 2, lineMidY = (kLineY1 + kLineY2) / 2;
    EXPECT_FALSE(InkNear(Shown(), kPointX, kPointY, 3));
    EXPECT_FALSE(InkNear(Shown(), lineMidX, lineMidY, 1));
    m_ui.QueuePath(Path("coat.kpd").string());
    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdOpen));
    EXPECT_EQ(Describe(), drawn);
    // The opened drawing is fitted into the view and painted: the point, the
    // line, and background away from both.
    const QImage opened = Shown();
    EXPECT_TRUE(InkNear(opened, kPointX, kPointY, 3));
    EXPECT_TRUE(InkNear(opened, lineMidX, lineMidY, 1));
    EXPECT_TRUE(InkNear(opened, kLineX2, kLineY2, 1));
    EXPECT_FALSE(InkNear(opened, kLineX2, kLineY1, 3));
    EXPECT_EQ(m_window->GetRecentFiles().front().toStdString(), Path("coat.kpd").string());

    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdSave));
    EXPECT_EQ(ReadFileBytes(Path("coat.kpd")), first);
    EXPECT_TRUE(m_prompt.Messages().empty());

    QImage shot = m_window->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString((TestOutputDir() / "draftor_main_window.png").string())));
}

TEST_F(DraftorMainWindow, MenuToolbarShortcutsAndTimer) {
    QMenu* file = m_window->menuBar()->findChild<QMenu*>(QStringLiteral("文件"));
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (QAction* action : file->actions()) {
        if (!action->isSeparator() && action->isVisible()) {
            texts << action->text();
        }
    }
    EXPECT_EQ(texts, (QStringList{"新建", "打开文件...", "保存文件", "另存为...", "系统设置", "保存部件...",
                                  "插入部件...", "插入数字文件...", "插入款式图...", "输出排片...",
                                  "绘图机设置", "绘图输出", "输出PLT文件", "打印...", "打印预览",
                                  "打印设置...", "关闭"}));
    QToolBar* basic = m_window->findChild<QToolBar*>(QStringLiteral("32785"));
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->windowTitle(), QStringLiteral("基本工具"));
    QStringList ids;
    for (QAction* action : basic->actions()) {
        ids << action->objectName();
    }
    EXPECT_EQ(ids, (QStringList{"57600", "57601", "57603", "57643", "57644", "5199", "32973", "32879", "5020"}));
    EXPECT_EQ(m_window->FindAction(57603)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(m_window->FindAction(57643)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(m_window->GetAutoSaveInterval(), 5 * 60000);

    // Undo is enabled only with a snapshot.
    EXPECT_FALSE(m_window->RunCommand(DraftorDoc::kCmdUndo));
    KUndoManage::AddTail();
    EXPECT_TRUE(m_window->RunCommand(DraftorDoc::kCmdUndo));
    EXPECT_TRUE(m_window->RunCommand(DraftorDoc::kCmdRedo));
}

TEST_F(DraftorMainWindow, NoTimerWithoutAPositiveInterval) {
    CloseWindow();
    m_process->GetSystemSetting().AutoSaveTime = 0;
    OpenWindow();
    EXPECT_EQ(m_window->GetAutoSaveInterval(), 0);
}

TEST_F(DraftorMainWindow, NewAndCloseAskWhileModifiedAndRecentFilesAskForPasswords) {
    m_process->GetSystemSetting().PasswordProtect = 1;
    AddPointAndLine();
    m_ui.QueuePath(Path("locked.kpd").string());
    m_ui.QueuePassword("pw");
    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdSaveAs));

    AddPointAndLine();
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::Cancel);
    EXPECT_FALSE(m_window->close());
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::Cancel);
    m_window->RunCommand(DraftorDoc::kCmdNew);
    EXPECT_TRUE(m_doc->IsModified());
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::No);
    m_window->RunCommand(DraftorDoc::kCmdNew);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Describe(), "");

    // The recent-file entry and the command-line path ask for the password.
    const int asked = m_ui.passwordRequests;
    m_ui.QueuePassword("PW");
    m_window->RunCommand(CMainFrame::kCmdFirstRecent);
    EXPECT_EQ(m_ui.passwordRequests, asked + 1);
    EXPECT_EQ(Describe(), "");
    m_ui.QueuePassword("pw");
    EXPECT_TRUE(m_window->OpenFile(QString::fromStdString(Path("locked.kpd").string())));
    EXPECT_NE(Describe(), "");
}

TEST_F(DraftorMainWindow, RecentFilesHoldOneCanonicalEntryPerFile) {
    AddPointAndLine();
    m_ui.QueuePath(Path("coat.kpd").string());
    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdSaveAs));
    const QString canonical =
        QFileInfo(QString::fromStdString(Path("coat.kpd").string())).canonicalFilePath();
    std::filesystem::create_directories(Path("sub"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Path("sub").string())));
    // Named relative to the working folder, as a command line would.
    EXPECT_TRUE(m_window->OpenFile(QStringLiteral("../coat.kpd")));
    EXPECT_TRUE(m_window->OpenFile(QStringLiteral("./../sub/../coat.kpd")));
    EXPECT_EQ(m_window->GetRecentFiles(), QStringList{canonical});
    QDir::setCurrent(before);
    m_doc->OnNewDocument();
    m_window->RunCommand(CMainFrame::kCmdFirstRecent);
    EXPECT_NE(Describe(), "");
}

TEST(DraftorUiServiceFilter, PatternsMatchAnyCase) {
    EXPECT_EQ(DraftorUiService::AnyCaseFilter("纸样文件(*.KPD)|*.KPD|所有文件(*.*)|*.*||"),
              "纸样文件(*.KPD)|*.[kK][pP][dD]|所有文件(*.*)|*.*||");
}

TEST(DraftorPasswordEntry, AcceptsOneToSixGbkBytes) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"", false}, {"a", true}, {"abcdef", true}, {"abcdefg", false},
                 {"密码口", true}, {"密码口令", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(DraftorPasswordDialog::IsAcceptable(c.text), c.ok) << c.text;
    }
}

namespace {
// A rule whose only work is its values.
class ValueRule : public KSource {
public:
    explicit ValueRule(KObject* dest) : KSource(dest) {}
    long GetSourceID() const override { return 9001; }
    int IsValidate() const override { return 1; }
    int Create() override { return 1; }
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}
};
}  // namespace

TEST_F(DraftorMainWindow, SizeTableEditRecomputesAndMarksTheDocument) {
    KSizeGroup& group = m_process->GetSizeTable().GetSizeGroup();
    group.AddRow(KSizeRow("胸围"));
    group.AddRow(KSizeRow("腰围"));
    group.AddCol(KSizeCol("M"));
    group.SetData(0L, 0L, "96");
    group.SetCurrCol(group.GetAtCol(0));
    // A value of a rule in the data frame, recomputed with the rules.
    auto* quarter = new KData("L", kDataLength);
    quarter->SetData("胸围/4");
    KDocument::GetDataFrame()->AddData(quarter);
    auto* owner = new KPoint(0, 0);
    KDocument::GetDataFrame()->AddPoint(owner);
    auto* rule = new ValueRule(owner);
    rule->AddData(quarter);
    KDocument::GetDataFrame()->AddSource(rule);
    quarter->Computer();
    const double before = quarter->GetUserValue();
    m_doc->SetModifiedFlag(0);

    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        auto* grid = FindControl<QTableWidget>(&dialog, KSizeTablePresenter::kIdGrid);
        ASSERT_NE(grid, nullptr);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 2)).center());
        auto* editor = FindControl<QLineEdit>(&dialog, KSizeTablePresenter::kIdEdit);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("100"));
        QTest::mouseClick(FindControl<QPushButton>(&dialog, 1), Qt::LeftButton);
    });
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdSizeTable));
    EXPECT_EQ(runner.Titles(), std::vector<std::string>{"尺寸表"});
    EXPECT_EQ(group.GetData(0L, 0L), "100");
    EXPECT_DOUBLE_EQ(quarter->GetUserValue(), before * 100 / 96);
    EXPECT_TRUE(m_doc->IsModified());
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::Cancel);
    EXPECT_FALSE(m_window->close());
    EXPECT_EQ(m_prompt.Questions().size(), 1u);

    // Escape after an edit still marks the document.
    m_doc->SetModifiedFlag(0);
    runner.Queue([](QDialog& dialog) {
        FindControl<QAbstractButton>(&dialog, KSizeTablePresenter::kIdAddRow)->click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdSizeTable));
    EXPECT_EQ(group.GetRowCount(), 3);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(DraftorMainWindow, MeasureTableOpensFromItsCommand) {
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        EXPECT_NE(FindControl<QTableWidget>(&dialog, 4054), nullptr);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdMeasureTable));
    ASSERT_EQ(runner.Titles().size(), 1u);
    EXPECT_EQ(runner.Titles()[0].rfind("测量表         长度单位:", 0), 0u) << runner.Titles()[0];
    EXPECT_EQ(runner.Pending(), 0);
}

// The drawing tools' toolbar offers every registered tool; its button makes
// the tool current and shows as checked.
TEST_F(DraftorMainWindow, DrawingToolButtonsMakeTheirToolsCurrent) {
    QToolBar* tools = m_window->findChild<QToolBar*>(QStringLiteral("32781"));
    ASSERT_NE(tools, nullptr);
    const struct {
        unsigned id;
        const char* text;
        bool (*made)(KTool*);
    } buttons[] = {
        {KToolDrawCurve::kCommandId, "画笔",
         [](KTool* t) { return dynamic_cast<KToolDrawCurve*>(t) != nullptr; }},
        {DToolDrawBox::kCommandId, "矩形框",
         [](KTool* t) { return dynamic_cast<DToolDrawBox*>(t) != nullptr; }},
        {DToolDrawRightAngled::kCommandId, "右手尺", [](KTool* t) { return typeid(*t) == typeid(DToolDrawRightAngled); }},
        {DToolDrawLeftAngled::kCommandId, "左手尺", [](KTool* t) { return typeid(*t) == typeid(DToolDrawLeftAngled); }},
        {KToolDrawText::kCommandId, "文字", [](KTool* t) { return dynamic_cast<KToolDrawText*>(t) != nullptr; }},
        {KToolInsect::kCommandId, "交叉尺", [](KTool* t) { return dynamic_cast<KToolInsect*>(t) != nullptr; }},
        {KToolMVertPoint::kCommandId, "组合尺", [](KTool* t) { return dynamic_cast<KToolMVertPoint*>(t) != nullptr; }},
        {KToolPallelCurve::kCommandId, "平行曲线", [](KTool* t) { return dynamic_cast<KToolPallelCurve*>(t) != nullptr; }},
        {KToolMeasureData::kCommandId, "测量数据",
         [](KTool* t) { return dynamic_cast<KToolMeasureData*>(t) != nullptr; }},
    };
    for (const auto& button : buttons) {
        QAction* action = m_window->FindAction(button.id);
        ASSERT_NE(action, nullptr) << button.id;
        EXPECT_TRUE(tools->actions().contains(action));
        EXPECT_EQ(action->text(), QString::fromUtf8(button.text));
        EXPECT_TRUE(action->isCheckable());
        action->trigger();
        EXPECT_TRUE(button.made(m_view->GetToolCommands().GetCurrTool())) << button.id;
        EXPECT_TRUE(action->isChecked());
        EXPECT_TRUE(m_view->IsToolChecked(button.id));
    }
}

// Tools without a button: their commands make them current.
TEST_F(DraftorMainWindow, CommandsWithoutButtonsMakeTheirToolsCurrent) {
    const struct {
        unsigned id;
        const char* text;
        bool (*made)(KTool*);
    } commands[] = {
        {KToolDingchangCurve::kCommandId, "定长曲线", [](KTool* t) { return dynamic_cast<KToolDingchangCurve*>(t) != nullptr; }},
        {KToolLVertPoint::kCommandId, "垂直定长", [](KTool* t) { return dynamic_cast<KToolLVertPoint*>(t) != nullptr; }},
    };
    for (const auto& command : commands) {
        QAction* action = m_window->FindAction(command.id);
        ASSERT_NE(action, nullptr) << command.id;
        EXPECT_EQ(action->text(), QString::fromUtf8(command.text));
        action->trigger();
        EXPECT_TRUE(command.made(m_view->GetToolCommands().GetCurrTool())) << command.id;
    }
}

// Running out of memory in a command ends the command, not the program: the
// data check says so and leaves the document as it was.
TEST_F(DraftorMainWindow, ACommandOutOfMemorySaysSoAndChangesNothing) {
    for (int i = 0; i < 10; ++i) AddPointAndLine();
    const std::string before = LayerBytes();
    const size_t checking = CountAllocations([&] { KDataCheck::Report(m_doc->GetLayer()); });
    ASSERT_GT(checking, 0u);
    QAction* check = m_window->FindAction(CMainFrame::kCmdCheckErrors);
    ASSERT_NE(check, nullptr);
    SweepAllocationFailures(
        checking, 20,
        [&] {
            check->trigger();
            return m_prompt.Messages();
        },
        [&](const std::vector<std::string>& messages) {
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.back(), KCommandGuard::kOutOfMemory);
            EXPECT_EQ(m_prompt.Captions().back(), DraftorTitles::kAppTitle);
            EXPECT_EQ(LayerBytes(), before);
        });
}

// The view tools: two frame-move instances and the box zoom.
TEST_F(DraftorMainWindow, ViewToolCommandsMakeTheirToolsCurrent) {
    KTool* moves[2] = {};
    const unsigned ids[] = {KToolFrameMove::kCommandId, KToolFrameMove::kViewCommandId,
                            KToolZoom::kCommandId};
    for (const unsigned id : ids) {
        ASSERT_TRUE(m_window->RunCommand(id)) << id;
        KTool* current = m_view->GetToolCommands().GetCurrTool();
        if (id == KToolZoom::kCommandId) {
            EXPECT_NE(dynamic_cast<KToolZoom*>(current), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<KToolFrameMove*>(current), nullptr) << id;
            moves[id == KToolFrameMove::kCommandId ? 0 : 1] = current;
        }
        m_window->UpdateActions();
        EXPECT_TRUE(m_window->FindAction(id)->isChecked()) << id;
    }
    EXPECT_NE(moves[0], moves[1]);
}

TEST_F(DraftorMainWindow, SelectToolClickDeleteKeyAndClosingAsks) {
    QAction* select = m_window->FindAction(DraftorView::kStartTool);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->text(), QStringLiteral("选择"));
    EXPECT_TRUE(select->isChecked());
    QToolBar* tools = m_window->findChild<QToolBar*>(QStringLiteral("32781"));
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->actions().contains(m_window->FindAction(DraftorBarTable::kDelete)));
    EXPECT_EQ(m_window->FindAction(DraftorBarTable::kSelectAll)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(select->shortcut(), QKeySequence(QStringLiteral("F")));

    // A point with a rule and a curve built on it.
    auto* point = new KPoint(kPointX, kPointY);
    Frame().AddPoint(point);
    Frame().AddSource(new KBParamPointSource(point));
    auto* other = new KPoint(kLineX2, kLineY2);
    Frame().AddPoint(other);
    Frame().AddSource(new KBParamPointSource(other));
    auto* curve = new KPolyline();
    Frame().AddPolyline(curve);
    auto* rule = new KCurveSource(curve);
    rule->Add(point, 0);
    rule->Add(other, 0);
    rule->Create();
    Frame().AddSource(rule);
    const int points = Frame().GetPointCount();
    m_doc->SetModifiedFlag(0);

    QWidget* viewport = m_window->GetViewWidget()->viewport();
    const KPoint world(kPointX, kPointY);
    KDevicePoint device;
    m_view->ViewLPtoDP(&device, &world, 1);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(device.x, device.y));
    ASSERT_EQ(KDocument::GetSelObjectCount(), 1);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    viewport->setFocus();
    ASSERT_TRUE(viewport->hasFocus() || m_window->GetViewWidget()->hasFocus());
    m_prompt.QueueAnswer(true);
    QTest::keyClick(viewport, Qt::Key_Delete);
    EXPECT_EQ(Frame().GetPointCount(), points - 1);
    EXPECT_EQ(Frame().GetPolylineCount(), 0);
    EXPECT_TRUE(m_doc->IsModified());
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::Cancel);
    EXPECT_FALSE(m_window->close());
    const auto& questions = m_prompt.Questions();
    ASSERT_GE(questions.size(), 2u);
    EXPECT_EQ(questions[questions.size() - 2], "是否删除选择对象?");

    // Ctrl+A selects the points left.
    QTest::keyClick(viewport, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(KDocument::GetSelObjectCount(), points - 1);
    m_doc->SetModifiedFlag(0);
}

// The sample the README offers a new user: made here by the same code that
// builds the tools' test drawing (points, lines, a curve, two pieces with seam
// allowance), where a drawing made in a fresh view lies. Its pieces are
// fabric ("面料"), graded by points over the default size table shipped
// beside the program and stored graded by "放码全部" (the key M), so that
// the output layout plots them and the marker program imports them. The
// checked-in file must hold exactly these bytes, and Draftor opens it fitted
// and painted.
TEST_F(DraftorMainWindow, SampleFileIsTheDrawingAndOpensFitted) {
    const char* source = std::getenv("VZ_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ctest gives the tests the source folder";
    const std::filesystem::path sample = std::filesystem::path(source) / "samples" / "sample.kpd";
    constexpr double kX0 = 7691, kY0 = 6403;  // the drawing's middle near (8191, 6553)

    KFile sizes;
    ASSERT_TRUE(sizes.Open(std::filesystem::path(VZ_DRAFTOR_BUILD_DIR) / "DraftorData" / "SizeTable.siz"));
    ASSERT_TRUE(m_process->GetSizeTable().Load(&sizes));
    const KToolLayer built = KToolLayer::Build(*m_doc->GetLayer(), kX0, kY0);
    KLayer& layer = *m_doc->GetLayer();
    KPatternGroup* fabric = nullptr;
    for (int i = 0; i < layer.GetPatternGroupCount(); ++i) {
        if (layer.GetAtPatternGroup(i)->GetName() == "面料") fabric = layer.GetAtPatternGroup(i);
    }
    ASSERT_NE(fabric, nullptr);
    // By points in the table's unit (cm), from the sample size M: the
    // rectangle's right corners move 10 mm right a size; the curved piece's
    // right end too, and its curve's middle 5 mm right and down.
    struct Move {
        int point;
        double dx, dy;
    };
    const struct {
        KPattern* piece;
        std::vector<Move> moves;
    } grading[] = {{built.rectangle, {{1, 1, 0}, {2, 1, 0}}}, {built.curved, {{1, 1, 0}, {2, 0.5, 0.5}}}};
    for (const auto& g : grading) {
        fabric->AddPattern(g.piece);
        g.piece->GetMarkData().SetMarkMethod(1);
        g.piece->GetMarkData().SetBasePoint(g.piece->GetAtPoint(0));
        for (const Move& move : g.moves) {
            KToolLayer::Grade(*g.piece, g.piece->GetAtPoint(move.point), move.dx, move.dy);
        }
    }
    // The key M, as a user grades everything: the window must be active.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    m_window->GetViewWidget()->setFocus();
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_M);  // "放码全部"
    for (const auto& g : grading) {
        const KMarkData& marks = g.piece->GetMarkData();
        ASSERT_EQ(marks.GetMarkEndingCount(), 4) << g.piece->GetName();
        std::vector<double> widths;
        for (int k = 0; k < 4; ++k) {
            const KPolygon& outline = marks.GetAtMarkEnding(k)->GetCleanOutline();
            ASSERT_FALSE(outline.m_x.empty());
            const auto [left, right] = std::minmax_element(outline.m_x.begin(), outline.m_x.end());
            widths.push_back(*right - *left);
        }
        EXPECT_NEAR(widths[1], 200, 0.01) << g.piece->GetName();
        for (int k = 1; k < 4; ++k) EXPECT_NEAR(widths[k] - widths[k - 1], 10, 0.01) << g.piece->GetName();
    }
    m_doc->SetModifiedFlag(1);
    const std::string made = SaveAs("sample.kpd");
    ASSERT_FALSE(made.empty());
    const std::filesystem::path fresh = TestOutputDir() / "sample.kpd";
    WriteBytes(fresh, made);
    EXPECT_TRUE(ReadFileBytes(sample) == made) << "the sample drifted: check " << fresh.string()
                                           << " and copy it over " << sample.string();

    ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdNew));
    ASSERT_TRUE(m_window->OpenFile(QString::fromStdString(sample.string())));
    const QImage shown = Shown();
    // The design frame's drawing shows; the pieces are the piece views'.
    EXPECT_TRUE(InkNear(shown, kX0 + 100, kY0 + 100, 2));  // point A
    EXPECT_TRUE(InkNear(shown, kX0 + 300, kY0 + 260, 2));  // point C, the end of BC
    EXPECT_TRUE(InkNear(shown, kX0 + 200, kY0 + 40, 2));   // the curve's top
    EXPECT_FALSE(InkNear(shown, kX0 + 200, kY0 + 200, 3));  // empty paper between
    EXPECT_TRUE(m_window->grab().toImage().save(
        QString::fromStdString((TestOutputDir() / "draftor_sample.png").string())));
}

namespace {
// The rule of the frame with that id; null without one.
KSource* RuleOf(KFrame& frame, int id) {
    for (int i = 0; i < frame.GetSourceCount(); ++i) {
        if (KSource* rule = frame.GetAtSource(i); rule && static_cast<int>(rule->GetSourceID()) == id) {
            return rule;
        }
    }
    return nullptr;
}
}  // namespace

// What a tool builds shows at once: after the event loop ran, the window's
// backing store holds it, with no other repaint asked for. The pen's first
// point starts a drawing; the box is the tool's whole build.
TEST_F(DraftorMainWindow, WhatAToolBuildsIsOnScreenAtOnce) {
    struct Click {
        double x, y;
    };
    const struct {
        const char* what;
        unsigned tool;
        std::vector<Click> clicks;
        std::vector<Click> ink;
    } cases[] = {
        {"the pen's start point", KToolDrawCurve::kCommandId, {{kPointX, kPointY}}, {{kPointX, kPointY}}},
        {"a box",
         DToolDrawBox::kCommandId,
         {{kPointX, kPointY}, {kPointX + 100, kPointY + 80}},
         {{kPointX + 100, kPointY + 40}, {kPointX + 50, kPointY + 80}}},
    };
    QWidget* viewport = m_window->GetViewWidget()->viewport();
    const auto device = [this](const Click& at) {
        const KPoint world(at.x, at.y);
        KDevicePoint point;
        m_view->ViewLPtoDP(&point, &world, 1);
        return QPoint(point.x, point.y);
    };
    for (const auto& c : cases) {
        m_doc->SetModifiedFlag(0);
        ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdNew)) << c.what;
        ASSERT_TRUE(m_window->RunCommand(c.tool)) << c.what;
        for (const Click& at : c.ink) {
            EXPECT_FALSE(InkNear(ScreenImage(*viewport), at.x, at.y, 2)) << c.what;
        }
        if (c.clicks.size() > 1) {
            m_ui.QueueEdit([](KData*, KData*) { return 1; });  // the box's lengths as drawn
        }
        for (const Click& at : c.clicks) {
            QTest::mouseMove(viewport, device(at));
            QTest::mouseClick(viewport, Qt::LeftButton, {}, device(at));
        }
        const QImage screen = ScreenImage(*viewport);
        for (const Click& at : c.ink) {
            EXPECT_TRUE(InkNear(screen, at.x, at.y, 2)) << c.what << " at " << at.x << ", " << at.y;
        }
    }
}

// A piece made current from the tree leaves the view in a piece view; a new
// document, or a file opened on its design frame, shows that frame as a fresh
// start does: a box drawn there is on screen where it was clicked.
TEST_F(DraftorMainWindow, AfterAPieceWasCurrentNewAndOpenShowWhatIsDrawn) {
    const char* source = std::getenv("VZ_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ctest gives the tests the source folder";
    const QString sample =
        QString::fromStdString((std::filesystem::path(source) / "samples" / "sample.kpd").string());
    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    ASSERT_NE(pane, nullptr);
    QTreeWidget& tree = *pane->GetTree();
    QWidget* viewport = m_window->GetViewWidget()->viewport();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    const auto device = [this](const KPoint& world) {
        KDevicePoint point;
        m_view->ViewLPtoDP(&point, &world, 1);
        return QPoint(point.x, point.y);
    };
    const struct {
        const char* what;
        std::function<void()> replace;
    } cases[] = {
        {"new by Ctrl+N",
         [&] {
             viewport->setFocus();
             QTest::keyClick(viewport, Qt::Key_N, Qt::ControlModifier);
         }},
        {"open", [&] { EXPECT_TRUE(m_window->OpenFile(sample)); }},
    };
    for (const auto& c : cases) {
        m_doc->SetModifiedFlag(0);
        ASSERT_TRUE(m_window->OpenFile(sample)) << c.what;
        const QList<QTreeWidgetItem*> nodes = tree.findItems(QString(), Qt::MatchContains | Qt::MatchRecursive);
        const auto piece = std::ranges::find_if(
            nodes, [&](QTreeWidgetItem* node) { return pane->GetNodeKind(node) == CWorkSpaceBar::kPiece; });
        ASSERT_NE(piece, nodes.end()) << c.what;
        tree.scrollToItem(*piece);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(*piece).center());
        ASSERT_EQ(KDocument::GetCurrFrame(), pane->GetNodeTarget(*piece)) << c.what;

        c.replace();
        ASSERT_EQ(KDocument::GetCurrFrame()->GetFrameID(), 0) << c.what;
        ASSERT_TRUE(m_window->RunCommand(DToolDrawBox::kCommandId)) << c.what;
        // Corners at a third and at three fifths of the window, in millimetres.
        KPoint from, to;
        const KDevicePoint near{viewport->width() / 3, viewport->height() / 3};
        const KDevicePoint far{viewport->width() * 3 / 5, viewport->height() * 3 / 5};
        m_view->ViewDPtoLP(&near, &from, 1);
        m_view->ViewDPtoLP(&far, &to, 1);
        const KPoint sides[] = {{to.x, (from.y + to.y) / 2}, {(from.x + to.x) / 2, to.y}};
        for (const KPoint& side : sides) {
            EXPECT_FALSE(InkNear(ScreenImage(*viewport), side.x, side.y, 2)) << c.what;
        }
        m_ui.QueueEdit([](KData*, KData*) { return 1; });  // the box's lengths as drawn
        // Shift starts the box anywhere, on an opened drawing too.
        QTest::mouseMove(viewport, device(from));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, device(from));
        QTest::mouseMove(viewport, device(to));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, device(to));
        const QImage screen = ScreenImage(*viewport);
        for (const KPoint& side : sides) {
            EXPECT_TRUE(InkNear(screen, side.x, side.y, 2)) << c.what << " at " << side.x << ", " << side.y;
        }
    }
}

// A formula typed into the property list recomputes the drawing: the box's
// side follows, the screen shows it, one undo step, the document modified.
TEST_F(DraftorMainWindow, AFormulaInThePropertyListRecomputesTheDrawing) {
    OneSizeRow("臀围", "92");  // centimetres, the length unit
    QWidget* viewport = m_window->GetViewWidget()->viewport();
    ASSERT_TRUE(m_window->RunCommand(DToolDrawBox::kCommandId));
    const auto click = [&](double x, double y) {
        const KPoint world(x, y);
        KDevicePoint point;
        m_view->ViewLPtoDP(&point, &world, 1);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(point.x, point.y));
    };
    m_ui.QueueEdit([](KData* width, KData* height) {
        width->InitValue(250, 1);
        height->InitValue(height->GetValue() > 0 ? 150 : -150, 1);
        return 1;
    });
    click(kPointX, kPointY);
    click(kPointX + 100, kPointY + 80);
    KSource* start = RuleOf(Frame(), 1002);
    KSource* side = RuleOf(Frame(), 19);
    KSource* opposite = RuleOf(Frame(), 17);
    ASSERT_TRUE(start && side && opposite);
    auto* origin = KPoint::Cast(start->GetAtDest(0));
    auto* corner = KPoint::Cast(side->GetAtDest(0));
    auto* far = KPoint::Cast(opposite->GetAtDest(0));
    ASSERT_DOUBLE_EQ(corner->x - origin->x, 250);

    // The corner selected: the pane lists its rule's lengths.
    auto* pane = dynamic_cast<CWorkSpaceBar*>(m_window->FindPane(32774));
    ASSERT_NE(pane, nullptr);
    KDocument::SetSelObject(corner);
    m_window->PassCommandToPanes(KCommand(KCommandEnum::SelectionChanged, nullptr));
    QTreeWidget& list = *pane->GetPropertyList();
    QTreeWidgetItem* width = nullptr;
    for (int g = 0; g < list.topLevelItemCount(); ++g) {
        for (int i = 0; i < list.topLevelItem(g)->childCount(); ++i) {
            if (list.topLevelItem(g)->child(i)->text(0) == QStringLiteral("横向长度")) {
                width = list.topLevelItem(g)->child(i);
            }
        }
    }
    ASSERT_NE(width, nullptr);
    auto* undo = dynamic_cast<DraftorUndoManage*>(KGlobalData::GetUndoManage());
    // As a file just opened: nothing to undo, and the undo button says so.
    KUndoManage::RemoveAll();
    m_window->UpdateActions();
    QAction* undoAction = m_window->FindAction(DraftorDoc::kCmdUndo);
    ASSERT_NE(undoAction, nullptr);
    ASSERT_FALSE(undoAction->isEnabled());
    const int steps = undo->GetUndoCount();
    m_doc->SetModifiedFlag(0);
    const QImage before = ScreenImage(*viewport);
    width->setText(1, QStringLiteral("臀围/4+3"));

    EXPECT_DOUBLE_EQ(corner->x - origin->x, 260);  // 26 cm
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    EXPECT_TRUE(undoAction->isEnabled()) << "the undo button stays grey after the edit";
    EXPECT_TRUE(m_doc->IsModified());
    const QImage after = ScreenImage(*viewport);
    EXPECT_NE(after, before);
    const double middle = (corner->y + far->y) / 2;
    EXPECT_TRUE(InkNear(after, origin->x + 260, middle, 2));
    EXPECT_FALSE(InkNear(after, origin->x + 250, middle, 2));
}

// The rubber band of every drafting tool, on the screen: it shows while the
// mouse moves, and is gone once the tool is done or cancelled. A cancel
// leaves the screen exactly as it was; after a build the screen is what a
// full repaint draws, and no band follows the mouse.
TEST_F(DraftorMainWindow, EveryDraftingToolsRubberBandShowsAndGoes) {
    enum class Act { Click, Move, Press, Release, RightClick };
    struct Step {
        Act act;
        double x, y;
    };
    constexpr double kBandX = 8420, kBandY = 6620;  // empty paper, where each band reaches
    // A line with its rule, as the parallel tool needs, clear of the band.
    constexpr double kRuledX = 8550, kRuledY1 = 6650, kRuledY2 = 6850;
    const Step fromPoint = {Act::Click, kPointX, kPointY};
    const Step toBand = {Act::Move, kBandX, kBandY};
    const Step cancel = {Act::RightClick, kBandX, kBandY};
    const Step buildAt = {Act::Click, kPointX + 100, kPointY + 100};
    const struct {
        const char* what;
        unsigned tool;
        std::vector<Step> band;  // the last step moves the mouse to the band's place
        std::vector<Step> end;
        bool cancelled;  // else built: a value window answered as drawn
    } cases[] = {
        {"矩形框 cancelled", DToolDrawBox::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"矩形框 built", DToolDrawBox::kCommandId, {fromPoint, toBand}, {buildAt}, false},
        {"右手尺 cancelled", DToolDrawRightAngled::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"右手尺 built", DToolDrawRightAngled::kCommandId, {fromPoint, toBand}, {buildAt}, false},
        {"左手尺 cancelled", DToolDrawLeftAngled::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"左手尺 built", DToolDrawLeftAngled::kCommandId, {fromPoint, toBand}, {buildAt}, false},
        {"画笔 cancelled", KToolDrawCurve::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"画笔 curve cancelled",
         KToolDrawCurve::kCommandId,
         {fromPoint, {Act::Click, kPointX + 60, kPointY - 60}, toBand},
         {cancel, cancel},
         true},
        {"三角板", KToolVertPoint::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"组合尺", KToolMVertPoint::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"垂直定长", KToolLVertPoint::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"圆规", KToolDividers::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"量角器", KToolProtractor::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"交叉尺", KToolInsect::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"测量数据", KToolMeasureData::kCommandId, {fromPoint, toBand}, {cancel}, true},
        {"平行曲线", KToolPallelCurve::kCommandId, {{Act::Click, kRuledX, (kRuledY1 + kRuledY2) / 2}, toBand}, {cancel}, true},
        // A frame for a new text, dragged; no text typed, so nothing is added.
        {"文字",
         KToolDrawText::kCommandId,
         {{Act::Press, kBandX + 80, kBandY + 80}, toBand},
         {{Act::Release, kBandX, kBandY}},
         true},
        // The selection box: click, move, click; nothing lies inside it.
        {"选择 box", DraftorView::kStartTool, {{Act::Click, kBandX + 80, kBandY + 80}, toBand},
         {{Act::Click, kBandX + 40, kBandY + 40}}, true},
        {"选择 cancelled", DraftorView::kStartTool, {{Act::Click, kBandX + 80, kBandY + 80}, toBand},
         {cancel}, true},
    };
    QWidget* viewport = m_window->GetViewWidget()->viewport();
    const auto device = [this](const Step& at) {
        const KPoint world(at.x, at.y);
        KDevicePoint point;
        m_view->ViewLPtoDP(&point, &world, 1);
        return QPoint(point.x, point.y);
    };
    const auto run = [&](const Step& step) {
        switch (step.act) {
        case Act::Click:
            QTest::mouseMove(viewport, device(step));
            QTest::mouseClick(viewport, Qt::LeftButton, {}, device(step));
            break;
        case Act::Move: QTest::mouseMove(viewport, device(step)); break;
        case Act::Press: QTest::mousePress(viewport, Qt::LeftButton, {}, device(step)); break;
        case Act::Release: QTest::mouseRelease(viewport, Qt::LeftButton, {}, device(step)); break;
        case Act::RightClick: QTest::mouseClick(viewport, Qt::RightButton, {}, device(step)); break;
        }
    };
    for (const auto& c : cases) {
        m_doc->SetModifiedFlag(0);
        ASSERT_TRUE(m_window->RunCommand(DraftorDoc::kCmdNew)) << c.what;
        AddPointAndLine();
        auto* head = new KPoint(kRuledX, kRuledY1);  // the frame owns them
        auto* tail = new KPoint(kRuledX, kRuledY2);
        auto* ruled = new KLine(kRuledX, kRuledY1, kRuledX, kRuledY2);
        Frame().AddPoint(head);
        Frame().AddPoint(tail);
        Frame().AddLine(ruled);
        Frame().AddSource(new KLineSource(ruled, head, tail));
        m_doc->SetModifiedFlag(0);
        m_view->EraseBkgnd();
        ASSERT_TRUE(m_window->RunCommand(c.tool)) << c.what;
        const QImage before = ScreenImage(*viewport);
        ASSERT_FALSE(InkNear(before, kBandX, kBandY, 3)) << c.what;
        for (const Step& step : c.band) {
            run(step);
        }
        const QImage during = ScreenImage(*viewport);
        EXPECT_NE(during, before) << c.what << ": no band while the mouse moves";
        if (!c.cancelled) {
            m_ui.QueueEdit([](KData*, KData*) { return 1; });
        }
        for (const Step& step : c.end) {
            run(step);
        }
        const QImage after = ScreenImage(*viewport);
        if (c.cancelled) {
            EXPECT_EQ(after, before) << c.what << ": the band stays after the tool ended";
        } else {
            // The screen holds what a full repaint draws, and the idle tool
            // draws no band where the mouse goes next.
            EXPECT_NE(after, before) << c.what << ": nothing built shows";
            EXPECT_EQ(after.convertToFormat(QImage::Format_RGB32),
                      Shown().convertToFormat(QImage::Format_RGB32))
                << c.what << ": the screen keeps a band the drawing has not";
            run(toBand);
            EXPECT_FALSE(InkNear(ScreenImage(*viewport), kBandX, kBandY, 3))
                << c.what << ": a band follows the mouse after the build";
        }
        KDocument::RemoveAllSelObject();
    }
    m_doc->SetModifiedFlag(0);
}

// The size headers: a double click, sent through the dialog's window as the
// platform sends it, makes a size current and marks its column; a single
// click opens the header's editor once the double-click time has passed.
TEST_F(DraftorMainWindow, ADoubleClickOnASizeHeaderMakesItCurrent) {
    KSizeGroup& group = OneSizeRow("臀围", "920");
    group.AddCol(KSizeCol("L"));
    KScriptedDialogRunner runner;
    runner.Queue([&group](QDialog& dialog) {
        auto* grid = FindControl<QTableWidget>(&dialog, KSizeTablePresenter::kIdGrid);
        ASSERT_NE(grid, nullptr);
        QWindow* window = dialog.windowHandle();
        ASSERT_NE(window, nullptr);
        const auto at = [&](int row, int col) {
            const QPoint cell = grid->visualRect(grid->model()->index(row, col)).center();
            return window->mapFromGlobal(grid->viewport()->mapToGlobal(cell));
        };
        QTest::mouseDClick(window, Qt::LeftButton, {}, at(0, 3));  // press, release, press, release
        EXPECT_EQ(group.GetCurrColIndex(), 1);
        EXPECT_EQ(grid->item(0, 3)->background().color(), QColor(120, 210, 180));
        EXPECT_NE(grid->item(0, 2)->background().color(), QColor(120, 210, 180));

        auto* editor = FindControl<QLineEdit>(&dialog, KSizeTablePresenter::kIdEdit);
        QTest::mouseClick(window, Qt::LeftButton, {}, at(0, 2));
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->isVisible() && editor->text() == "M"; }));
        EXPECT_EQ(editor->geometry(), grid->visualRect(grid->model()->index(0, 2)));
        EXPECT_EQ(group.GetCurrColIndex(), 1);
        QTest::mouseClick(FindControl<QPushButton>(&dialog, 1), Qt::LeftButton);
    });
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdSizeTable));
    EXPECT_EQ(runner.Pending(), 0);
    EXPECT_EQ(group.GetCurrColIndex(), 1);
}

// A file named at start is fitted to the size the window ends with, not to
// the one it had when the file was opened; after the first key or click the
// user's own view stays.
TEST_F(DraftorMainWindow, AFileOpenedAtStartIsFittedToTheFinalWindow) {
    const char* source = std::getenv("VZ_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ctest gives the tests the source folder";
    const std::filesystem::path sample = std::filesystem::path(source) / "samples" / "sample.kpd";
    m_window->resize(500, 400);
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_window->OpenFile(QString::fromStdString(sample.string())));
    DraftorStartFit fit(*m_window->GetViewWidget());
    const double small = m_view->GetKDC()->GetScale();
    m_window->resize(1400, 1000);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const double fitted = m_view->GetKDC()->GetScale();
    EXPECT_NE(fitted, small);
    KScrollView::ZoomFull();
    EXPECT_DOUBLE_EQ(m_view->GetKDC()->GetScale(), fitted);

    QTest::keyClick(m_window->GetViewWidget()->viewport(), Qt::Key_Shift);
    m_window->resize(900, 600);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(m_view->GetKDC()->GetScale(), fitted);
    EXPECT_FALSE(fit.IsActive());
}

// 57664 opens the about box; the menu bar keeps its single "文件" popup.
TEST_F(DraftorMainWindow, AboutOpensFromItsCommandOutsideTheMenus) {
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "100");
        auto* about = dynamic_cast<DraftorAboutDlg*>(&dialog);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->GetTextLabel()->text(), QString::fromUtf8("Corvane打版2005"));
        auto* ok = FindControl<QPushButton>(&dialog, 1);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QString::fromUtf8("确定"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(m_window->RunCommand(DraftorAboutDlg::kCmdAbout));
    EXPECT_EQ(runner.Titles(), std::vector<std::string>{"关于Corvane打版"});
    EXPECT_EQ(runner.Pending(), 0);
    EXPECT_EQ(m_window->menuBar()->actions().size(), 1);
}

// The start-up timing seam: with its variable set the program ends itself,
// with status 0 and without closing the window, once the view has painted;
// without it the window stays open.
TEST_F(DraftorMainWindow, ExitsAfterTheFirstPaintOnlyWhenAsked) {
    QTimer::singleShot(300, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QCoreApplication::exec(), 3);
    CloseWindow();
    ::setenv(CMainFrame::kExitAfterFirstPaint, "1", 1);
    OpenWindow();
    ::unsetenv(CMainFrame::kExitAfterFirstPaint);
    QTimer::singleShot(30000, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(m_window->isVisible());
}

namespace {
// Whether the button, in the screen image of the window, shows a frame
// around its picture as a pressed button does: a ring the picture's size,
// within a pixel of where the picture stands, drawn nearly whole in a colour
// unlike the bar's at the button's edge.
bool LooksPressed(const QImage& screen, const QWidget& window, const QToolButton& button) {
    const QPoint origin = button.mapTo(&window, QPoint(0, 0));
    const QSize icon = button.iconSize();
    const QPoint middle = origin + QPoint((button.width() - icon.width()) / 2, (button.height() - icon.height()) / 2);
    const auto ink = [&](int x, int y) {
        const QColor bar = screen.pixelColor(origin.x() + 1, y);
        const QColor at = screen.pixelColor(x, y);
        return std::abs(at.red() - bar.red()) + std::abs(at.green() - bar.green()) + std::abs(at.blue() - bar.blue()) > 24;
    };
    const int ring = 2 * (icon.width() + icon.height()) - 4;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int left = middle.x() + dx, top = middle.y() + dy;
            const int right = left + icon.width() - 1, bottom = top + icon.height() - 1;
            int inked = 0;
            for (int x = left; x <= right; ++x) {
                inked += ink(x, top) + ink(x, bottom);
            }
            for (int y = top + 1; y < bottom; ++y) {
                inked += ink(left, y) + ink(right, y);
            }
            if (inked * 10 >= ring * 9) {
                return true;
            }
        }
    }
    return false;
}
}  // namespace

// At 1366 pixels, after the scissors and then the full-extent zoom were
// clicked, the scissors' button is the only one that shows pressed: the zoom
// is a command, not a tool.
TEST_F(DraftorMainWindow, OnlyTheCurrentToolsButtonShowsPressed) {
    m_window->resize(1366, 768);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    const auto button = [this](unsigned bar, unsigned id) {
        return qobject_cast<QToolButton*>(m_window->FindToolBar(bar)->widgetForAction(m_window->FindAction(id)));
    };
    QToolButton* scissors = button(32783, 5004);
    QToolButton* zoom = button(32785, 32973);
    ASSERT_TRUE(scissors && zoom);
    QTest::mouseClick(scissors, Qt::LeftButton);
    QTest::mouseClick(zoom, Qt::LeftButton);
    QTest::mouseMove(m_window->GetViewWidget()->viewport());
    EXPECT_TRUE(m_view->IsToolChecked(5004));

    const QImage screen = ScreenImage(*m_window);
    std::vector<std::string> pressed;
    for (const DraftorBarTable::Bar& bar : DraftorBarTable::ToolBars()) {
        for (QToolButton* shown : m_window->FindToolBar(bar.id)->findChildren<QToolButton*>()) {
            QAction* action = shown->defaultAction();
            if (shown->isVisible() && action && (shown->isChecked() || LooksPressed(screen, *m_window, *shown))) {
                pressed.push_back(action->objectName().toStdString());
            }
        }
    }
    EXPECT_EQ(pressed, std::vector<std::string>{"5004"});
}
