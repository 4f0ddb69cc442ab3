// The customising models: the key map, the user's tools and the store of
// button pictures, each without a window; and the keyboard page as the user
// works it.
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QKeySequenceEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/kargvscript.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/ui/kkeymap.h"
#include "platform/ui/kusertoollist.h"
#include "platform/widgets/kcommandtable.h"
#include "platform/widgets/kimagegrid.h"
#include "platform/widgets/kkeyboardmanager.h"
#include "platform/widgets/kkeyboardpage.h"
#include "platform/widgets/kuserimages.h"
#include "platform/widgets/kusertools.h"

namespace {

class Customize : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(m_folder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    }
    std::filesystem::path Path(const char* name) const { return std::filesystem::path(m_folder.path().toStdString()) / name; }

    QTemporaryDir m_folder;
    KRecordingPrompt m_prompt;
};

// A picture of one colour, with a hole at its first pixel.
QImage Filled(QRgb colour) {
    QImage image(KUserImages::kWidth, KUserImages::kHeight, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixel(0, 0, 0);
    return image;
}

}  // namespace

TEST(KeyMap, KeysMoveToTheirNewCommandAndOnlyChangesAreKept) {
    KKeyMap map;
    map.SetDefaults(1, {"A"});
    map.SetDefaults(2, {"B", "Ctrl+B"});
    struct Step {
        const char* what;
        unsigned id;
        const char* key;
        unsigned result;  // Assign: the former holder; Remove: 1 when removed
        const char* keys1;
        const char* keys2;
        size_t changed;
    };
    const auto joined = [&map](unsigned id) {
        std::string text;
        for (const std::string& key : map.GetKeys(id)) text += (text.empty() ? "" : " ") + key;
        return text;
    };
    const Step steps[] = {
        {"assign", 1, "Ctrl+K", 0, "A Ctrl+K", "B Ctrl+B", 1},
        {"assign", 1, "B", 2, "A Ctrl+K B", "Ctrl+B", 2},
        {"assign", 1, "A", 1, "A Ctrl+K B", "Ctrl+B", 2},
        {"remove", 1, "Ctrl+K", 1, "A B", "Ctrl+B", 2},
        {"remove", 1, "Ctrl+K", 0, "A B", "Ctrl+B", 2},
        {"remove", 1, "B", 1, "A", "Ctrl+B", 1},
        {"assign", 2, "B", 0, "A", "Ctrl+B B", 1},
    };
    for (const Step& step : steps) {
        const unsigned result = std::string(step.what) == "assign" ? map.Assign(step.id, step.key)
                                                                    : (map.Remove(step.id, step.key) ? 1u : 0u);
        EXPECT_EQ(result, step.result) << step.what << " " << step.key;
        EXPECT_EQ(joined(1), step.keys1) << step.what << " " << step.key;
        EXPECT_EQ(joined(2), step.keys2) << step.what << " " << step.key;
        EXPECT_EQ(map.GetChanged().size(), step.changed) << step.what << " " << step.key;
    }
    EXPECT_EQ(map.HolderOf("Ctrl+B"), 2u);
    EXPECT_EQ(map.HolderOf("F1"), 0u);
    // Kept changes come back before the program states its defaults.
    KKeyMap again;
    again.SetChanged(map.GetChanged());
    again.SetDefaults(1, {"A"});
    again.SetDefaults(2, {"B", "Ctrl+B"});
    EXPECT_EQ(again.GetKeys(2), (KKeyMap::Keys{"Ctrl+B", "B"}));
    EXPECT_EQ(again.GetIdsWithKeys(), (std::vector<unsigned>{1, 2}));
    // A program stating a command's keys again later (none first, its own key
    // after) leaves the user's choice as it was.
    KKeyMap late;
    late.SetChanged({{5, {}}});
    late.SetDefaults(5, {});
    late.SetDefaults(5, {"Y"});
    EXPECT_TRUE(late.GetKeys(5).empty());
    EXPECT_EQ(late.HolderOf("Y"), 0u);
    again.ResetAll();
    EXPECT_EQ(again.GetKeys(2), (KKeyMap::Keys{"B", "Ctrl+B"}));
}

