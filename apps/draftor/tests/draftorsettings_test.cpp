// The design settings file, the settings sheet and its command, the toggles
// that write the file at once.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <climits>
#include <cstring>

#include "apps/draftor/app/draftordessetting.h"
#include "apps/draftor/app/draftorstartup.h"
#include "apps/draftor/dialogs/ksyspatternpage.h"
#include "apps/draftor/tests/draftorpython.h"
#include "apps/draftor/tests/draftorwindowworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftordialogcommands.h"
#include "apps/draftor/widgets/ksysdatasetting.h"
#include "core/model/registry/ksystemsetting.h"
#include "platform/ui/kdialognumber.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kscriptedfolderchooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// The record as the file holds it, for comparing two records whole.
std::string Bytes(const KSystemSetting& setting) {
    // Serialises through the same Write the file uses, so comparing two results compares every
    // stored field at once, including ones the tests do not name.
    std::string bytes;
    EXPECT_TRUE(DraftorDesSetting::Write(setting, bytes));
    return bytes;
}

// Every field away from its default, folder names of different lengths.
KSystemSetting Changed() {
    // Every field differs from its default, and the colours are distinct numbers. This way a field
    // that is dropped, or read into the wrong place, changes the bytes.
    KSystemSetting s;
    s.StartMusic = 0;
    s.ViewContextMenu = 0;
    s.AutoSaveTime = 12;
    s.BkColor = KRgb(1, 2, 3);
    s.ObjectColor = KRgb(4, 5, 6);
    s.SelectColor = KRgb(7, 8, 9);
    s.CleanOutlineColor = KRgb(10, 11, 12);
    s.CoarseOutlineColor = KRgb(13, 14, 15);
    s.GrainLineColor = KRgb(16, 17, 18);
    s.FillColor = KRgb(19, 20, 21);
    s.OperationColor = KRgb(22, 23, 24);
    s.MarkColor = KRgb(25, 26, 27);
    for (int i = 0; i < 5; ++i) {
        s.GradeColor[static_cast<size_t>(i)] = KRgb(30 + i, 0, 0);
        s.ExtraColor[static_cast<size_t>(i)] = KRgb(0, 40 + i, 0);
    }
    s.SysFont.height = 21;
    s.SysFont.weight = 700;
    s.SysFont.italic = 1;
    s.SysFont.SetFaceName("宋体");
    s.InnerMarkType = 2;
    s.OuterNotchType = 7;
    // The name holds multi-byte text, which is stored as 5 GBK bytes. PartPath is empty, so the
    // file also carries a zero-length text, and the folder names all differ in length.
    s.PatternPath = "/纸样";
    s.DigitizerPath = "/data/digitizer files";
    s.PartPath = "";
    s.PltPath = "/p";
    s.DefaultSewWidth = 12.5;
    // Each flag its own value, so a swapped pair shows.
    s.MultiSizeShow = 1;
    s.HorzZhiBan = 0;
    s.PasswordProtect = 1;
    s.FillByGroup = 0;
    s.TimelyMark = 1;
    s.AskRegradeOnSave = 0;
    s.ShowCleanSeam = 1;
    s.NewPatternOnTop = 1;
    return s;
}

}  // namespace

class DraftorDesSettingFile : public DraftorTestWorld {};

// With no settings file, LoadDesSetting returns 0 and leaves the defaults in place, including
// folders under m_root and the file path SysData/DesSetting.dat.
TEST_F(DraftorDesSettingFile, FirstStartKeepsTheDefaults) {
    KSystemSetting setting;
    EXPECT_EQ(LoadDesSetting(setting), 0);
    EXPECT_EQ(setting.AutoSaveTime, 5);
    EXPECT_EQ(setting.BkColor, kColorWhite);
    EXPECT_EQ(setting.PatternPath, (m_root / "Patterns").string());
    EXPECT_EQ(setting.DigitizerPath, (m_root / "Dutu").string());
    EXPECT_EQ(setting.PartPath, (m_root / "Part").string());
    EXPECT_EQ(setting.PltPath, (m_root / "Plt").string());
    EXPECT_EQ(setting.DefaultSewWidth, 10.0);
    EXPECT_EQ(setting.OuterNotchType, 3);
    EXPECT_EQ(DraftorDesSetting::DefaultPath(), m_root / "SysData" / "DesSetting.dat");
}

