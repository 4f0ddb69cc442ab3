#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <QTranslator>

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kstackinglog.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcentredplace.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdeferrediconstyle.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/kqtfilechooser.h"
#include "platform/widgets/kqttranslations.h"
#include "platform/widgets/krecentfilelist.h"
#include "platform/widgets/ksoundoutput.h"
#include "platform/widgets/ksoundplayer.h"

namespace {

class Widgets : public KWidgetTest {};

// What a user types into the name field of a file dialog.
void TypeFileName(QFileDialog& dialog, const QString& name) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(name);
}

}  // namespace

TEST_F(Widgets, RunnerGivesEachDialogItsScriptAndCancelsUnscriptedOnes) {
    KScriptedDialogRunner runner;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("词"));
    auto* edit = new QLineEdit(&dialog);
    SetControlId(edit, 2018);

    runner.Queue([](QDialog& shown) {
        EXPECT_TRUE(shown.isVisible());
        FindControl<QLineEdit>(&shown, 2018)->setText(QStringLiteral("袖长"));
        shown.accept();
    });
    EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("袖长"));
    EXPECT_FALSE(dialog.isVisible());

    runner.Queue([](QDialog&) {});  // left open: rejected, and the runner says so
    EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Rejected);
    EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Rejected);  // no script
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"词", "词", "词"}));
    EXPECT_EQ(runner.LeftOpen(), (std::vector<bool>{false, true}));
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 2019), nullptr);
    EXPECT_EQ(GetControlId(edit), 2018);
}

TEST_F(Widgets, MessageBoxPromptShowsAndAsksThroughTheRunner) {
    KScriptedDialogRunner runner;
    KMessageBoxPrompt prompt;
    prompt.Install(&prompt);
    runner.Queue([](QDialog& shown) {
        auto& box = static_cast<QMessageBox&>(shown);
        EXPECT_EQ(box.text(), QStringLiteral("文件已损坏"));
        EXPECT_EQ(box.windowTitle(), QStringLiteral("打开"));
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        box.button(QMessageBox::Ok)->click();
    });
    KPrompt::Message("文件已损坏", "打开", KPrompt::IconEnum::Warning);

    runner.Queue([](QDialog& shown) { static_cast<QMessageBox&>(shown).button(QMessageBox::Yes)->click(); });
    runner.Queue([](QDialog& shown) { static_cast<QMessageBox&>(shown).button(QMessageBox::No)->click(); });
    EXPECT_TRUE(KPrompt::Ask("保存吗?"));
    EXPECT_FALSE(KPrompt::Ask("保存吗?"));
    EXPECT_FALSE(KPrompt::Ask("保存吗?"));  // closed without an answer
    EXPECT_EQ(runner.Pending(), 0);
    KPrompt::Install(nullptr);
}

// A box is at least as wide as its whole title: a short text does not cut
// the title short.
TEST_F(Widgets, MessageBoxIsAsWideAsItsWholeTitle) {
    // A short caption over a one-letter text, and a caption longer than its text.
    const char* const captions[] = {"打开", "打开文件时出错: 这个文件不是本程序的纸样文件"};
    KScriptedDialogRunner runner;
    KMessageBoxPrompt prompt;
    prompt.Install(&prompt);
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        int width = 0;
        int titleWidth = 0;
        runner.Queue([&](QDialog& shown) {
            QCoreApplication::processEvents();
            width = shown.width();
            QFont bold = shown.font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(caption));
            static_cast<QMessageBox&>(shown).button(QMessageBox::Ok)->click();
        });
        KPrompt::Message("错", caption);
        EXPECT_GT(titleWidth, 0);
        EXPECT_GE(width, titleWidth);
    }
    KPrompt::Install(nullptr);
}