TEST(UserToolList, TenToolsAtMostOnTheirCommands) {
    KUserToolList list;
    for (int i = 0; i < KUserToolList::kMaxTools; ++i) {
        EXPECT_EQ(list.Add({std::to_string(i), "x", "", ""}), i);
    }
    EXPECT_EQ(list.Add({"eleventh", "", "", ""}), -1);
    EXPECT_EQ(KUserToolList::CommandOf(9), 32815u);
    EXPECT_EQ(KUserToolList::IndexOf(32806), 0);
    EXPECT_EQ(KUserToolList::IndexOf(32805), -1);
    EXPECT_EQ(KUserToolList::IndexOf(32816), -1);
    EXPECT_TRUE(list.Move(0, 1));
    EXPECT_FALSE(list.Move(9, 1));
    EXPECT_EQ(list.Find(0)->menuText, "1");
    EXPECT_TRUE(list.Remove(0));
    EXPECT_FALSE(list.Remove(9));
    EXPECT_EQ(list.Find(9), nullptr);
    list.SetTools(std::vector<KUserTool>(12));
    EXPECT_EQ(list.GetCount(), KUserToolList::kMaxTools);
}

// Keys a user gave hold on the actions, in a new window too; a key taken
// from another command leaves it.
TEST_F(Customize, KeyboardManagerPutsTheUsersKeysOnTheActions) {
    const auto build = [](KCommandTable& table) {
        table.Add(10, QStringLiteral("ten"), [] {})->setShortcut(QKeySequence(QStringLiteral("A")));
        table.Add(11, QStringLiteral("eleven"), [] {});
        auto keys = std::make_unique<KKeyboardManager>([&table](unsigned id) { return table.Find(id); },
                                                       QStringLiteral("org"), QStringLiteral("app"));
        keys->AdoptAll(table.Actions());
        return keys;
    };
    {
        QMainWindow window;
        KCommandTable table(&window, {});
        auto keys = build(table);
        unsigned holder = 99;
        ASSERT_TRUE(keys->Assign(11, QKeySequence(QStringLiteral("A")), &holder));
        EXPECT_EQ(holder, 10u);
        ASSERT_TRUE(keys->Assign(11, QKeySequence(QStringLiteral("Ctrl+,")), &holder));
        EXPECT_EQ(holder, 0u);
        EXPECT_FALSE(keys->Assign(12, QKeySequence(QStringLiteral("B"))));  // no such command
        EXPECT_TRUE(table.Find(10)->shortcuts().isEmpty());
        EXPECT_TRUE(window.actions().contains(table.Find(11)));
    }
    QMainWindow window;
    KCommandTable table(&window, {});
    auto keys = build(table);
    EXPECT_EQ(table.Find(11)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("A")), QKeySequence(QStringLiteral("Ctrl+,"))}));
    EXPECT_TRUE(table.Find(10)->shortcuts().isEmpty());
    EXPECT_EQ(keys->HolderOf(QKeySequence(QStringLiteral("Ctrl+,"))), 11u);
    keys->ResetAll();
    EXPECT_EQ(table.Find(10)->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("A"))});
    EXPECT_TRUE(table.Find(11)->shortcuts().isEmpty());
}