TEST_F(DraftorDesSettingFile, SaveAndLoadReproduceEveryFieldAndPythonAgrees) {
    const KSystemSetting saved = Changed();
    ASSERT_EQ(SaveDesSetting(saved), 1);
    const std::string bytes = ReadFileBytes(DraftorDesSetting::DefaultPath());
    // 212 bytes and the folder names in GBK ("/纸样" is 5 bytes).
    EXPECT_EQ(bytes.size(), DraftorDesSetting::kFixedBytes + 5 + 21 + 0 + 2);
    // The last eight flags in their stored order 32, 34, 37, 35, 33, 36, 31, 38.
    const int32_t expected[8] = {1, 0, 1, 0, 1, 0, 1, 1};
    // The flags are 32-bit integers at the very end of the file. Their values alternate, so two
    // neighbours stored in swapped order would not compare equal.
    EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 32, expected, 32), 0);

    KSystemSetting loaded;
    ASSERT_EQ(LoadDesSetting(loaded), 1);
    EXPECT_EQ(Bytes(loaded), Bytes(saved));
    EXPECT_EQ(loaded.PatternPath, "/纸样");
    EXPECT_EQ(loaded.PartPath, "");
    EXPECT_EQ(loaded.DefaultSewWidth, 12.5);
    EXPECT_EQ(std::memcmp(&loaded.SysFont, &saved.SysFont, sizeof saved.SysFont), 0);

    // An independent Python reader must print the same fields. Each colour appears as one number
    // with red in the low byte: KRgb(1,2,3) is 1+2*256+3*65536 = 197121, and KRgb(0,40,0) is
    // 40*256 = 10240.
    EXPECT_EQ(RunPython(VZ_DRAFTOR_DESSETTING_READER, "'" + DraftorDesSetting::DefaultPath().string() + "'"),
              "head 0 0 12 197121 394500 591879 789258 986637 1184016 1381395 1578774 1776153 30 31 32 33 "
              "34 10240 10496 10752 11008 11264\n"
              "folder /纸样\nfolder /data/digitizer files\nfolder \nfolder /p\n"
              "font 21 0 0 0 700 1 0 0 134 0 0 0 34 宋体\n"
              "marks 2 7\nsew 12.5\nflags 1 0 1 0 1 0 1 1\n");
}

