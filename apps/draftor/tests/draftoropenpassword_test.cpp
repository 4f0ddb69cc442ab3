// The password entry, the password the process record keeps between files,
// and the open dialog with its preview.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "apps/draftor/dialogs/kpdfilepreview.h"
#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/widgets/draftorpassworddialog.h"
#include "apps/draftor/widgets/draftoruiservice.h"
#include "apps/draftor/widgets/kpdfileopendialog.h"
#include "core/model/registry/ksystemsetting.h"
#include "pattern/file/kfilepassword.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/model/kdepartment.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {
// The header of a saved pattern file.
KSystemVariable HeaderOf(const std::string& bytes) {
    // The bytes are read through a file object in memory, so no file on disk is needed; a failed
    // header read is reported by the EXPECT but a default header is still returned.
    KFile file(bytes);
    KSystemVariable header;
    EXPECT_TRUE(KPatternFile::PeekHeader(&file, true, header));
    return header;
}

// Whether any pixel of the image is darker than light grey.
bool HasInk(const QImage& image) {
    // Stops at the first pixel whose qGray is below 128, so an all-white image, or one with no
    // pixels at all, gives false.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}
}  // namespace

class DraftorPasswordDialogTest : public KWidgetTest {};

TEST_F(DraftorPasswordDialogTest, TheFieldRefusesASeventhByteTypedOrPasted) {
    DraftorPasswordDialog dialog;
    dialog.show();
    QLineEdit* field = FindControl<QLineEdit>(&dialog, DraftorPasswordDialog::kFieldId);
    ASSERT_NE(field, nullptr);
    // The seventh letter is refused, so the field holds at most six bytes of plain letters.
    QTest::keyClicks(field, "abcdefg");
    EXPECT_EQ(field->text(), QStringLiteral("abcdef"));

    field->clear();
    // Each of these characters counts as two bytes here, so three of them fill the six-byte limit
    // exactly, and the typed x after them is dropped.
    field->insert(QStringLiteral("密码口"));  // six bytes: full
    EXPECT_EQ(field->text(), QStringLiteral("密码口"));
    QTest::keyClicks(field, "x");
    EXPECT_EQ(field->text(), QStringLiteral("密码口"));

    // A paste keeps what fits of it, cut at its end, around the text there.
    struct Case {
        const char* before;
        int cursor;
        const char* pasted;
        const char* after;
    };
    // Each case places the cursor, pastes, and compares. For example, "abc" with the cursor at 1
    // leaves three bytes free, so only "123" of "12345" goes in: "a123bc". "ab密码口" keeps "ab" plus
    // two characters, which is 2 + 4 = 6 bytes.
    const Case cases[] = {
        {"", 0, "1234567", "123456"},
        {"", 0, "密码口令", "密码口"},
        {"", 0, "ab密码口", "ab密码"},
        {"abc", 1, "12345", "a123bc"},
        {"abcdef", 6, "1", "abcdef"},
    };
    // Text and cursor are set before the clipboard is filled, so each paste lands at the given
    // position in the given text.
    for (const Case& c : cases) {
        field->setText(QString::fromUtf8(c.before));
        field->setCursorPosition(c.cursor);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        field->paste();
        EXPECT_EQ(field->text(), QString::fromUtf8(c.after)) << c.before << " + " << c.pasted;
    }
}

TEST_F(DraftorPasswordDialogTest, OpensSelectedAndAnEmptyOkStaysOpen) {
    KScriptedDialogRunner runner;
    // The queued script runs when the password dialog is shown. The first click on the button with
    // id 1, with an empty field, must leave the dialog up; only the second click, after "pw",
    // closes it.
    runner.Queue([](QDialog& dialog) {
        QLineEdit* field = FindControl<QLineEdit>(&dialog, DraftorPasswordDialog::kFieldId);
        EXPECT_TRUE(field->hasFocus());
        FindControl<QPushButton>(&dialog, 1)->click();  // empty: stays
        EXPECT_TRUE(dialog.isVisible());
        field->insert(QStringLiteral("pw"));
        FindControl<QPushButton>(&dialog, 1)->click();
    });
    DraftorUiService service;
    std::string password;
    // The service returns true and hands back what was typed.
    EXPECT_TRUE(service.EnterPassword(password));
    EXPECT_EQ(password, "pw");

    // A text already there is selected whole when the dialog opens.
    DraftorPasswordDialog dialog;
    QLineEdit* field = FindControl<QLineEdit>(&dialog, DraftorPasswordDialog::kFieldId);
    // The text is set before show(), because the dialog selects the whole field as it opens.
    field->setText(QStringLiteral("abc"));
    dialog.show();
    EXPECT_EQ(field->selectedText(), QStringLiteral("abc"));
    dialog.reject();
}

