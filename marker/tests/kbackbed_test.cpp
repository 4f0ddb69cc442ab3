/*
 * Tests the back-bed dialog's presenter: a chosen marker file's first bed is copied onto the
 * harness's selected bed as its back bed, and an empty path removes it after a question. The
 * presenter is driven by OnChoose, which takes a path from the scripted file chooser, and then
 * OnOK, which applies it and returns whether the dialog may close. Failing files must leave the
 * layer's bytes and the back bed as they were. A widget-only fixture then runs the real Qt dialog
 * through a scripted runner.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "marker/dialogs/kbackbedpresenter.h"
#include "marker/model/arrange/kmarrange.h"
#include "marker/testing/kmsamplelayer.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/widgets/kmakerqtui.h"
#include "platform/file/kfile.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// Marker files in the test's own folder, and a harness whose selected bed
// takes their first beds as its back bed.
class KBackBedTest : public ::testing::Test {
protected:
    // Each test writes into a folder named after the test itself, so files from different tests
    // cannot collide.
    KBackBedTest() {
        m_dir = TestOutputDir() / "vzlay-backbed" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(m_dir);
    }
    // Saves the layer into an in-memory KFile and writes its bytes, giving a marker file that
    // opens again.
    std::string Write(const std::string& name, const KMLayer& layer) {
        KFile file;
        EXPECT_TRUE(layer.Save(&file));
        return WriteBytes(name, file.Bytes());
    }
    // Writes raw bytes as given, which is how the broken and non-marker files are made.
    std::string WriteBytes(const std::string& name, const std::string& bytes) {
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(KFile(bytes).SaveAs(path));
        return path;
    }
    // Chooses the path with button 10001, then OK.
    bool ChooseAndApply(KBackBedPresenter& presenter, const std::string& path) {
        m_chooser.QueuePath(path);
        EXPECT_TRUE(presenter.OnChoose());
        EXPECT_EQ(presenter.GetPath(), path);
        return presenter.OnOK();
    }

    std::filesystem::path m_dir;
    // The harness supplies the maker, its selected bed, the recording prompt and the view used by
    // every test here.
    KMToolHarness h{"vzlay-backbed"};
    // Queued paths are handed out in order to OnChoose, and each request is recorded for the
    // filter and folder checks.
    KScriptedFileChooser m_chooser;
};

TEST_F(KBackBedTest, EmptyPathRemovesAfterTheQuestion) {
    KRecordingPrompt& prompt = h.Prompt();
    KBackBedPresenter presenter(h.Maker());
    // No back bed: closes without a question.
    EXPECT_TRUE(presenter.OnOK());
    EXPECT_TRUE(prompt.Questions().empty());

    // With a back bed, OnOK asks first; it still returns true when the answer is no, but the back
    // bed stays until the answer is yes.
    h.Bed().SetBackBed(kmsample::SampleBed("背景", false));
    prompt.QueueAnswer(false);
    EXPECT_TRUE(presenter.OnOK());
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions()[0], "排料底图将被删除,是否真的需要删除?");
    EXPECT_NE(h.Bed().GetBackBed(), nullptr);
    prompt.QueueAnswer(true);
    EXPECT_TRUE(presenter.OnOK());
    EXPECT_EQ(h.Bed().GetBackBed(), nullptr);

    // Without a marker layer the dialog stays.
    std::unique_ptr<KMLayer> layer = h.Maker().SetLayer(nullptr);
    EXPECT_FALSE(presenter.OnOK());
    EXPECT_FALSE(presenter.OnChoose());
    h.Maker().SetLayer(std::move(layer));
}

TEST_F(KBackBedTest, FilesThatGiveNoBackBedKeepTheDialogOpen) {
    KRecordingPrompt& prompt = h.Prompt();
    const std::string good = Write("good.kmd", *kmsample::SampleLayer());
    KFile whole;
    ASSERT_TRUE(whole.Open(good));
    auto emptyFirst = std::make_unique<KMLayer>();
    emptyFirst->Add(std::make_unique<KMBed>());
    emptyFirst->Add(kmsample::SampleBed("床二", false));
    struct Case {
        const char* what;
        std::string path;
        const char* message;
    };
    // An empty message means the file fails with no prompt; only a file that cannot be opened
    // shows "文件打开失败!".
    const Case cases[] = {
        {"missing", (m_dir / "none.kmd").string(), "文件打开失败!"},
        {"truncated", WriteBytes("cut.kmd", whole.Bytes().substr(0, whole.Bytes().size() / 2)), ""},
        {"not a marker", WriteBytes("text.kmd", "hello, not a marker\n"), ""},
        {"first bed empty", Write("empty-first.kmd", *emptyFirst), ""},
    };
    // Each failed apply must leave the saved layer byte for byte as it was.
    const std::string before = h.LayerBytes();
    for (const Case& c : cases) {
        const size_t messages = prompt.Messages().size();
        KBackBedPresenter presenter(h.Maker());
        EXPECT_FALSE(ChooseAndApply(presenter, c.path)) << c.what;
        if (*c.message) {
            ASSERT_EQ(prompt.Messages().size(), messages + 1) << c.what;
            EXPECT_EQ(prompt.Messages().back(), c.message);
            EXPECT_EQ(prompt.Captions().back(), "打开");
            EXPECT_EQ(prompt.Icons().back(), KPrompt::IconEnum::Information);
        } else {
            EXPECT_EQ(prompt.Messages().size(), messages) << c.what;
        }
        EXPECT_EQ(h.LayerBytes(), before) << c.what;
    }
    // The chooser's question.
    const KScriptedFileChooser::Request& request = m_chooser.Requests()[0];
    EXPECT_EQ(request.filter, "排料文件(*.KMD)|*.KMD|所有文件(*.*)|*.*||");
    EXPECT_EQ(request.defaultExtension, "");
    EXPECT_EQ(request.startFolder, h.Maker().GetSystemVar()->GetMarkFilePath());
}

TEST_F(KBackBedTest, ChosenFilesFirstBedBecomesTheBackBed) {
    auto first = kmsample::SampleLayer();
    const std::string one = Write("one.kmd", *first);
    auto second = std::make_unique<KMLayer>();
    auto bed = kmsample::SampleBed("二", false);
    // Each group of the second file is moved by 400000 and 300000 so its back bed can be told from
    // the first one.
    for (const std::unique_ptr<KMArrange>& group : bed->GetArrange()) group->_Move(400000, 300000);
    second->Add(std::move(bed));
    const std::string two = Write("two.kmd", *second);

    KBackBedPresenter presenter(h.Maker());
    ASSERT_TRUE(ChooseAndApply(presenter, one));
    const KMBed* back = h.Bed().GetBackBed();
    ASSERT_NE(back, nullptr);
    // The copy keeps each group's UUID, piece count and coordinates but holds no link to its
    // source piece, since the loaded document is gone.
    const KMBed::Arranges& source = first->GetBed().front()->GetArrange();
    ASSERT_EQ(back->GetArrange().size(), source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const KMArrange& copy = *back->GetArrange()[i];
        // Nothing of the freed document is referred to.
        EXPECT_EQ(copy.GetSrcMarkEnding(), nullptr);
        EXPECT_EQ(copy.GetUUID(), source[i]->GetUUID());
        ASSERT_EQ(copy.GetCount(), source[i]->GetCount());
        EXPECT_EQ(copy.GetAt(0)->GetOuterOutline().x, source[i]->GetAt(0)->GetOuterOutline().x);
    }
    EXPECT_TRUE(back->GetFile().empty());

    // A second background replaces the first (ASan sees the first freed).
    KBackBedPresenter again(h.Maker());
    ASSERT_TRUE(ChooseAndApply(again, two));
    // A new back bed object replaces the old; the moved outline's left edge, 400000, proves it
    // came from the second file.
    ASSERT_NE(h.Bed().GetBackBed(), back);
    EXPECT_EQ(h.Bed().GetBackBed()->GetArrange().front()->GetAt(0)->GetOuterOutline().m_left,
              400000);
    h.ExpectReloadIdentical();

    // Drawn under the bed's own pieces with switch 21 on, in its own dark red.
    auto own = std::make_unique<KMArrange>();
    own->Add(kmsample::Piece("上", 430000, 310000, 60000, 30000));
    own->_InitRect();
    h.Bed().AddArrange(std::move(own));
    // With the back-bed switch on, the shown image must have more than 20 pixels in dark red (128,
    // 0, 0).
    h.Bed().GetPutOutControl().SetAt(KPutOutControl::kBackBed, 1);
    h.WritePng("marker_back_bed.png");
    const KSurface& shown = h.View().GetShownImage();
    int dark = 0;
    for (int y = 0; y < shown.GetHeight(); ++y) {
        for (int x = 0; x < shown.GetWidth(); ++x) dark += shown.GetPixel(x, y) == KRgb(128, 0, 0);
    }
    EXPECT_GT(dark, 20);
    // shown is a reference to the view's image, so after EraseBkgnd redraws with the switch off
    // the same count must find no dark red at all.
    h.Bed().GetPutOutControl().SetAt(KPutOutControl::kBackBed, 0);
    h.View().EraseBkgnd(nullptr);
    int left = 0;
    for (int y = 0; y < shown.GetHeight(); ++y) {
        for (int x = 0; x < shown.GetWidth(); ++x) left += shown.GetPixel(x, y) == KRgb(128, 0, 0);
    }
    EXPECT_EQ(left, 0);
}

// Without a maker UI the chooser is never asked and OnChoose fails.
TEST_F(KBackBedTest, ChoosingNeedsAnInstalledUi) {
    h.Maker().SetMakerUi(nullptr);
    KBackBedPresenter presenter(h.Maker());
    EXPECT_FALSE(presenter.OnChoose());
    EXPECT_TRUE(m_chooser.Requests().empty());
}

class KBackBedDialogTest : public KBackBedTest {
protected:
    // Replaces the base SetUp so these tests only run with a widget application.
    void SetUp() override { VZ_REQUIRE_WIDGET_APPLICATION(); }
};

TEST_F(KBackBedDialogTest, TypedTextIsIgnoredOkUsesTheChosenPath) {
    KScriptedDialogRunner runner;
    KMakerQtUi ui;
    const std::string chosen = Write("chosen.kmd", *kmsample::SampleLayer());
    m_chooser.QueuePath(chosen);
    // In the dialog, button 10001 fills field 10000 with the chosen path; the text is then
    // overwritten with a missing file before OK, and the back bed is still set with no message, so
    // OK uses the chosen path.
    runner.Queue([&](QDialog& d) {
        EXPECT_EQ(GetControlId(&d), 10030);
        auto* path = FindControl<QLineEdit>(&d, 10000);
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->text().isEmpty());
        QTest::mouseClick(FindControl<QPushButton>(&d, 10001), Qt::LeftButton);
        EXPECT_EQ(path->text().toStdString(), chosen);
        path->setText(QString::fromStdString((m_dir / "typed-but-missing.kmd").string()));
        EXPECT_TRUE(d.grab().save(
            QString::fromStdString((TestOutputDir() / "marker_back_bed_dialog.png").string())));
        QTest::mouseClick(FindControl<QPushButton>(&d, 1), Qt::LeftButton);
    });
    EXPECT_EQ(h.Maker().LoadBackBedFile(), 0);  // the harness's scripted ui answers Cancel
    // RunBackBedDialog on a KMakerQtUi shows the real dialog, and the queued script answers it.
    EXPECT_TRUE(ui.RunBackBedDialog());
    EXPECT_EQ(runner.Titles().back(), "背景排料设置");
    EXPECT_NE(h.Bed().GetBackBed(), nullptr);
    EXPECT_TRUE(h.Prompt().Messages().empty());

    // Cancel changes nothing.
    runner.Queue([](QDialog& d) { QTest::mouseClick(FindControl<QPushButton>(&d, 2), Qt::LeftButton); });
    EXPECT_FALSE(ui.RunBackBedDialog());
    EXPECT_NE(h.Bed().GetBackBed(), nullptr);
}

}  // namespace
