// A main window's command keys reach their commands wherever the commands'
// menu and toolbar are: docked, floating (windows of their own) or hidden,
// with the window or a floating bar active, and after the user changed them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/kstackinglog.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcommandtable.h"
#include "platform/widgets/kkeyboardmanager.h"
#include "platform/widgets/kmenubarhost.h"

namespace {
constexpr unsigned kOpen = 1;     // on the menu only, Ctrl+O
constexpr unsigned kNew = 2;      // on the menu and the toolbar, Ctrl+N
constexpr unsigned kPrint = 3;    // on the toolbar only, Ctrl+P
constexpr unsigned kRepeat = 4;   // on neither, F5
constexpr unsigned kPreview = 5;  // on the menu only, no key of the program's

// Qt's warnings while a key is typed: an ambiguous key says so there.
std::vector<std::string>& Warnings() {
    static std::vector<std::string> warnings;
    return warnings;
}

void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        Warnings().push_back(message.toStdString());
    }
}

// A window made as the programs make theirs: the commands from the table,
// the file menu on the menu bar's host and a toolbar.
class CommandWindow {
public:
    CommandWindow() {
        window.resize(800, 500);
        window.setCentralWidget(new QWidget);
        file = window.menuBar()->addMenu(QStringLiteral("文件(&F)"));
        host = new KMenuBarHost(window, QStringLiteral("菜单"));
        const auto add = [this](unsigned id, const char* key) {
            QAction* action = table.Add(id, QString::number(id), [this, id] { ++ran[id]; });
            if (key[0] != '\0') {
                action->setShortcut(QKeySequence(QString::fromUtf8(key)));
            }
            return action;
        };
        file->addActions({add(kOpen, "Ctrl+O"), add(kNew, "Ctrl+N"), add(kPreview, "")});
        add(kRepeat, "F5");
        bar = window.addToolBar(QStringLiteral("工具"));
        bar->setObjectName(QStringLiteral("Tools"));
        bar->addActions({table.Find(kNew), add(kPrint, "Ctrl+P")});
        keys = std::make_unique<KKeyboardManager>([this](unsigned id) { return table.Find(id); },
                                                  QStringLiteral("vz-tests"), QStringLiteral("commandkeys"));
        keys->AdoptAll(table.Actions());
    }
    ~CommandWindow() { keys->ResetAll(); }
    CommandWindow(const CommandWindow&) = delete;
    CommandWindow& operator=(const CommandWindow&) = delete;

    // The key typed in the active window: which commands ran, and Qt's
    // warnings.
    std::map<unsigned, int> Type(QWidget& active, const QKeySequence& key) {
        ran.clear();
        Warnings().clear();
        QApplication::setActiveWindow(&active);
        QWidget* target = active.isAncestorOf(window.centralWidget()) ? window.centralWidget() : &active;
        QTest::keyClick(target, static_cast<Qt::Key>(key[0].key()), key[0].keyboardModifiers());
        QCoreApplication::processEvents();
        return ran;
    }

    QMainWindow window;
    KCommandTable table{&window, {}};
    QMenu* file = nullptr;
    KMenuBarHost* host = nullptr;
    QToolBar* bar = nullptr;
    std::unique_ptr<KKeyboardManager> keys;
    std::map<unsigned, int> ran;
};
}  // namespace

class CommandKeys : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        m_previous = qInstallMessageHandler(Record);
    }
    void TearDown() override { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous = nullptr;
};

// Every key of the window, the program's and one the user gave, runs its
// command once with the window active and with each floating bar active,
// under each layout of the menu bar and the toolbar; Alt and the file menu's
// mnemonic still open the menu wherever the menu bar is shown.
TEST_F(CommandKeys, EveryKeyRunsItsCommandWhateverFloatsOrIsHidden) {
    struct Layout {
        const char* name;
        bool menuFloats;
        bool barFloats;
        bool hidden;
    };
    const Layout layouts[] = {
        {"docked", false, false, false},          {"menu bar floating", true, false, false},
        {"toolbar floating", false, true, false}, {"both floating", true, true, false},
        {"both hidden", false, false, true},      {"both floating, then hidden", true, true, true},
    };
    const std::pair<const char*, unsigned> typed[] = {
        {"Ctrl+O", kOpen}, {"Ctrl+N", kNew}, {"Ctrl+P", kPrint}, {"F5", kRepeat}, {"F6", kPreview},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        CommandWindow w;
        // Given as the keyboard page gives it.
        ASSERT_TRUE(w.keys->Assign(kPreview, QKeySequence(QStringLiteral("F6"))));
        w.window.show();
        if (layout.menuFloats) FloatToolBar(*w.host, QPoint(300, 300));
        if (layout.barFloats) FloatToolBar(*w.bar, QPoint(300, 400));
        if (layout.hidden) {
            w.host->hide();
            w.bar->hide();
        }
        QCoreApplication::processEvents();
        std::vector<QWidget*> active{&w.window};
        for (QToolBar* floating : {static_cast<QToolBar*>(w.host), w.bar}) {
            if (floating->isFloating() && floating->isVisible()) active.push_back(floating);
        }
        for (QWidget* window : active) {
            SCOPED_TRACE(window->windowTitle().toStdString());
            for (const auto& [key, id] : typed) {
                EXPECT_EQ(w.Type(*window, QKeySequence(QString::fromUtf8(key))), (std::map<unsigned, int>{{id, 1}}))
                    << key;
                EXPECT_TRUE(Warnings().empty()) << key << ": " << Warnings().front();
            }
            w.Type(*window, QKeySequence(Qt::ALT | Qt::Key_F));
            EXPECT_EQ(w.file->isVisible(), !layout.hidden);
            w.file->close();
            QCoreApplication::processEvents();
        }
    }
}

// A key the user takes from one command for another runs only the other,
// and a key removed runs nothing.
TEST_F(CommandKeys, AKeyMovedOrRemovedByTheUserRunsOnlyItsNewHolder) {
    CommandWindow w;
    w.window.show();
    FloatToolBar(*w.host, QPoint(300, 300));
    w.bar->hide();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.keys->Assign(kRepeat, QKeySequence(QStringLiteral("Ctrl+P"))));
    EXPECT_EQ(w.Type(w.window, QKeySequence(QStringLiteral("Ctrl+P"))), (std::map<unsigned, int>{{kRepeat, 1}}));
    EXPECT_EQ(w.Type(*w.host, QKeySequence(QStringLiteral("Ctrl+P"))), (std::map<unsigned, int>{{kRepeat, 1}}));
    ASSERT_TRUE(w.keys->Remove(kRepeat, QKeySequence(QStringLiteral("Ctrl+P"))));
    EXPECT_TRUE(w.Type(w.window, QKeySequence(QStringLiteral("Ctrl+P"))).empty());
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}