class DraftorFilePasswords : public DraftorTestWorld {};

TEST_F(DraftorFilePasswords, TheRecordFollowsTheOpenedFile) {
    // With protection on, every save that needs a password asks m_ui, so each answer is queued
    // before the save it serves.
    m_process->GetSystemSetting().PasswordProtect = 1;
    AddPointAndLine();
    // Cancel on save: the file is saved without a password.
    m_ui.QueuePasswordCancel();
    EXPECT_FALSE(KFilePassword::IsSet(HeaderOf(SaveAs("plain.kpd"))));
    // A protected file A and an unprotected file B.
    m_ui.QueuePassword("密码");
    const KSystemVariable a = HeaderOf(SaveAs("a.kpd"));
    ASSERT_TRUE(KFilePassword::Matches(a, "密码"));
    m_process->GetSystemSetting().PasswordProtect = 0;
    SaveAs("b.kpd");
    m_process->GetSystemSetting().PasswordProtect = 1;

    // After opening A a plain save keeps A protected without asking again.
    m_ui.QueuePassword("密码");
    ASSERT_TRUE(m_doc->OpenPath(Path("a.kpd").string()));
    // The count is taken after the open, which asked for A's password, so any later question shows
    // up as a difference.
    const int asked = m_ui.passwordRequests;
    m_doc->SetModifiedFlag(1);
    ASSERT_TRUE(m_doc->OnFileSave());
    // A plain save after opening A asks nothing and still writes A's password, as the next header
    // check proves.
    EXPECT_EQ(m_ui.passwordRequests, asked);
    const KSystemVariable again = HeaderOf(ReadFileBytes(Path("a.kpd")));
    EXPECT_TRUE(KFilePassword::Matches(again, "密码"));
    EXPECT_FALSE(KFilePassword::Matches(again, "other"));

    // B does not inherit A's password: saving B with protection on asks.
    ASSERT_TRUE(m_doc->OpenPath(Path("b.kpd").string()));
    // Opening the unprotected B clears the password held in the global system variable, so A's
    // password does not carry over to B.
    EXPECT_FALSE(KFilePassword::IsSet(*KGlobalData::GetSysVariable()));
    m_ui.QueuePasswordCancel();
    ASSERT_TRUE(m_doc->OnFileSave());
    // Exactly one more question, and that answer was Cancel, so B is written without a password.
    EXPECT_EQ(m_ui.passwordRequests, asked + 1);
    EXPECT_FALSE(KFilePassword::IsSet(HeaderOf(ReadFileBytes(Path("b.kpd")))));

    // A new document starts without a password too.
    m_ui.QueuePassword("密码");
    ASSERT_TRUE(m_doc->OpenPath(Path("a.kpd").string()));
    // A new document clears the password that opening A set.
    m_doc->OnNewDocument();
    EXPECT_FALSE(KFilePassword::IsSet(*KGlobalData::GetSysVariable()));
}