// The keyboard page of two commands, 10 without a key and 11 with Ctrl+E by
// default, shown and active with 10 chosen; clicks and keys go through the
// window as the user's do.
struct KeyboardPageWindow {
    KeyboardPageWindow() {
        table.Add(10, QStringLiteral("ten"), [] {});
        table.Add(11, QStringLiteral("eleven"), [] {})->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
        keys.AdoptAll(table.Actions());
        page.show();
        page.activateWindow();
        Control<QListWidget>("KeyCommands")->setCurrentRow(0);
    }
    template <class T = QWidget>
    T* Control(const char* name) const {
        return page.findChild<T*>(QString::fromUtf8(name));
    }
    void Click(const char* name) {
        const QWidget* target = Control(name);
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, target->mapTo(&page, target->rect().center()));
    }

    QMainWindow window;
    KCommandTable table{&window, {}};
    KKeyboardManager keys{[this](unsigned id) { return table.Find(id); }, QStringLiteral("org"),
                          QStringLiteral("app")};
    KKeyboardPage page{keys, [] { return std::vector<KToolBarSet::Category>{{QStringLiteral("命令"), {10, 11}}}; },
                       [](unsigned id) { return QString::number(id); }};
};

// A key typed into the keyboard page's field and 指定 clicked right away:
// the first click gives the command the key (the click moves the focus off
// the field, which is when QKeySequenceEdit would tell of its key
// otherwise), and the focus goes back to the field, where the next key
// typed belongs, never on to 全部重置.
TEST_F(Customize, KeyboardPageAssignsAKeyOnTheFirstClickAfterItIsTyped) {
    KeyboardPageWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.page));
    auto* field = w.Control<QKeySequenceEdit>("NewKey");
    ASSERT_TRUE(field && w.Control("AssignKey"));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QKeySequence assigned;
    };
    const Case cases[] = {
        {Qt::Key_K, Qt::NoModifier, QKeySequence(QStringLiteral("K"))},
        {Qt::Key_K, Qt::ControlModifier, QKeySequence(QStringLiteral("Ctrl+K"))},
        {Qt::Key_E, Qt::ControlModifier, QKeySequence(QStringLiteral("Ctrl+E"))},  // taken from 11
    };
    w.Click("NewKey");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assigned.toString().toStdString());
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(w.page.windowHandle(), c.key, c.modifiers);
        w.Click("AssignKey");
        EXPECT_TRUE(w.keys.GetKeys(10).contains(c.assigned));
        EXPECT_EQ(w.keys.HolderOf(c.assigned), 10u);
        // The field is cleared for the next key, and has the focus.
        EXPECT_TRUE(field->keySequence().isEmpty());
        EXPECT_TRUE(field->hasFocus());
    }
    EXPECT_EQ(w.keys.GetKeys(10).size(), 3);
    EXPECT_TRUE(w.keys.GetKeys(11).isEmpty());
}