// A box stands where the user looks: on the middle of the screen while no
// main window has its size (none shown, or one shown maximised that has not
// got its size yet, as when a file named on the command line does not open);
// asked from a floating bar or pane it belongs to their main window and
// stands over its middle; asked from a dialog, over the dialog. A file
// chooser asked there belongs to the same window.
TEST_F(Widgets, MessageBoxStandsOverTheWindowTheUserWorksIn) {
    enum class Active { None, MaximisedBeingShown, FloatingBar, FloatingPane, Dialog };
    struct Case {
        const char* name;
        Active active;
    };
    const Case cases[] = {
        {"no window", Active::None},
        {"maximised, being shown", Active::MaximisedBeingShown},
        {"floating bar", Active::FloatingBar},
        {"floating pane", Active::FloatingPane},
        {"dialog", Active::Dialog},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    KScriptedDialogRunner runner;
    KMessageBoxPrompt prompt;
    prompt.Install(&prompt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMainWindow window;
        window.setGeometry(40, 30, 500, 300);
        auto* bar = new QToolBar(QStringLiteral("bar"), &window);
        bar->addAction(QStringLiteral("打开"));
        window.addToolBar(bar);
        auto* pane = new QDockWidget(QStringLiteral("pane"), &window);
        window.addDockWidget(Qt::LeftDockWidgetArea, pane);
        QDialog dialog(&window);
        QWidget* owner = c.active == Active::None ? nullptr : &window;
        QWidget* active = nullptr;
        if (c.active == Active::MaximisedBeingShown) {
            window.setWindowState(Qt::WindowMaximized);
            window.show();
        } else if (c.active != Active::None) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            if (c.active == Active::FloatingBar) {
                FloatToolBar(*bar, QPoint(700, 500));
                active = bar;
            } else if (c.active == Active::FloatingPane) {
                pane->setFloating(true);
                pane->setGeometry(800, 400, 200, 200);
                active = pane;
            } else {
                dialog.setGeometry(600, 350, 300, 200);
                dialog.show();
                owner = active = &dialog;
            }
        }
        // As a click on it does (activateWindow() leaves a window be while
        // its owner has the focus); again after each box, whose close hands
        // the focus to the main window here.
        const auto activate = [active] {
            if (active) active->windowHandle()->requestActivate();
            return !active || QTest::qWaitFor([active] { return QApplication::activeWindow() == active; });
        };
        // Over the owner shown in its normal state, else on the screen.
        const QPoint middle = owner && !owner->isMaximized() ? owner->geometry().center() : screen.center();

        std::optional<QWidget*> parent;
        QRect place;
        int tolerance = 0;
        runner.Queue([&](QDialog& shown) {
            QCoreApplication::processEvents();
            parent = shown.parentWidget();
            place = shown.frameGeometry();
            // The frame the box gets on the screen is not known beforehand.
            const QMargins frame = shown.windowHandle()->frameMargins();
            tolerance = 2 + frame.left() + frame.top();
            static_cast<QMessageBox&>(shown).button(QMessageBox::Ok)->click();
        });
        ASSERT_TRUE(activate());
        KPrompt::Message("文件打开失败!", "打开");
        EXPECT_EQ(parent, owner);
        EXPECT_LE((place.center() - middle).manhattanLength(), tolerance)
            << place.center().x() << "," << place.center().y();

        parent.reset();
        runner.Queue([&](QDialog& shown) {
            parent = shown.parentWidget();
            shown.reject();
        });
        ASSERT_TRUE(activate());
        KQtFileChooser chooser;
        std::string path;
        EXPECT_FALSE(chooser.ChooseOpen("打开", "纸样文件(*.KPD)|*.KPD||", "", "", path));
        EXPECT_EQ(parent, owner);
    }
    KPrompt::Install(nullptr);
}

TEST_F(Widgets, FileFiltersBecomeQtNameFilters) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"PLT Files (*.plt)|*.plt|All Files (*.*)|*.*||",
         {"PLT Files (*.plt)", "All Files (*)"}},
        {"图片 (*.bmp;*.jpg)|*.bmp;*.jpg||", {"图片 (*.bmp *.jpg)"}},
        {"Pattern|*.dgs", {"Pattern (*.dgs)"}},
        {"", {}},
        {"Odd|", {"Odd ()"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KQtFileChooser::ConvertFilter(c.filter), c.expected) << c.filter;
    }
}

