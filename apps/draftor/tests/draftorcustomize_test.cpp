// The customising dialog's keyboard and tools pages and the button pictures,
// driven through the main window's dialog by its controls; a restart (a new
// window over the same settings and folder) shows each change in force.
#include <QAction>
#include <QApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <filesystem>
#include <fstream>

#include "apps/draftor/tests/draftorframeworld.h"
#include "core/model/tools/ktool.h"
#include "core/model/tools/ktoolcommands.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/kargvscript.h"
#include "platform/testing/kcustomizedriver.h"
#include "platform/testing/kscreenimage.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kcustomizedialog.h"
#include "platform/widgets/kimagegrid.h"
#include "platform/widgets/kkeyboardpage.h"
#include "platform/widgets/kuserimages.h"

namespace {
std::unique_ptr<KTool> MakeTool(KDocument*, KScrollView*) { return std::make_unique<KTool>(); }

// Only the select tool and the pen exist.
constexpr std::array<DraftorToolRow, 2> kRows = {{
    {5018, "选择", "KTool", 0, MakeTool},
    {5007, "画笔", "KTool", 0, MakeTool},
}};

using KCustomizeDriver::List;
using KCustomizeDriver::Texts;

template <class T = QPushButton>
T* Named(QWidget* dialog, const char* name) {
    T* control = dialog->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Picks the list's row with the text.
bool Pick(QListWidget* list, const QString& text) {
    if (!list) return false;
    const int row = static_cast<int>(Texts(*list).indexOf(text));
    list->setCurrentRow(row);
    return row >= 0;
}

// How many pixels of the image have the colour.
int Count(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) | 0xFF000000) == colour;
        }
    }
    return count;
}
}  // namespace

class DraftorCustomize : public DraftorFrameWorld {
protected:
    DraftorCustomize() : DraftorFrameWorld(kRows) {}
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorTestWorld::SetUp();
        // The button pictures live in the folder the program runs in.
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_root);
        Open();
    }
    void TearDown() override {
        DraftorFrameWorld::TearDown();
        std::filesystem::current_path(m_previousFolder);
    }
    // A restart, with the keyboard at the view.
    void Restart() {
        Reopen();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        m_window->GetViewWidget()->setFocus();
    }
    KCustomizeDialog* OpenDialog() {
        EXPECT_TRUE(m_window->RunCommand(32771));
        return m_window->findChild<KCustomizeDialog*>(QStringLiteral("32771"));
    }
    void Press(QKeySequence key) {
        QTest::keyClick(m_window->GetViewWidget(), key[0].key(), key[0].keyboardModifiers());
    }
    bool Current(unsigned tool) const { return m_window->FindAction(tool)->isChecked(); }

    std::filesystem::path m_previousFolder;
};

// A key pressed into the field says which command holds it; assigned, it
// moves to the picked command. Removed and reset keys follow, after a restart.
TEST_F(DraftorCustomize, KeyboardPageMovesKeysAndTheyHoldAfterARestart) {
    KCustomizeDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Pick(List(*dialog, "KeyCategories"), QStringLiteral("绘图工具")));
    ASSERT_TRUE(Pick(List(*dialog, "KeyCommands"), QStringLiteral("画笔")));
    QListWidget* keys = List(*dialog, "CurrentKeys");
    EXPECT_EQ(Texts(*keys), QStringList{"Y"});
    auto* field = Named<QKeySequenceEdit>(dialog, "NewKey");
    auto* holder = Named<QLabel>(dialog, "KeyHolder");
    field->setKeySequence(QKeySequence(QStringLiteral("U")));
    EXPECT_EQ(holder->text(), "已指定给: 三角板");
    Named(dialog, "AssignKey")->click();
    field->setKeySequence(QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(holder->text(), "未指定");
    Named(dialog, "AssignKey")->click();
    EXPECT_EQ(Texts(*keys), (QStringList{"Y", "U", "Ctrl+K"}));
    keys->setCurrentRow(0);
    Named(dialog, "RemoveKey")->click();
    EXPECT_EQ(Texts(*keys), (QStringList{"U", "Ctrl+K"}));
    // The moved key is gone from its holder, among all commands too.
    ASSERT_TRUE(Pick(List(*dialog, "KeyCategories"), QStringLiteral("所有命令")));
    ASSERT_TRUE(Pick(List(*dialog, "KeyCommands"), QStringLiteral("三角板")));
    EXPECT_TRUE(Texts(*keys).isEmpty());
    dialog->close();

    Restart();
    Press(QKeySequence(QStringLiteral("F")));
    ASSERT_TRUE(Current(5018));
    Press(QKeySequence(QStringLiteral("Y")));
    EXPECT_TRUE(Current(5018));
    Press(QKeySequence(QStringLiteral("U")));
    EXPECT_TRUE(Current(5007));
    Press(QKeySequence(QStringLiteral("F")));
    Press(QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_TRUE(Current(5007));

    dialog = OpenDialog();
    m_prompt.QueueAnswer(true);  // 全部重置 asks first
    Named(dialog, "ResetAllKeys")->click();
    EXPECT_EQ(m_prompt.Questions(), std::vector<std::string>{KKeyboardPage::kResetQuestion});
    dialog->close();
    Restart();
    Press(QKeySequence(QStringLiteral("F")));
    Press(QKeySequence(QStringLiteral("U")));  // 三角板's again, not a tool here
    EXPECT_TRUE(Current(5018));
    Press(QKeySequence(QStringLiteral("Y")));
    EXPECT_TRUE(Current(5007));
}

// A tool made on the tools page is a command: put on a user toolbar, its
// button runs the program with its arguments in its folder, after a restart
// too. Ten tools at most.
TEST_F(DraftorCustomize, ToolsPageMakesCommandsThatRunTheirProgram) {
    const std::filesystem::path script = KArgvScript::Write(m_root);
    std::filesystem::create_directories(m_root / "work");
    KCustomizeDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->findChild<QListWidget*>(QStringLiteral("ToolList")), nullptr);
    Named(dialog, "NewTool")->click();
    Named<QLineEdit>(dialog, "ToolText")->setText(QStringLiteral("列出参数"));
    Named<QLineEdit>(dialog, "ToolCommand")->setText(QString::fromStdString(script.string()));
    Named<QLineEdit>(dialog, "ToolArguments")->setText(QStringLiteral("a \"b c\" ;ls"));
    Named<QLineEdit>(dialog, "ToolFolder")->setText(QString::fromStdString((m_root / "work").string()));
    EXPECT_EQ(Texts(*List(*dialog, "ToolList")), QStringList{"列出参数"});
    ASSERT_TRUE(KCustomizeDriver::AddToNewBar(*dialog, QStringLiteral("我的"), QStringLiteral("用户工具"),
                                              QStringLiteral("列出参数")));
    for (int i = 1; i < 10; ++i) {
        Named(dialog, "NewTool")->click();
    }
    EXPECT_EQ(List(*dialog, "ToolList")->count(), 10);
    EXPECT_FALSE(Named(dialog, "NewTool")->isEnabled());
    for (int i = 1; i < 10; ++i) {
        List(*dialog, "ToolList")->setCurrentRow(1);
        Named(dialog, "DeleteTool")->click();
    }
    EXPECT_EQ(Texts(*List(*dialog, "ToolList")), QStringList{"列出参数"});
    dialog->close();

    Restart();
    QToolBar* bar = m_window->FindToolBar(32793);
    ASSERT_NE(bar, nullptr);
    QAction* tool = m_window->FindAction(32806);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->text(), "列出参数");
    QWidget* button = bar->widgetForAction(tool);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(KArgvScript::Wait(m_root), (m_root / "work").string() + "\n[a]\n[b c]\n[;ls]\n");
}