// 全部重置 asks first: "no" keeps the user's keys, "yes" gives every
// command its own again. 删除 leaves the focus on the keys, so a Space
// after it resets nothing.
TEST_F(Customize, KeyboardPageResetsAllKeysOnlyWhenTheUserSaysYes) {
    KeyboardPageWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.page));
    ASSERT_TRUE(w.keys.Assign(10, QKeySequence(QStringLiteral("Ctrl+E"))));
    ASSERT_TRUE(w.keys.Assign(10, QKeySequence(QStringLiteral("K"))));
    // 10 chosen again shows its keys; K picked.
    w.Control<QListWidget>("KeyCommands")->setCurrentRow(1);
    w.Control<QListWidget>("KeyCommands")->setCurrentRow(0);
    w.Control<QListWidget>("CurrentKeys")->setCurrentRow(1);
    w.Click("RemoveKey");
    EXPECT_EQ(w.keys.GetKeys(10), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+E"))});
    EXPECT_FALSE(w.Control("ResetAllKeys")->hasFocus());
    QTest::keyClick(w.page.windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(m_prompt.Questions().empty());

    m_prompt.QueueAnswer(false);
    w.Click("ResetAllKeys");
    EXPECT_EQ(m_prompt.Questions(), std::vector<std::string>{KKeyboardPage::kResetQuestion});
    EXPECT_EQ(w.keys.GetKeys(10), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+E"))});
    EXPECT_EQ(w.Control<QListWidget>("CurrentKeys")->count(), 1);

    m_prompt.QueueAnswer(true);
    w.Click("ResetAllKeys");
    EXPECT_EQ(m_prompt.Questions().size(), 2u);
    EXPECT_TRUE(w.keys.GetKeys(10).isEmpty());
    EXPECT_EQ(w.keys.GetKeys(11), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+E"))});
    EXPECT_EQ(w.Control<QListWidget>("CurrentKeys")->count(), 0);
}

TEST_F(Customize, PictureStoreReadsOnlyWholeStripsOfButtonImages) {
    const QByteArray two = KUserImages::Encode({Filled(0xFFFF0000), Filled(0xFFC0C0C0)});
    const std::vector<QImage> back = KUserImages::Decode(two);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].pixel(1, 1), 0xFFFF0000);
    EXPECT_EQ(qAlpha(back[0].pixel(0, 0)), 0);
    // A drawn light grey stays drawn, one step off the transparent colour.
    EXPECT_EQ(back[1].pixel(1, 1), 0xFFC0C0C1);

    // A BMP of one colour but of a size that is no strip of button images.
    const auto plain = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    };
    QByteArray huge = two;
    huge[18] = '\xff';  // a width the file has no room for
    huge[19] = '\xff';
    const struct {
        const char* what;
        QByteArray bytes;
    } broken[] = {
        {"empty", QByteArray()},
        {"magic only", QByteArray("BM")},
        {"cut short", two.left(two.size() - 10)},
        {"header only", two.left(54)},
        {"16 rows", plain(16, 16)},
        {"no whole images", plain(20, 15)},
        {"huge width", huge},
        {"not a BMP", QByteArray("\x89PNG\r\n\x1a\n0000000000000000000000000000000000000000000000000000000000", 64)},
    };
    for (const auto& file : broken) {
        EXPECT_TRUE(KUserImages::Decode(file.bytes).empty()) << file.what;
    }
}

// A picture given to a command shows on its action, is written to the file
// and read back by the next store; a broken file gives none.
TEST_F(Customize, PicturesAreKeptInTheFileAndTheChoicesInTheSettings) {
    QAction first(QStringLiteral("first"));
    first.setObjectName(QStringLiteral("7"));
    QAction second(QStringLiteral("second"));
    second.setObjectName(QStringLiteral("8"));
    const auto find = [&](unsigned id) { return id == 7 ? &first : id == 8 ? &second : nullptr; };
    const std::filesystem::path file = Path(KUserImages::kFileName);
    {
        KUserImages images(file, find, QStringLiteral("org"), QStringLiteral("app"));
        EXPECT_EQ(images.GetCount(), 0);
        ASSERT_TRUE(images.SetImage(7, Filled(0xFF0000FF)));
        ASSERT_TRUE(images.SetImage(8, Filled(0xFF00FF00)));
        ASSERT_TRUE(images.SetImage(7, Filled(0xFFFF0000)));  // its own image replaced
        EXPECT_EQ(images.GetCount(), 2);
        EXPECT_FALSE(first.icon().isNull());
        ASSERT_TRUE(images.ClearImage(7));
        EXPECT_TRUE(first.icon().isNull());  // what it showed before
        EXPECT_FALSE(images.ClearImage(7));
    }
    first.setIcon(QIcon());
    second.setIcon(QIcon());
    {
        KUserImages images(file, find, QStringLiteral("org"), QStringLiteral("app"));
        ASSERT_EQ(images.GetCount(), 1);
        EXPECT_EQ(images.ImageOf(8).pixel(1, 1), 0xFF00FF00);
        EXPECT_TRUE(images.ImageOf(7).isNull());
        images.DressAll();
        EXPECT_EQ(second.icon().pixmap(16, 15).toImage().pixel(1, 1), 0xFF00FF00);
    }
    {
        std::ofstream broken(file, std::ios::binary | std::ios::trunc);
        broken << "BM\x10\x00";
    }
    KUserImages images(file, find, QStringLiteral("org"), QStringLiteral("app"));
    EXPECT_EQ(images.GetCount(), 0);
    EXPECT_TRUE(images.ImageOf(8).isNull());
    // A store that cannot be written says so.
    KUserImages nowhere(Path("missing") / KUserImages::kFileName, find, QStringLiteral("org"), QStringLiteral("app"));
    EXPECT_FALSE(nowhere.SetImage(7, Filled(0xFF0000FF)));
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_NE(m_prompt.Messages()[0].find(KUserImages::kCannotWrite), std::string::npos);
}