TEST_F(DraftorDesSettingFile, ShortAndDamagedFilesKeepOrRestore) {
    const KSystemSetting saved = Changed();
    std::string bytes;
    ASSERT_TRUE(DraftorDesSetting::Write(saved, bytes));
    // Offsets in the Changed record. The head ends at 88. After four length words and the 28 text
    // bytes, the font starts at 132. After 60 font bytes, two 4-byte mark types and an 8-byte seam
    // allowance, the flags start at 208.
    const size_t folders = 88;
    const size_t font = folders + 4 + 5 + 4 + 21 + 4 + 0 + 4 + 2;
    const size_t flags = font + 60 + 4 + 4 + 8;
    std::string longText = bytes;
    const uint32_t huge = 1000;
    // The first length word is set to 1000, more than the file holds. In the next copy the first
    // two bytes of the first folder name are replaced with bytes that are not valid GBK.
    std::memcpy(longText.data() + folders, &huge, 4);
    std::string notGbk = bytes;
    notGbk[folders + 4] = static_cast<char>(0xFF);
    notGbk[folders + 5] = static_cast<char>(0xFF);

    const struct {
        const char* what;
        std::string bytes;
        bool ok;
        bool headRead, foldersRead, fontRead, lastFlagRead;
    } cases[] = {
        {"empty", "", true, false, false, false, false},
        {"between head and folders", bytes.substr(0, folders), true, true, false, false, false},
        {"after the folders", bytes.substr(0, font), true, true, true, false, false},
        {"before the last flag", bytes.substr(0, bytes.size() - 4), true, true, true, true, false},
        {"whole", bytes, true, true, true, true, true},
        {"inside a number", bytes.substr(0, 6), false, false, false, false, false},
        {"inside a length word", bytes.substr(0, folders + 2), false, false, false, false, false},
        {"inside a folder name", bytes.substr(0, folders + 7), false, false, false, false, false},
        {"inside the font", bytes.substr(0, font + 30), false, false, false, false, false},
        {"inside the seam allowance", bytes.substr(0, flags - 3), false, false, false, false, false},
        {"text longer than the file", longText, false, false, false, false, false},
        {"text that is not GBK", notGbk, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        KSystemSetting setting;
        // PatternPath and NewPatternOnTop start from values the saved record does not have, so the
        // checks can tell whether each section was read.
        setting.PatternPath = "kept";
        setting.NewPatternOnTop = 0;
        const KSystemSetting before = setting;
        EXPECT_EQ(DraftorDesSetting::Read(c.bytes, setting), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(Bytes(setting), Bytes(before)) << c.what;
            continue;
        }
        EXPECT_EQ(setting.AutoSaveTime, c.headRead ? saved.AutoSaveTime : before.AutoSaveTime) << c.what;
        EXPECT_EQ(setting.PatternPath, c.foldersRead ? saved.PatternPath : "kept") << c.what;
        EXPECT_EQ(setting.SysFont.height, c.fontRead ? saved.SysFont.height : before.SysFont.height) << c.what;
        EXPECT_EQ(setting.NewPatternOnTop, c.lastFlagRead ? 1 : 0) << c.what;
    }
}

TEST_F(DraftorDesSettingFile, AFailedSaveKeepsTheOldFile) {
    ASSERT_EQ(SaveDesSetting(Changed()), 1);
    const std::string before = ReadFileBytes(DraftorDesSetting::DefaultPath());
    KSystemSetting other;
    // A folder in the way of the rename.
    const std::filesystem::path blocked = m_root / "blocked.dat";
    std::filesystem::create_directory(blocked);
    // Saving to a path blocked by a directory returns 0, and the default file keeps its earlier
    // bytes.
    EXPECT_EQ(SaveDesSetting(other, blocked), 0);
    EXPECT_EQ(ReadFileBytes(DraftorDesSetting::DefaultPath()), before);
    // A folder name GBK cannot hold writes nothing.
    other.PltPath = "\xF0\x9F\x98\x80";
    EXPECT_EQ(SaveDesSetting(other), 0);
    EXPECT_EQ(ReadFileBytes(DraftorDesSetting::DefaultPath()), before);
}

// The folders the settings name, and the autosave folder, are there after
// start-up; one already there stays as it was.
TEST_F(DraftorDesSettingFile, StartUpMakesTheFoldersTheSettingsName) {
    KSystemSetting setting;
    setting.PatternPath = Path("纸样/新").string();
    setting.DigitizerPath = Path("读图").string();
    setting.PartPath = Path("部件").string();
    setting.PltPath = Path("Plt").string();
    // The Plt folder already exists and holds a file. Start-up must leave it and its contents
    // alone while creating the other folders, including nested ones and savefile under m_root.
    std::filesystem::create_directories(setting.PltPath);
    WriteBytes(Path("Plt/a.plt"), "IN;");
    DraftorStartup::MakeSettingFolders(setting, m_root);
    for (const std::string& folder : {setting.PatternPath, setting.DigitizerPath, setting.PartPath,
                                      setting.PltPath, Path("savefile").string()}) {
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    }
    EXPECT_EQ(ReadFileBytes(Path("Plt/a.plt")), "IN;");
}

TEST(DraftorAutoSaveInterval, LongIntervalsDoNotOverflow) {
    // Minutes are converted to milliseconds at 60000 each, and values of zero or below give 0.
    // 35791 minutes is 2147460000 ms, which still fits in an int. 35792 minutes would be
    // 2147520000, so the result is held at INT_MAX.
    EXPECT_EQ(DraftorDesSetting::AutoSaveIntervalMs(0), 0);
    EXPECT_EQ(DraftorDesSetting::AutoSaveIntervalMs(-3), 0);
    EXPECT_EQ(DraftorDesSetting::AutoSaveIntervalMs(5), 300000);
    EXPECT_EQ(DraftorDesSetting::AutoSaveIntervalMs(35791), 35791 * 60000);
    EXPECT_EQ(DraftorDesSetting::AutoSaveIntervalMs(35792), INT_MAX);
    EXPECT_EQ(DraftorDesSetting::AutoSaveIntervalMs(INT_MAX), INT_MAX);
}

// The settings sheet and the toggles through the real main window.
class DraftorSettingsWindow : public DraftorWindowWorld {
protected:
    // The record is the process's own, so checks read what the main window wrote back after its
    // dialog closed.
    KSystemSetting& Setting() { return m_process->GetSystemSetting(); }
    std::filesystem::path File() const { return DraftorDesSetting::DefaultPath(); }
    // Presses the dialog control with that id. A missing control fails the test instead of
    // crashing it.
    static void Click(QDialog& dialog, int id) {
        QPushButton* button = FindControl<QPushButton>(&dialog, id);
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static void Type(QDialog& dialog, int id, const QString& text) {
        QLineEdit* edit = FindControl<QLineEdit>(&dialog, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(text);
    }

    // Each test queues a script here. The script runs when the settings sheet is opened modally by
    // the command.
    KScriptedDialogRunner m_runner;
};

// Edits are made on two pages and the dialog is then closed through control 2. The record must
// still serialise to the same bytes, and no settings file may appear.
TEST_F(DraftorSettingsWindow, CancelAfterVisitingPagesChangesNothing) {
    const std::string before = Bytes(Setting());
    m_runner.Queue([](QDialog& dialog) {
        auto& sheet = static_cast<KSysDataSetting&>(dialog);
        sheet.ShowPage(1);
        Type(dialog, KSysPatternPage::kSewWidthId, QStringLiteral("25"));
        sheet.ShowPage(3);
        Type(dialog, 6164, QStringLiteral("9"));
        Click(dialog, 2);
    });
    ASSERT_TRUE(m_window->RunCommand(DraftorDialogCommands::kCmdSystemSetting));
    EXPECT_EQ(Bytes(Setting()), before);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(DraftorSettingsWindow, OkWritesTheShownPagesAndSavesTheFile) {
    Setting().PatternPath = "/before";
    m_runner.Queue([](QDialog& dialog) {
        auto& sheet = static_cast<KSysDataSetting&>(dialog);
        sheet.ShowPage(3);
        // Surrounding spaces are accepted: this field ends up as AutoSaveTime 7, checkbox 1080 as
        // PasswordProtect, combo index 8 as OuterNotchType 8, and field 6156 as DefaultSewWidth
        // 8.5.
        Type(dialog, 6164, QStringLiteral(" 7 "));
        FindControl<QCheckBox>(&dialog, 1080)->setChecked(true);
        sheet.ShowPage(1);
        FindControl<QComboBox>(&dialog, 6120)->setCurrentIndex(8);
        Type(dialog, 6156, QStringLiteral("8.5"));
        Click(dialog, 1);
    });
    ASSERT_TRUE(m_window->RunCommand(DraftorDialogCommands::kCmdSystemSetting));
    EXPECT_EQ(Setting().AutoSaveTime, 7);
    EXPECT_EQ(Setting().PasswordProtect, 1);
    EXPECT_EQ(Setting().OuterNotchType, 8);
    EXPECT_EQ(Setting().DefaultSewWidth, 8.5);
    EXPECT_EQ(Setting().PatternPath, "/before");  // the path page was never shown
    KSystemSetting stored;
    // Accepting also saves the file, and reading it back gives the same record as the one in
    // memory.
    ASSERT_EQ(LoadDesSetting(stored), 1);
    EXPECT_EQ(Bytes(stored), Bytes(Setting()));
}

TEST_F(DraftorSettingsWindow, AFailedSaveSaysSo) {
    // A file where the settings folder should be: nothing can be written.
    WriteBytes(m_root / "SysData", "not a folder");
    m_runner.Queue([](QDialog& dialog) {
        static_cast<KSysDataSetting&>(dialog).ShowPage(3);
        Type(dialog, 6164, QStringLiteral("9"));
        Click(dialog, 1);
    });
    ASSERT_TRUE(m_window->RunCommand(DraftorDialogCommands::kCmdSystemSetting));
    EXPECT_EQ(Setting().AutoSaveTime, 9);  // the record keeps what was confirmed
    ASSERT_FALSE(m_prompt.Messages().empty());
    EXPECT_EQ(m_prompt.Messages().back(), DraftorDoc::kSaveFailed);
}

TEST_F(DraftorSettingsWindow, ANonNumberKeepsItsPageOpen) {
    m_runner.Queue([this](QDialog& dialog) {
        auto& sheet = static_cast<KSysDataSetting&>(dialog);
        sheet.ShowPage(1);
        // The text is not a number. Accepting after switching to page 0 moves the sheet back to
        // page 1 and keeps it open with one refusal message; the script then closes it through
        // control 2, so nothing is stored.
        Type(dialog, KSysPatternPage::kSewWidthId, QStringLiteral("十"));
        sheet.ShowPage(0);
        Click(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(sheet.GetCurrentPage(), 1);
        ASSERT_EQ(m_prompt.Messages().size(), 1u);
        EXPECT_EQ(m_prompt.Messages()[0], KDialogNumber::kRefusal);
        Click(dialog, 2);
    });
    ASSERT_TRUE(m_window->RunCommand(DraftorDialogCommands::kCmdSystemSetting));
    EXPECT_EQ(Setting().DefaultSewWidth, 10.0);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(DraftorSettingsWindow, BrowseStartsAtTheRowsFolderAndWritesTheChoiceBack) {
    KScriptedFolderChooser chooser;
    // The chooser returns one folder and then reports a cancel. The two browse buttons each take
    // one of these answers in order.
    chooser.QueueFolder("/chosen/part");
    chooser.QueueCancel();
    m_runner.Queue([](QDialog& dialog) {
        static_cast<KSysDataSetting&>(dialog).ShowPage(2);
        // The first browse starts at the current part folder, m_root/Part, and writes the chosen
        // folder into row 1050.
        Click(dialog, 1078);
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1050)->text(), QStringLiteral("/chosen/part"));
        // An empty row starts the chooser where it would start by itself.
        Type(dialog, 6124, QString());
        // With row 6124 emptied, the chooser is asked to start at an empty folder. The cancel
        // leaves the row empty, and accepting stores it as an empty DigitizerPath.
        Click(dialog, 1077);
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, 6124)->text(), QString());
        Click(dialog, 1);
    });
    ASSERT_TRUE(m_window->RunCommand(DraftorDialogCommands::kCmdSystemSetting));
    ASSERT_EQ(chooser.Requests().size(), 2u);
    EXPECT_EQ(chooser.Requests()[0].title, "浏览...");
    EXPECT_EQ(chooser.Requests()[0].startFolder, (m_root / "Part").string());
    EXPECT_EQ(chooser.Requests()[1].startFolder, "");
    EXPECT_EQ(Setting().PartPath, "/chosen/part");
    EXPECT_EQ(Setting().DigitizerPath, "");
}

TEST_F(DraftorSettingsWindow, EveryPageAsAPicture) {
    KSysDataSetting sheet(Setting());
    sheet.show();
    const char* names[] = {"color", "pattern", "path", "other"};
    // Each page is shown in turn and must be visible before its picture is grabbed. The sheet is
    // rejected at the end, so nothing is written.
    for (int i = 0; i < KSysDataSetting::kPageCount; ++i) {
        sheet.ShowPage(i);
        ASSERT_NE(sheet.GetPage(i), nullptr);
        EXPECT_TRUE(sheet.GetPage(i)->isVisible());
        const QImage picture = sheet.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        picture.save(QString::fromStdString(
            (TestOutputDir() / (std::string("draftor_settings_") + names[i] + ".png")).string()));
    }
    sheet.reject();
}

TEST_F(DraftorSettingsWindow, TwoTogglesWriteTheFileAtOnce) {
    const struct {
        unsigned id;
        bool writes;
    } cases[] = {{DraftorView::kCmdMultiSize, false},
                 {DraftorView::kCmdShowCleanSeam, false},
                 {DraftorView::kCmdFillByGroup, true},
                 {DraftorView::kCmdTimelyMark, true}};
    for (const auto& c : cases) {
        // The file is removed before each command, so its presence afterwards shows whether that
        // command alone wrote it.
        std::filesystem::remove(File());
        ASSERT_TRUE(m_window->RunCommand(c.id)) << c.id;
        EXPECT_EQ(std::filesystem::exists(File()), c.writes) << c.id;
    }
    KSystemSetting stored;
    // The file left by the last writing command holds both flags turned on by FillByGroup and
    // TimelyMark.
    ASSERT_EQ(LoadDesSetting(stored), 1);
    EXPECT_EQ(stored.FillByGroup, 1);
    EXPECT_EQ(stored.TimelyMark, 1);
}

TEST_F(DraftorSettingsWindow, TheWindowReadsTheFileFirst) {
    // The old window is dropped and the file is saved before a new window is built, so this checks
    // that the window's constructor reads the file.
    m_window.reset();
    KSystemSetting stored = Setting();
    stored.AutoSaveTime = 40000;  // beyond what an int of milliseconds holds
    stored.BkColor = KRgb(200, 210, 220);
    ASSERT_EQ(SaveDesSetting(stored), 1);
    m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
    EXPECT_EQ(Setting().BkColor, KRgb(200, 210, 220));
    // 40000 minutes is more than the 35791 that fits in an int of milliseconds, so the window's
    // autosave interval is held at INT_MAX.
    EXPECT_EQ(m_window->GetAutoSaveInterval(), INT_MAX);
}