// A picture drawn on the grid shows on the button at once and after a
// restart, from "UserImages.bmp" in the current folder; taken away, the
// button shows what it showed before. A broken file gives no pictures.
TEST_F(DraftorCustomize, AButtonGetsAPictureDrawnOnItsGrid) {
    constexpr QRgb kRed = 0xFFFF0000;
    const auto button = [this] {
        return m_window->FindToolBar(32785)->widgetForAction(m_window->FindAction(57600));
    };
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(Count(ScreenImage(*button()), kRed), 0);

    KScriptedDialogRunner runner;
    const auto draw = [](QDialog& editor) {
        Named<QToolButton>(&editor, "Colour9")->click();
        auto* grid = Named<KImageGrid>(&editor, "Grid");
        for (int cell = 0; cell < 15; ++cell) {  // a diagonal, and a cell rubbed out again
            QTest::mouseClick(grid, Qt::LeftButton, {},
                              QPoint(cell * KImageGrid::kCell + 3, cell * KImageGrid::kCell + 3));
        }
        QTest::mouseClick(grid, Qt::RightButton, {}, QPoint(3, 3));
        FindControl<QPushButton>(&editor, kIdOk)->click();
    };
    const auto pickNew = [this] {
        KCustomizeDialog* dialog = OpenDialog();
        EXPECT_TRUE(Pick(List(*dialog, "Bars"), QStringLiteral("基本工具")));
        List(*dialog, "Buttons")->setCurrentRow(0);
        return dialog;
    };
    runner.Queue(draw);
    KCustomizeDialog* dialog = pickNew();
    ASSERT_NE(dialog->findChild<QPushButton*>(QStringLiteral("EditImage")), nullptr);
    Named(dialog, "EditImage")->click();
    EXPECT_EQ(runner.Titles(), std::vector<std::string>{"编辑按钮图像"});

    const auto stored = [this] {
        QFile file(QString::fromStdString((m_root / KUserImages::kFileName).string()));
        return file.open(QIODevice::ReadOnly) ? KUserImages::Decode(file.readAll()) : std::vector<QImage>{};
    };
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].pixel(1, 1), kRed);
    EXPECT_EQ(qAlpha(stored()[0].pixel(0, 0)), 0);
    EXPECT_GE(Count(ScreenImage(*button()), kRed), 14);
    dialog->close();

    Restart();
    EXPECT_GE(Count(ScreenImage(*button()), kRed), 14);
    dialog = pickNew();
    Named(dialog, "ClearImage")->click();
    EXPECT_EQ(Count(ScreenImage(*button()), kRed), 0);
    EXPECT_TRUE(stored().empty());
    runner.Queue(draw);
    Named(dialog, "EditImage")->click();
    EXPECT_GE(Count(ScreenImage(*button()), kRed), 14);
    dialog->close();

    ASSERT_TRUE(m_window->close());
    {
        std::ofstream broken(m_root / KUserImages::kFileName, std::ios::binary | std::ios::trunc);
        broken << "BM\x7f";
    }
    Open();
    EXPECT_EQ(Count(ScreenImage(*button()), kRed), 0);
    EXPECT_FALSE(button()->isHidden());
}
