/*
 * Drives layplan's dialogs headlessly and checks what they show and store. Each test queues a
 * script on m_runner that acts on the next dialog shown, then runs that dialog; prompts land in
 * m_prompt. Small helpers save grabs as PNGs, count drawn pixels and type a file name into the
 * open dialog. Every test gets a fresh folder named after it. The preview test shares one state
 * between two chooser runs, so the second run sees what the first left behind.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "apps/layplan/dialogs/kmarkerfilepreview.h"
#include "apps/layplan/dialogs/kmarkspacepresenter.h"
#include "apps/layplan/dialogs/kunitconvertpresenter.h"
#include "apps/layplan/view/kmarkerscalepresenter.h"
#include "apps/layplan/widgets/kbackgrounddialog.h"
#include "apps/layplan/widgets/kbmpoutputdlg.h"
#include "apps/layplan/widgets/kmarkspacedlg.h"
#include "apps/layplan/widgets/kpdfileopendialog.h"
#include "apps/layplan/widgets/kpdpreviewchooser.h"
#include "apps/layplan/widgets/ksmallmarkerdlg.h"
#include "apps/layplan/widgets/kunitconvertdlg.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/klenunittable.h"
#include "marker/testing/kmsamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/surface/kpicturefit.h"
#include "platform/testing/kcontrolinput.h"
#include "platform/testing/kdialoglayoutcheck.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kqtfilechooser.h"

namespace {

// Only the write of the file is checked, not its pixels; the PNGs are kept for a person to look
// at.
void SavePng(QWidget& widget, const std::string& name) {
    EXPECT_TRUE(widget.grab().save(QString::fromStdString((TestOutputDir() / name).string())));
}

// Pixels of the area's grab that are neither white nor its grey frame.
int Drawn(QWidget* area) {
    // Loops start at 1 and stop one short of each edge so the one-pixel frame is skipped: a 10x10
    // area tests its inner 8x8. Any non-white pixel counts, anti-aliased grey included.
    const QImage image = area->grab().toImage();
    int drawn = 0;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) drawn += image.pixelColor(x, y) != Qt::white;
    }
    return drawn;
}

// Types the file's name into the open dialog's name field, as a user picks
// a file of its folder.
void Select(KpdFileOpenDialog& dialog, const std::string& path) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->clear();
    // Only the file name is typed, e.g. ".../good.kmd" becomes "good.kmd", so the path must lie in
    // the folder the dialog is showing.
    QTest::keyClicks(name, QString::fromStdString(std::filesystem::path(path).filename().string()));
}

class LayplanDialogsTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // A skipped base setup leaves no folder to make.
        if (IsSkipped()) return;
        m_dir = TestOutputDir() / "layplan-dialogs" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removing first drops files from an earlier run, so each test sees only what it writes.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    // Writes raw bytes through KFile and returns the full path, ready to select in a dialog.
    std::string WriteBytes(const std::string& name, const std::string& bytes) {
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(KFile(bytes).SaveAs(path));
        return path;
    }

    std::filesystem::path m_dir;
    // Holds the queued scripts; each runs against the next dialog shown.
    KScriptedDialogRunner m_runner;
    // Records prompt messages instead of showing them; checked through Messages().
    KRecordingPrompt m_prompt;
};

TEST_F(LayplanDialogsTest, OpenDialogPreviewsMarkerFiles) {
    auto layer = kmsample::SampleLayer();
    layer->GetBed().front()->GetMaterial().SetMatWidth(150);
    KFile marker;
    ASSERT_TRUE(layer->Save(&marker));
    const std::string good = WriteBytes("good.kmd", marker.Bytes());
    const std::string text = WriteBytes("text.kmd", "not a marker\n");
    // A valid marker cut to its first half, beside a plain text file: neither may give a picture.
    const std::string cut = WriteBytes("cut.kmd", marker.Bytes().substr(0, marker.Bytes().size() / 2));

    KMarkerFilePreview::State state;
    // Reset to 0 so the check inside the script proves the open call set the kind to kMarkerFile.
    state.kind = 0;
    m_runner.Queue([&](QDialog& d) {
        auto& dialog = static_cast<KpdFileOpenDialog&>(d);
        auto* check = FindControl<QCheckBox>(&d, KpdFileOpenDialog::kCheckId);
        QWidget* area = FindControl<QWidget>(&d, KpdFileOpenDialog::kAreaId);
        ASSERT_NE(check, nullptr);
        ASSERT_NE(area, nullptr);
        // The first use: ticked; the open command asked for marker files.
        EXPECT_TRUE(check->isChecked());
        EXPECT_EQ(state.kind, KMarkerFilePreview::kMarkerFile);
        Select(dialog, good);
        EXPECT_FALSE(dialog.GetPicture().isNull());
        EXPECT_GT(Drawn(area), 50);
        SavePng(d, "layplan_open_preview_dialog.png");
        for (const std::string& none : {text, cut}) {
            Select(dialog, none);
            EXPECT_TRUE(dialog.GetPicture().isNull()) << none;
            EXPECT_EQ(Drawn(area), 0) << none;
            // Going back to the good file between bad ones means each bad file replaces a showing
            // picture, so a null picture proves it was dropped rather than never drawn.
            Select(dialog, good);
        }
        // Unticking drops the picture and is remembered.
        ClickControl(d, KpdFileOpenDialog::kCheckId);
        EXPECT_FALSE(state.on);
        EXPECT_TRUE(dialog.GetPicture().isNull());
        EXPECT_EQ(Drawn(area), 0);
        ClickControl(d, KpdFileOpenDialog::kCheckId);
        EXPECT_FALSE(dialog.GetPicture().isNull());
        // The third click leaves the box unticked before accepting, which is what the second run
        // starts from.
        ClickControl(d, KpdFileOpenDialog::kCheckId);
        dialog.accept();
        EXPECT_TRUE(dialog.GetPicture().isNull());
    });
    // The preview form stands in for the program's chooser only.
    KQtFileChooser plain;
    // The preview chooser wraps whatever chooser is installed while it lives; afterwards the plain
    // one must be installed again.
    KFileChooser::Install(&plain);
    std::string chosen;
    {
        KpdPreviewChooser preview(state);
        EXPECT_TRUE(KFileChooser::Open("排料文件(*.KMD)|*.KMD|所有文件(*.*)|*.*||", "",
                                       m_dir.string(), chosen));
    }
    // Compared as paths, not strings, so separator or form differences don't count.
    EXPECT_EQ(std::filesystem::path(chosen), std::filesystem::path(good));

    // The next dialog of the run starts unticked and shows nothing.
    m_runner.Queue([&](QDialog& d) {
        auto& dialog = static_cast<KpdFileOpenDialog&>(d);
        EXPECT_FALSE(FindControl<QCheckBox>(&d, KpdFileOpenDialog::kCheckId)->isChecked());
        Select(dialog, good);
        EXPECT_TRUE(dialog.GetPicture().isNull());
        d.reject();
    });
    {
        KpdPreviewChooser again(state);
        // Rejecting the dialog makes Open return false.
        EXPECT_FALSE(KFileChooser::Open("排料文件(*.KMD)|*.KMD||", "", m_dir.string(), chosen));
    }
    EXPECT_EQ(KFileChooser::Installed(), &plain);
    // With no chooser installed, making a preview chooser installs nothing.
    KFileChooser::Install(nullptr);
    KpdPreviewChooser none(state);
    EXPECT_EQ(KFileChooser::Installed(), nullptr);
}

TEST(LayplanPreviewFit, SquareFillsTheHeightWideIsCentredDown) {
    struct Case {
        int w, h;
        KDeviceRect area, expected;
    };
    // Rects read left, top, right, bottom. 50x50 into 200x100 scales by height to 100x100 and
    // centres across: left (200-100)/2 = 50. 300x100 into a 201-wide area scales to 201x67, top
    // 10+(201-67)/2 = 77. A zero width keeps the whole area.
    const Case cases[] = {
        {50, 50, {0, 0, 200, 100}, {50, 0, 150, 100}},
        {400, 200, {0, 0, 200, 200}, {0, 50, 200, 150}},
        {300, 100, {10, 10, 211, 211}, {10, 77, 211, 144}},
        {100, 300, {0, 0, 200, 200}, {67, 0, 133, 200}},
        {0, 10, {0, 0, 20, 20}, {0, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitPicture(c.w, c.h, c.area), c.expected) << c.w << "x" << c.h;
    }
}

TEST_F(LayplanDialogsTest, EveryDialogFitsItsWindowWithoutOverlaps) {
    KMarkSpacePresenter space;
    KUnitConvertPresenter units;
    KMarkerScalePresenter scale(0.1);
    // Each entry names a dialog and builds it fresh; the presenters are shared by all of them.
    ExpectSoundLayouts({
        {"KBmpOutputDlg", [&] { return std::make_unique<KBmpOutputDlg>(scale); }},
        {"KMarkSpaceDlg", [&] { return std::make_unique<KMarkSpaceDlg>(space); }},
        {"KSmallMarkerDlg", [&] { return std::make_unique<KSmallMarkerDlg>(scale); }},
        {"KUnitConvertDlg", [&] { return std::make_unique<KUnitConvertDlg>(units); }},
    });
}

TEST_F(LayplanDialogsTest, MarkSpaceInTheDisplayUnit) {
    KLenUnitTable units;
    // Entry 1 of the built-in table; the stored 5 shows as "0.5", so stored values are ten times
    // the shown centimetres.
    const KLenUnit* centimetres = units.GetAt(1);
    KMarkSpacePresenter spacing(centimetres);
    spacing.m_dSpacing = 5;
    m_runner.Queue([](QDialog& d) {
        // 158 is the dialog's id, 1044 the spacing field, 1047 the unit label, 1048 the tick box
        // and 1 the OK button.
        EXPECT_EQ(GetControlId(&d), 158);
        EXPECT_EQ(ControlText(d, 1044), "0.5");
        EXPECT_EQ(ControlText(d, 1047), QString::fromUtf8("厘米"));
        EXPECT_FALSE(FindControl<QCheckBox>(&d, 1048)->isChecked());
        SavePng(d, "layplan_mark_space_dialog.png");
        ClickControl(d, 1);
    });
    KMarkSpaceDlg first(spacing);
    EXPECT_EQ(KDialogRunner::Exec(first), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(spacing.m_dSpacing, 5);

    m_runner.Queue([](QDialog& d) {
        TypeInControl(d, 1044, "abc");
        ClickControl(d, 1048);
        ClickControl(d, 1);
    });
    KMarkSpaceDlg second(spacing);
    EXPECT_EQ(KDialogRunner::Exec(second), QDialog::Accepted);
    // A non-number keeps the old spacing and raises exactly one prompt, while the tick still sets
    // m_nReplaceAll.
    EXPECT_DOUBLE_EQ(spacing.m_dSpacing, 5);
    EXPECT_EQ(spacing.m_nReplaceAll, 1);
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_EQ(m_prompt.Messages()[0], "请输入数字!");

    m_runner.Queue([](QDialog& d) {
        TypeInControl(d, 1044, "1.25");
        ClickControl(d, 1);
    });
    KMarkSpaceDlg third(spacing);
    EXPECT_EQ(KDialogRunner::Exec(third), QDialog::Accepted);
    // 1.25 shown centimetres are stored as 12.5.
    EXPECT_DOUBLE_EQ(spacing.m_dSpacing, 12.5);

    KMarkSpacePresenter noUnit;
    // With no unit the name falls back to "毫米".
    EXPECT_EQ(noUnit.UnitName(), "毫米");
}

TEST_F(LayplanDialogsTest, UnitCalculatorTable) {
    KLenUnitTable units;
    struct Entry {
        int id;
        const char* text;
    };
    struct Case {
        const char* what;
        int unit;  // in the built-in table, -1 for none
        int radio;
        std::vector<Entry> typed;
        const char* result;
        const char* expression;  // empty: not checked
    };
    // Radio 1060 is the default; 1066 shows the result and 1056 the expression, e.g. 72 inches
    // over 36 gives 2 yards.
    const Case cases[] = {
        {"cm to yards", 1, 1060, {{1057, "91.44"}}, "1", "91.44/91.44"},
        {"mm to yards", 0, 1060, {{1057, "914.4"}}, "1", "914.4/914.4"},
        {"inch to yards", 3, 1060, {{1057, "72"}}, "2", "72/36"},
        {"yards to cm", 1, 1061, {{1058, "2"}}, "182.88", "2*91.44"},
        {"knit", 1, 1062, {{1044, "2"}, {1051, "1.5"}, {1052, "200"}, {1053, "1.05"}}, "630",
         "2*1.5*200*1.05"},
        {"down", 1, 1063, {{1054, "3"}, {1055, "2"}}, "6", "3*2"},
        {"typed, not computable", 1, 1060, {{1056, "1+"}}, "0", "1+"},
        {"typed", 1, 1060, {{1056, "(1+2)*4"}}, "12", ""},
    };
    bool first = true;
    for (const Case& c : cases) {
        KUnitConvertPresenter presenter(c.unit < 0 ? nullptr : units.GetAt(c.unit));
        // c and first are captured by reference; the script runs during Exec below while c is
        // still alive.
        m_runner.Queue([&](QDialog& d) {
            EXPECT_EQ(GetControlId(&d), 166);
            EXPECT_TRUE(FindControl<QRadioButton>(&d, 1060)->isChecked());
            EXPECT_EQ(ControlText(d, 1066), "0");
            EXPECT_EQ(ControlText(d, 1064), "");
            ClickControl(d, c.radio);
            for (const Entry& entry : c.typed) TypeInControl(d, entry.id, entry.text);
            EXPECT_EQ(ControlText(d, 1066).toStdString(), c.result) << c.what;
            // An empty expression skips this check.
            if (*c.expression) EXPECT_EQ(ControlText(d, 1056).toStdString(), c.expression) << c.what;
            // "计算" computes again and leaves the dialog open.
            ClickControl(d, 1);
            EXPECT_TRUE(d.isVisible()) << c.what;
            if (first) SavePng(d, "layplan_unit_convert_dialog.png");
            first = false;
            // Button 2 closes the dialog, so every case ends Rejected.
            ClickControl(d, 2);
        });
        KUnitConvertDlg dialog(presenter);
        EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Rejected) << c.what;
    }
}

TEST_F(LayplanDialogsTest, BackgroundDialogTilesThePicture) {
    // A 3x2 grey tile with one red pixel at its origin marks where each copy starts.
    QImage tile(3, 2, QImage::Format_RGB32);
    tile.fill(QColor(200, 200, 200));
    tile.setPixelColor(0, 0, QColor(255, 0, 0));
    KFileBitmap bitmap;
    bitmap = tile;
    KGlobalData::SetSysBitmapFile(&bitmap);
    KBackgroundDialog dialog(158);
    dialog.resize(60, 40);
    const QImage shown = dialog.grab().toImage();
    SavePng(dialog, "layplan_background_dialog.png");
    KGlobalData::SetSysBitmapFile(nullptr);
    EXPECT_EQ(GetControlId(&dialog), 158);
    // The tile's origin at (0, 0), (3, 0), (0, 2) and (3, 2).
    for (const QPoint at : {QPoint(0, 0), QPoint(3, 0), QPoint(0, 2), QPoint(3, 2), QPoint(57, 38)}) {
        EXPECT_EQ(shown.pixelColor(at), QColor(255, 0, 0)) << at.x() << "," << at.y();
    }
    EXPECT_EQ(shown.pixelColor(1, 0), QColor(200, 200, 200));
    // Grabbed after the global bitmap is cleared: no red at the origin shows the picture is read
    // at paint time.
    const QImage plain = dialog.grab().toImage();
    EXPECT_NE(plain.pixelColor(0, 0), QColor(255, 0, 0));
}

}  // namespace