TEST_F(Widgets, FileChooserAnswersWithTheChosenPathOrCancel) {
    const std::filesystem::path folder = TestOutputDir() / "filechooser";
    std::filesystem::create_directories(folder);
    const std::string existing = (folder / "a.plt").string();
    std::ofstream(existing) << "IN;";

    KScriptedDialogRunner runner;
    KQtFileChooser chooser;
    KFileChooser::Install(&chooser);
    runner.Queue([&](QDialog& shown) {
        auto& dialog = static_cast<QFileDialog&>(shown);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"PLT Files (*.plt)", "All Files (*)"}));
        TypeFileName(dialog, QString::fromStdString(existing));
        static_cast<QDialog&>(dialog).accept();
    });
    std::string path;
    EXPECT_TRUE(KFileChooser::Open("PLT Files (*.plt)|*.plt|All Files (*.*)|*.*||", "plt", path));
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::path(existing));

    runner.Queue([&](QDialog& shown) {
        auto& dialog = static_cast<QFileDialog&>(shown);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        dialog.setDirectory(QString::fromStdString(folder.string()));
        TypeFileName(dialog, QStringLiteral("b"));
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_TRUE(KFileChooser::Save("PLT Files (*.plt)|*.plt||", "plt", "b", path));
    EXPECT_EQ(std::filesystem::path(path), folder / "b.plt");  // the default extension added

    runner.QueueResult(QDialog::Rejected);
    path = "kept";
    EXPECT_FALSE(KFileChooser::Open("", "", path));
    EXPECT_EQ(path, "kept");

    // An open choice given a start folder opens there and picks from it.
    const std::filesystem::path start = folder / "start";
    std::filesystem::create_directories(start);
    std::ofstream((start / "c.plt").string()) << "IN;";
    runner.Queue([&](QDialog& shown) {
        auto& dialog = static_cast<QFileDialog&>(shown);
        EXPECT_EQ(std::filesystem::weakly_canonical(dialog.directory().absolutePath().toStdString()),
                  std::filesystem::weakly_canonical(start));
        TypeFileName(dialog, QStringLiteral("c.plt"));
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_TRUE(KFileChooser::Open("PLT Files (*.plt)|*.plt||", "plt", start.string(), path));
    EXPECT_EQ(std::filesystem::weakly_canonical(path), std::filesystem::weakly_canonical(start / "c.plt"));

    // An open choice given a title shows it as the dialog's caption; without
    // one the dialog keeps its own.
    runner.QueueResult(QDialog::Rejected);
    EXPECT_FALSE(KFileChooser::Open("选择文件", "All Files (*.*)|*.*||", "", "", path));
    runner.QueueResult(QDialog::Rejected);
    EXPECT_FALSE(KFileChooser::Open("All Files (*.*)|*.*||", "", path));
    ASSERT_GE(runner.Titles().size(), 2u);
    EXPECT_EQ(runner.Titles()[runner.Titles().size() - 2], "选择文件");
    EXPECT_NE(runner.Titles().back(), "选择文件");
    KFileChooser::Install(nullptr);
}

// The name a save dialog suggests keeps its own extension, also when the
// filter's pattern matches any letter case.
TEST_F(Widgets, SaveChooserSuggestsTheDocumentsOwnName) {
    const std::filesystem::path folder = TestOutputDir() / "filechooser_suggest";
    std::filesystem::create_directories(folder);
    KScriptedDialogRunner runner;
    KQtFileChooser chooser;
    QString suggested;
    runner.Queue([&](QDialog& shown) {
        auto* field = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        suggested = field->text();
        shown.reject();
    });
    std::string path;
    EXPECT_FALSE(chooser.ChooseSave("纸样文件(*.KPD)|*.[kK][pP][dD]|所有文件(*.*)|*.*||", "", "",
                                    (folder / "sample.kpd").string(), path));
    EXPECT_EQ(suggested, QStringLiteral("sample.kpd"));
}

// A save choice given a start folder opens in it, with the name box empty or
// holding the plain name suggested.
TEST_F(Widgets, SaveChooserStartsInItsFolder) {
    const std::filesystem::path folder = TestOutputDir() / "filechooser_start" / "Plt";
    std::filesystem::create_directories(folder);
    const struct {
        std::string suggested;
        QString shown;
    } cases[] = {{"", QString()}, {"marker.plt", QStringLiteral("marker.plt")}};
    for (const auto& one : cases) {
        KScriptedDialogRunner runner;
        KQtFileChooser chooser;
        QString directory;
        QString name;
        runner.Queue([&](QDialog& shown) {
            auto* dialog = qobject_cast<QFileDialog*>(&shown);
            ASSERT_NE(dialog, nullptr);
            directory = dialog->directory().absolutePath();
            auto* field = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            name = field->text();
            shown.reject();
        });
        std::string path;
        EXPECT_FALSE(chooser.ChooseSave("PLT文件(*.PLT)|*.PLT|All Files (*.*)|*.*||", "",
                                        folder.string(), one.suggested, path));
        EXPECT_EQ(directory.toStdString(), folder.string()) << one.suggested;
        EXPECT_EQ(name, one.shown) << one.suggested;
    }
}

// Qt's own button texts follow the interface's language while the
// translations are installed, and go back when they are dropped.
TEST_F(Widgets, QtTextsAreInChineseWhileTheTranslationsAreInstalled) {
    {
        const auto translations = KQtTranslations::Install();
        if (!translations) {
            GTEST_SKIP() << "Qt's Chinese translations are not installed";
        }
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    }
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

// The list is kept newest first without repeats, cut to its capacity, read
// back by the next window, and shown by the items.
TEST_F(Widgets, RecentFilesKeepTheNewestFirstAndShowInTheItems) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    const QString none = QStringLiteral("最近文件");
    QAction first, second, third;
    {
        KRecentFileList list(QStringLiteral("Org"), QStringLiteral("App"), 2, none);
        list.SetItems({&first, &second, &third});
        EXPECT_TRUE(list.GetFiles().isEmpty());
        EXPECT_TRUE(first.isVisible());
        EXPECT_FALSE(first.isEnabled());
        EXPECT_EQ(first.text(), none);
        EXPECT_FALSE(second.isVisible());

        list.Add(QStringLiteral("/a.dig"));
        list.Add(QString());
        list.Add(QStringLiteral("/b.dig"));
        list.Add(QStringLiteral("/a.dig"));
        list.Add(QStringLiteral("/c.dig"));
        EXPECT_EQ(list.GetFiles(), QStringList({QStringLiteral("/c.dig"), QStringLiteral("/a.dig")}));
        EXPECT_TRUE(second.isEnabled());
        EXPECT_EQ(second.text(), QStringLiteral("&2 /a.dig"));
        EXPECT_FALSE(third.isVisible());
    }
    KRecentFileList again(QStringLiteral("Org"), QStringLiteral("App"), 2, none);
    EXPECT_EQ(again.GetFiles(), QStringList({QStringLiteral("/c.dig"), QStringLiteral("/a.dig")}));
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Org"), QStringLiteral("App"));
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/c.dig"));
}

// A sound plays only from a file that exists, and only where the machine has
// an audio output; elsewhere the player stays silent and says so.
TEST_F(Widgets, SoundPlaysAnExistingFileOnlyWhereThereIsAnAudioOutput) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string wav = (std::filesystem::path(folder.path().toStdString()) / "start.wav").string();
    std::ofstream(wav, std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
    KSoundPlayer player;
    EXPECT_FALSE(player.PlayLoop((std::filesystem::path(folder.path().toStdString()) / "none.wav").string()));
    EXPECT_FALSE(player.PlayLoop(folder.path().toStdString()));
    EXPECT_EQ(player.PlayLoop(wav), !QMediaDevices::audioOutputs().isEmpty());
    player.Stop();
}

// The player finds its output in the module beside the platform's widget
// library; the module answers an output exactly where the machine has one.
TEST_F(Widgets, TheSoundModuleLiesBesideTheWidgetLibraryAndOpensTheAudioOutput) {
    void* widgets = dlopen("libvzplatform_widgets.so", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(widgets, nullptr);
    link_map* loaded = nullptr;
    ASSERT_EQ(dlinfo(widgets, RTLD_DI_LINKMAP, &loaded), 0);
    const std::filesystem::path module = std::filesystem::path(loaded->l_name).parent_path() / kSoundModuleFile;
    dlclose(widgets);
    void* sound = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(sound, nullptr) << dlerror();
    auto* open = reinterpret_cast<KOpenSoundOutput*>(dlsym(sound, kOpenSoundOutputEntry));
    ASSERT_NE(open, nullptr);
    const std::unique_ptr<KSoundOutput> output(open());
    EXPECT_EQ(output != nullptr, !QMediaDevices::audioOutputs().isEmpty());
}

// The overflow icons are read later, and then look as the base style's, in
// either direction; every other icon is the base style's own.
TEST_F(Widgets, DeferredIconStyleDrawsTheBaseStylesIcons) {
    KDeferredIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap pixmap :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_TitleBarCloseButton}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            const QIcon deferred = style.standardIcon(pixmap, &option);
            const QIcon expected = base->standardIcon(pixmap, &option);
            ASSERT_FALSE(deferred.isNull()) << pixmap;
            EXPECT_EQ(deferred.actualSize(QSize(16, 16)), expected.actualSize(QSize(16, 16))) << pixmap;
            EXPECT_EQ(deferred.pixmap(16).toImage(), expected.pixmap(16).toImage()) << pixmap << direction;
        }
    }
}

// A window centred at its creation stands on the middle of its owner's
// screen while the owner is hidden or being shown maximised (its geometry
// then is still the one it had before), over the owner only when the owner
// is shown in its normal state.
TEST_F(Widgets, ACentredWindowStandsOnTheScreenUnlessItsOwnerIsShownNormal) {
    const QSize size(400, 250);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint onScreen = screen.center() - QRect(QPoint(), size).center();
    EXPECT_EQ(KCentredPlace::TopLeft(size, nullptr), onScreen);
    struct Case {
        QRect geometry;
        Qt::WindowState state;
        bool shown;
    };
    const Case cases[] = {
        {QRect(10, 20, 300, 200), Qt::WindowNoState, false},
        {QRect(10, 20, 300, 200), Qt::WindowMaximized, true},
        {QRect(200, 100, 500, 400), Qt::WindowMaximized, true},
        {QRect(10, 20, 300, 200), Qt::WindowMinimized, true},
        {QRect(30, 40, 500, 400), Qt::WindowNoState, true},
    };
    for (const Case& c : cases) {
        QWidget owner;
        owner.setGeometry(c.geometry);
        if (c.shown) {
            owner.setWindowState(c.state);
            owner.show();
        }
        const bool over = c.shown && c.state == Qt::WindowNoState;
        const QPoint expected = over ? owner.geometry().center() - QRect(QPoint(), size).center() : onScreen;
        EXPECT_EQ(KCentredPlace::TopLeft(size, &owner), expected) << c.geometry.x() << " " << c.state;
    }
}
