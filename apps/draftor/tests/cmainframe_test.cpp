#include <cstdlib>
#include <filesystem>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <typeinfo>

#include "apps/draftor/tests/draftortestworld.h"
#include "frame/testing/ktoollayer.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftoraboutdlg.h"
#include "apps/draftor/widgets/draftorbartable.h"
#include "apps/draftor/widgets/draftorpassworddialog.h"
#include "apps/draftor/widgets/draftoruiservice.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/ksource.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "drafttools/dialogs/ksizetablepresenter.h"
#include "drafttools/drafting/dtooldrawbox.h"
#include "drafttools/drafting/dtooldrawleftangled.h"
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
#include "core/model/tools/ktoolcommand.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/widgets/kcontrolid.h"
#include "core/widgets/view/kviewwidget.h"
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
// allowance), where a drawing made in a fresh view lies. The checked-in file
// must hold exactly these bytes, and Draftor opens it fitted and painted.
TEST_F(DraftorMainWindow, SampleFileIsTheDrawingAndOpensFitted) {
    const char* source = std::getenv("VZ_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ctest gives the tests the source folder";
    const std::filesystem::path sample = std::filesystem::path(source) / "samples" / "sample.kpd";
    constexpr double kX0 = 7691, kY0 = 6403;  // the drawing's middle near (8191, 6553)

    KToolLayer::Build(*m_doc->GetLayer(), kX0, kY0);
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