// A tool runs its program on its own in its folder with the arguments split
// as the shell quotes them, and nothing of them is run by a shell.
TEST_F(Customize, UserToolsRunTheirProgramWithoutAShell) {
    const std::filesystem::path folder = m_folder.path().toStdString();
    const std::filesystem::path script = KArgvScript::Write(folder);
    std::filesystem::create_directories(folder / "work");
    QMainWindow window;
    KCommandTable table(&window, {});
    {
        KUserTools tools(table, QStringLiteral("org"), QStringLiteral("app"));
        EXPECT_FALSE(table.Find(32806)->isVisible());
        EXPECT_FALSE(table.Find(KUserToolList::kEntryCommand)->isEnabled());
        ASSERT_EQ(tools.Add({"列出", script.string(), "one \"two words\" \"three;touch x\" $(touch y) `touch z`",
                             (folder / "work").string()}),
                  0);
        EXPECT_EQ(tools.GetCommands(), (std::vector<unsigned>{32805, 32806}));
    }
    // The list is kept: a new window has the tool's command.
    KCommandTable again(&window, {});
    KUserTools tools(again, QStringLiteral("org"), QStringLiteral("app"));
    QAction* tool = again.Find(32806);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->text(), "列出");
    EXPECT_TRUE(tool->isVisible());
    ASSERT_TRUE(again.Run(32806));
    EXPECT_EQ(KArgvScript::Wait(folder), (folder / "work").string() +
                                       "\n[one]\n[two words]\n[three;touch x]\n[$(touch]\n[y)]\n[`touch]\n[z`]\n");
    for (const char* made : {"x", "y", "z", "work/x", "work/y", "work/z"}) {
        EXPECT_FALSE(std::filesystem::exists(folder / made)) << made;
    }
    EXPECT_TRUE(m_prompt.Messages().empty());

    ASSERT_TRUE(tools.Set(0, {"无", (folder / "missing").string(), "", ""}));
    EXPECT_FALSE(tools.Run(0));
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_NE(m_prompt.Messages()[0].find(KUserTools::kCannotRun), std::string::npos);
    ASSERT_TRUE(tools.Remove(0));
    EXPECT_FALSE(tool->isVisible());
}

// A quick drag paints every cell it passes, the right button clears; the
// grid starts from the picture it is given, cut to the button's size.
TEST_F(Customize, GridPaintsEveryCellADragPasses) {
    QImage start(20, 20, QImage::Format_ARGB32);
    start.fill(Qt::blue);
    KImageGrid grid(start);
    EXPECT_EQ(grid.GetImage().size(), QSize(16, 15));
    grid.SetColor(Qt::red);
    const auto at = [](int column, int row) {
        return QPointF(column * KImageGrid::kCell + 2, row * KImageGrid::kCell + 2);
    };
    const auto send = [&grid](QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, grid.mapToGlobal(point), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &event);
    };
    send(QEvent::MouseButtonPress, at(0, 0), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, at(6, 3), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at(6, 3), Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, at(9, 9), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, at(6, 3), Qt::RightButton, Qt::RightButton);
    const QImage& image = grid.GetImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) == 0xFFFF0000;
    }
    EXPECT_EQ(red, 6);  // seven cells from one corner to the other, the last cleared
    for (const QPoint cell : {QPoint(0, 0), QPoint(2, 1), QPoint(4, 2)}) {
        EXPECT_EQ(image.pixel(cell), 0xFFFF0000) << cell.x() << "," << cell.y();
    }
    EXPECT_EQ(qAlpha(image.pixel(6, 3)), 0);
    EXPECT_EQ(image.pixel(9, 9), 0xFF0000FF);
}