// Save As offers a file name in the pattern folder, made when missing: the
// new document's default name, then the opened file's own name. Taken as
// offered, it saves.
TEST_F(DraftorFilePasswords, OpenAndSaveAsStartInThePatternFolder) {
    // A two-level folder that does not exist yet; Save As is expected to create it, as the
    // is_directory check below shows.
    const std::filesystem::path patterns = Path("纸样") / "新";
    m_process->GetSystemSetting().PatternPath = patterns.string();
    m_ui.QueueCancel();
    m_doc->OnFileOpen();
    ASSERT_EQ(m_ui.FileRequests().size(), 1u);
    EXPECT_EQ(m_ui.FileRequests()[0].startFolder, patterns.string());
    EXPECT_EQ(m_ui.FileRequests()[0].filter, DraftorDoc::kOpenFilter);

    m_ui.QueueCancel();
    m_doc->OnFileSaveAs();
    EXPECT_EQ(m_ui.FileRequests().back().suggestedName, (patterns / "无标题.kpd").string());
    EXPECT_TRUE(std::filesystem::is_directory(patterns));

    // The folder is removed before each of the next two saves, so the second save must create it
    // again. The suggested name then follows the opened file, coat.kpd, in place of the untitled
    // default.
    std::filesystem::remove_all(Path("纸样"));
    m_ui.QueuePath(Path("coat.kpd").string());
    ASSERT_TRUE(m_doc->OnFileSaveAs());
    std::filesystem::remove_all(Path("纸样"));
    m_ui.QueuePath((patterns / "coat.kpd").string());  // as offered
    EXPECT_TRUE(m_doc->OnFileSaveAs());
    EXPECT_EQ(m_ui.FileRequests().back().suggestedName, (patterns / "coat.kpd").string());
    EXPECT_TRUE(std::filesystem::is_regular_file(patterns / "coat.kpd"));
    // No prompt came up in the whole sequence, not even for the missing folder.
    EXPECT_TRUE(m_prompt.Messages().empty());
}

// Fit scales the picture, keeping its proportions, to the largest size that fits the area, and
// centres it there. For example, 400x100 in 200x200 becomes 200x50, placed at top (200-50)/2 = 75.
// For 3x2 in 100x100 the height is 66.67, so the top of 16.67 rounds to 17 and the bottom to 83.
TEST(KpdFilePreviewFit, WideAndTallPicturesAreCentred) {
    const struct {
        int w, h;
        KpdFilePreview::Rect area, expected;
    } cases[] = {
        {400, 100, {0, 0, 200, 200}, {0, 75, 200, 125}},
        {200, 200, {0, 0, 200, 200}, {0, 0, 200, 200}},
        {100, 100, {10, 20, 210, 120}, {60, 20, 160, 120}},
        {50, 200, {0, 0, 200, 200}, {75, 0, 125, 200}},
        {3, 2, {0, 0, 100, 100}, {0, 17, 100, 83}},
    };
    for (const auto& c : cases) {
        const KpdFilePreview::Rect r = KpdFilePreview::Fit(c.w, c.h, c.area);
        EXPECT_EQ(r.left, c.expected.left) << c.w << "x" << c.h;
        EXPECT_EQ(r.top, c.expected.top) << c.w << "x" << c.h;
        EXPECT_EQ(r.right, c.expected.right) << c.w << "x" << c.h;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.w << "x" << c.h;
    }
}

class DraftorOpenPreview : public DraftorTestWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorTestWorld::SetUp();
    }
    // A pattern file and a part file of the drawing, a protected pattern
    // file and a damaged one.
    void WriteFiles() {
        // Four files are written: drawing.kpd without protection, locked.kpd under "pw", and
        // drawing.PART through the part command with its queued path. damaged.kpd holds only the
        // first half of drawing.kpd's bytes.
        AddPointAndLine();
        SaveAs("drawing.kpd");
        m_process->GetSystemSetting().PasswordProtect = 1;
        m_ui.QueuePassword("pw");
        SaveAs("locked.kpd");
        // Protection is switched off again so that the part save asks for no password.
        m_process->GetSystemSetting().PasswordProtect = 0;
        m_ui.QueuePath(Path("drawing.PART").string());
        ASSERT_TRUE(m_doc->OnSavePart());
        std::string damaged = ReadFileBytes(Path("drawing.kpd"));
        damaged.resize(damaged.size() / 2);
        WriteBytes(Path("damaged.kpd"), damaged);
    }
};

TEST_F(DraftorOpenPreview, PicturesOfPatternAndPartFiles) {
    WriteFiles();
    const struct {
        int kind;
        const char* file;
        bool picture;
    } cases[] = {
        {KpdFilePreview::kPatternFile, "drawing.kpd", true},
        {KpdFilePreview::kPatternFile, "locked.kpd", false},
        {KpdFilePreview::kPatternFile, "damaged.kpd", false},
        {KpdFilePreview::kPatternFile, "missing.kpd", false},
        {KpdFilePreview::kPatternFile, "drawing.PART", false},
        {KpdFilePreview::kPartFile, "drawing.PART", true},
        {KpdFilePreview::kPartFile, "drawing.kpd", false},
        {KpdFilePreview::kPatternFile, "", false},
    };
    for (const auto& c : cases) {
        // An empty name is passed as an empty string and not through Path, which would name the
        // root folder. A picture comes only when the kind matches the file and the file reads
        // whole without a password.
        const QImage picture = KpdFilePreview::Make(c.kind, c.file[0] ? Path(c.file).string() : "", 200, 150);
        EXPECT_EQ(!picture.isNull(), c.picture) << c.file << " " << c.kind;
        if (c.picture) {
            // The picture takes the full requested size, whatever the drawing's proportions.
            EXPECT_EQ(picture.size(), QSize(200, 150));
            EXPECT_TRUE(HasInk(picture)) << c.file;
        }
    }
}

TEST_F(DraftorOpenPreview, TheBoxSwitchesThePictureAndKeepsItsState) {
    WriteFiles();
    KpdFilePreview::State state;
    {
        // The state is held outside the dialog, so the check box setting outlives each dialog
        // built from it.
        KpdFileOpenDialog dialog(state);
        dialog.setDirectory(QString::fromStdString(m_root.string()));
        dialog.show();
        QCheckBox* box = FindControl<QCheckBox>(&dialog, KpdFileOpenDialog::kCheckId);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(FindControl<QWidget>(&dialog, KpdFileOpenDialog::kAreaId), nullptr);
        EXPECT_TRUE(box->isChecked());
        dialog.SelectionChanged(QString::fromStdString(Path("drawing.kpd").string()));
        EXPECT_FALSE(dialog.GetPicture().isNull());
        dialog.grab().save(QString::fromStdString((TestOutputDir() / "draftor_open_preview.png").string()));
        // Unchecking the box both clears the picture and writes false into the shared state.
        box->setChecked(false);
        EXPECT_TRUE(dialog.GetPicture().isNull());
        EXPECT_FALSE(state.on);
        dialog.SelectionChanged(QString::fromStdString(Path("drawing.kpd").string()));
        EXPECT_TRUE(dialog.GetPicture().isNull());
        // Checking the box again rebuilds the picture from the selection made while it was off, so
        // the dialog keeps the last selection even when it shows no picture.
        box->setChecked(true);
        EXPECT_FALSE(dialog.GetPicture().isNull());
        dialog.SelectionChanged(QString::fromStdString(Path("damaged.kpd").string()));
        EXPECT_TRUE(dialog.GetPicture().isNull());
        box->setChecked(false);
        dialog.reject();
    }
    // The next dialog starts with the box as the last one left it.
    KpdFileOpenDialog next(state);
    EXPECT_FALSE(FindControl<QCheckBox>(&next, KpdFileOpenDialog::kCheckId)->isChecked());
    // The real selection reaches the preview too.
    state.on = true;
    KpdFileOpenDialog third(state);
    third.setDirectory(QString::fromStdString(m_root.string()));
    third.show();
    // The folder's listing arrives from a thread of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // The selection is retried on each poll, for up to 5000 ms, because selectFile has no
        // effect until the listing has arrived.
        third.selectFile(QString::fromStdString(Path("drawing.kpd").string()));
        return !third.GetPicture().isNull();
    }, 5000));
    third.reject();
}

TEST_F(DraftorOpenPreview, TheOpenCommandAsksForAPatternPreview) {
    WriteFiles();
    // The open command starts in the pattern folder, checked below as m_root.
    m_process->GetSystemSetting().PatternPath = m_root.string();
    DraftorUiService service;
    KScriptedDialogRunner runner;
    runner.Queue([this](QDialog& dialog) {
        auto& open = static_cast<KpdFileOpenDialog&>(dialog);
        EXPECT_EQ(open.directory().absolutePath().toStdString(), m_root.string());
        // The name typed into the dialog's name field, which has the focus.
        QLineEdit* name = open.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Typing the name alone, with no SelectionChanged call, is enough to build the preview.
        QTest::keyClicks(name, "drawing.kpd");
        EXPECT_FALSE(open.GetPicture().isNull());
        open.accept();
        // Accepting the dialog drops its picture.
        EXPECT_TRUE(open.GetPicture().isNull());
    });
    m_doc->OnNewDocument();
    m_doc->OnFileOpen();
    // Exactly one dialog was shown by the open command.
    EXPECT_EQ(runner.Titles().size(), 1u);
    EXPECT_NE(Describe(), "");
}
