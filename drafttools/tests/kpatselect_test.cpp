/*
 * Tests the preview presenter, the piece and split selection presenters, their Qt dialogs reached
 * through KDraftUiService, and the scripted UI service. The preview presenter scales one or two
 * outlines into a client area minus a margin and flips each part's selection on a press inside it.
 * The select presenter lists piece names and previews the chosen piece's clean outline as both
 * parts. The split presenter supplies a caption and refuses OK when a selection is required but
 * none is made. Dialog tests queue one callback per dialog on the runner, in the order the service
 * opens them, and each callback must close its dialog.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kpolygon.h"
#include "drafttools/dialogs/kpatpreviewpresenter.h"
#include "drafttools/dialogs/kpatselectpresenter.h"
#include "drafttools/dialogs/kpatsplitpresenter.h"
#include "drafttools/widgets/kdraftuiservice.h"
#include "frame/testing/kscripteduiservice.h"
#include "pattern/model/kpattern.h"
#include "platform/testing/kcontrolinput.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// Corners run top-left, top-right, bottom-right, bottom-left, so m_x and m_y always hold four
// matching entries.
std::unique_ptr<KPolygon> Box(double left, double top, double right, double bottom) {
    auto outline = std::make_unique<KPolygon>();
    outline->m_x = {left, right, right, left};
    outline->m_y = {top, top, bottom, bottom};
    return outline;
}

using Part = KPATPreviewPresenter::Part;

// The parts' points as pixels, for comparing with hand-computed ones.
std::vector<double> Points(const Part& part) {
    std::vector<double> points;
    for (size_t i = 0; i < part.x.size(); ++i) {
        points.push_back(part.x[i]);
        points.push_back(part.y[i]);
    }
    return points;
}

TEST(KPATPreviewPresenter, FitsBothPartsIntoTheClientLessTheMargin) {
    // Client 116 x 66: room 100 x 50 from (8, 8). Box (0,0)-(200,50): s = 2,
    // fitted 100 x 25, centred down by 50/2 - 25/2 = 12.5.
    const auto a = Box(0, 0, 100, 50);
    const auto b = Box(100, 0, 200, 50);
    KPATPreviewPresenter preview;
    preview.SetParts(a.get(), b.get(), 116, 66);
    // A's x 0..100 halves to 8..58. Its y 0..50 halves to 25 pixels starting at 8 + 12.5 = 20.5,
    // ending at 45.5. B continues from 58 to 108.
    EXPECT_EQ(Points(preview.GetPartA()), (std::vector<double>{8, 20.5, 58, 20.5, 58, 45.5, 8, 45.5}));
    EXPECT_EQ(Points(preview.GetPartB()), (std::vector<double>{58, 20.5, 108, 20.5, 108, 45.5, 58, 45.5}));
    // Odd room 201 x 100: s = 0.5 and the integer half of 201 is 100, so x
    // starts at 8 + 100 - 100 (not 8.5).
    KPATPreviewPresenter odd;
    odd.SetParts(a.get(), nullptr, 217, 116);
    // The box doubles to 200 x 100 in room 201 x 100. The x offset is 100 - 100 = 0, so x runs
    // from 8 to 208, and the height fills 8..108.
    EXPECT_EQ(Points(odd.GetPartA()), (std::vector<double>{8, 8, 208, 8, 208, 108, 8, 108}));

    // Fitting fitted parts changes nothing.
    const std::vector<double> before = Points(preview.GetPartA());
    // The fitted parts already fill the 116 x 66 room exactly, so fitting again is idempotent.
    preview.Fit(116, 66);
    EXPECT_EQ(Points(preview.GetPartA()), before);
}

TEST(KPATPreviewPresenter, LeavesPartsAloneWithoutRoomOrExtent) {
    struct Case {
        const char* name;
        double right;
        double bottom;
        int width;
        int height;
    };
    // The cases are a zero-extent box, a width of 16 that the 8-pixel margins on both sides reduce
    // to nothing, and a client smaller than the margins. In each, the points stay as given.
    const Case cases[] = {
        {"a box without width and height", 5, 5, 116, 66},
        {"a client of 16 pixels", 50, 50, 16, 100},
        {"a client of 10 x 10", 50, 50, 10, 10},
    };
    for (const Case& c : cases) {
        const auto a = Box(5, 5, c.right, c.bottom);
        KPATPreviewPresenter preview;
        preview.SetParts(a.get(), a.get(), c.width, c.height);
        Part unmoved;
        unmoved.x = a->m_x;
        unmoved.y = a->m_y;
        EXPECT_EQ(Points(preview.GetPartA()), Points(unmoved)) << c.name;
    }
}

// After SetParts both parts start unselected. Each press flips every part that contains the point
// and leaves the others alone.
TEST(KPATPreviewPresenter, APressFlipsThePartsItLiesIn) {
    const auto a = Box(0, 0, 100, 50);
    const auto b = Box(100, 0, 200, 50);
    KPATPreviewPresenter preview;
    preview.SetParts(a.get(), b.get(), 116, 66);
    bool first = true;
    bool second = true;
    preview.GetSelect(first, second);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);

    preview.OnLButtonDown(30, 30);  // inside A
    preview.GetSelect(first, second);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    preview.OnLButtonDown(2, 2);  // outside both
    preview.GetSelect(first, second);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    preview.OnLButtonDown(30, 30);  // twice deselects
    preview.GetSelect(first, second);
    EXPECT_FALSE(first);

    // One outline as both parts: a press flips both.
    preview.SetParts(a.get(), a.get(), 116, 66);
    // (58, 33) is the centre of the box fitted alone into 8..108 by 8..58, so it lies in both
    // parts.
    preview.OnLButtonDown(58, 33);
    preview.GetSelect(first, second);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST(KPATSelectPresenter, ShowsAndChoosesTheSelectedPiece) {
    KRecordingPrompt prompt;
    KPattern first;
    first.SetName("前片");
    auto* outline = Box(0, 0, 100, 50).release();
    first.AddOutline(outline);
    first.SetCleanOutline(outline);
    KPattern bare;  // no clean outline
    bare.SetName("后片");

    // With no pieces, OnInitDialog returns -1, the preview stays empty, and OnOK refuses with one
    // message and an empty caption.
    KPATSelectPresenter empty;
    EXPECT_EQ(empty.OnInitDialog(116, 66), -1);
    EXPECT_TRUE(empty.GetNames().empty());
    EXPECT_TRUE(empty.GetPreview().GetPartA().x.empty());
    EXPECT_FALSE(empty.OnOK());
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"请选择裁片!"}));
    EXPECT_EQ(prompt.Captions(), (std::vector<std::string>{""}));

    KPATSelectPresenter select;
    select.AddPattern(&first);
    select.AddPattern(&bare);
    EXPECT_EQ(select.GetNames(), (std::vector<std::string>{"前片", "后片"}));
    // Index 0 is selected at once, and the preview shows the first piece's clean outline as both A
    // and B.
    EXPECT_EQ(select.OnInitDialog(116, 66), 0);
    EXPECT_EQ(select.GetSelPattern(), &first);
    EXPECT_EQ(select.GetPreview().GetPartA().x.size(), 4u);
    EXPECT_EQ(Points(select.GetPreview().GetPartA()), Points(select.GetPreview().GetPartB()));
    // A piece without a clean outline leaves the preview empty; an index past the list selects
    // null.
    select.OnSelChange(1, 116, 66);
    EXPECT_EQ(select.GetSelPattern(), &bare);
    EXPECT_TRUE(select.GetPreview().GetPartA().x.empty());
    select.OnSelChange(5, 116, 66);
    EXPECT_EQ(select.GetSelPattern(), nullptr);
}

TEST(KPATSplitPresenter, CaptionAndMustSelect) {
    KRecordingPrompt prompt;
    // The default caption holds until SetTitle replaces it. OnOK passes until a selection is
    // required; then it refuses with a message and caption.
    KPATSplitPresenter split;
    EXPECT_EQ(split.GetCaption(), "分割选择");
    split.SetTitle("选择保留部分");
    EXPECT_EQ(split.GetCaption(), "选择保留部分");
    EXPECT_TRUE(split.OnOK());
    split.SetMustSelect(true);
    EXPECT_FALSE(split.OnOK());
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"请选择..."}));
    EXPECT_EQ(prompt.Captions(), (std::vector<std::string>{"选择提示"}));
}

class PATSelectDialogs : public KWidgetTest {
protected:
    KRecordingPrompt prompt;
    KScriptedDialogRunner runner;
    KDraftUiService ui;
};

void Save(QWidget& widget, const char* name) {
    widget.grab().save(QString::fromStdString((TestOutputDir() / name).string()));
}

// Finds the preview by object name rather than by control id.
QWidget* Preview(QDialog& dialog) {
    return dialog.findChild<QWidget*>(QStringLiteral("KPATPreviewWnd"));
}

TEST_F(PATSelectDialogs, PieceChoiceThroughTheService) {
    KPattern front;
    front.SetName("前片");
    auto* outline = Box(0, 0, 100, 50).release();
    front.AddOutline(outline);
    front.SetCleanOutline(outline);
    KPattern back;
    back.SetName("后片");
    auto* backOutline = Box(0, 0, 40, 80).release();
    back.AddOutline(backOutline);
    back.SetCleanOutline(backOutline);

    // First call: the list is empty and the label 4050 hidden. OK is refused, so the dialog stays,
    // and Cancel makes SelectPattern return 0.
    runner.Queue([](QDialog& dialog) {  // no piece: OK stays, Cancel closes
        auto* list = FindControl<QListWidget>(&dialog, 4060);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0);
        EXPECT_FALSE(FindControl<QLabel>(&dialog, 4050)->isVisible());
        ClickControl(dialog, 1);
        EXPECT_TRUE(dialog.isVisible());
        ClickControl(dialog, 2);
    });
    // Second call: row 0 starts current; choosing row 1 and pressing OK returns 1 with the back
    // piece.
    runner.Queue([](QDialog& dialog) {
        auto* list = FindControl<QListWidget>(&dialog, 4060);
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("后片"));
        list->setCurrentRow(1);
        Save(dialog, "piece_select_dialog.png");
        ClickControl(dialog, 1);
    });

    KPattern* chosen = nullptr;
    EXPECT_EQ(ui.SelectPattern({}, chosen), 0);
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"请选择裁片!"}));
    EXPECT_EQ(ui.SelectPattern({&front, &back}, chosen), 1);
    EXPECT_EQ(chosen, &back);
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"裁片选择", "裁片选择"}));
}

TEST_F(PATSelectDialogs, SplitChoiceThroughTheService) {
    const auto a = Box(0, 0, 100, 50);
    const auto b = Box(100, 0, 200, 50);
    // The first call needs no selection, so OK returns 1 with both flags cleared.
    runner.Queue([](QDialog& dialog) { ClickControl(dialog, 1); });  // nothing to select
    runner.Queue([](QDialog& dialog) {
        ClickControl(dialog, 1);  // must select: stays
        EXPECT_TRUE(dialog.isVisible());
        QWidget* preview = Preview(dialog);
        ASSERT_NE(preview, nullptr);
        // The preview takes the label's place, with the same geometry.
        EXPECT_EQ(preview->geometry(), FindControl<QLabel>(&dialog, 4050)->geometry());
        // The left part lies in the left half of the preview.
        const QPoint left(preview->width() / 4, preview->height() / 2);
        QTest::mouseClick(preview, Qt::LeftButton, {}, left);
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(1, 1));  // outside: nothing
        const QImage image = preview->grab().toImage();
        // Selected A, unselected B and the white background each have their own fill colour.
        EXPECT_EQ(image.pixelColor(left), QColor(220, 172, 255));
        EXPECT_EQ(image.pixelColor(preview->width() * 3 / 4, preview->height() / 2), QColor(200, 255, 255));
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
        // A bordered window: its edge is drawn, the parts lie inside it.
        for (const QPoint edge : {QPoint(0, preview->height() / 2), QPoint(preview->width() / 2, 0),
                                  QPoint(preview->width() - 1, preview->height() / 2)}) {
            EXPECT_EQ(image.pixelColor(edge), image.pixelColor(0, 0)) << edge.x() << "," << edge.y();
        }
        EXPECT_NE(image.pixelColor(0, 0), QColor(Qt::white));
        Save(dialog, "split_select_dialog.png");
        Save(*preview, "piece_preview_one_selected.png");
        ClickControl(dialog, 1);
    });
    // Third call: Cancel returns 0. The empty title gives the default caption, the third entry of
    // Titles.
    runner.Queue([](QDialog& dialog) { ClickControl(dialog, 2); });

    bool first = true;
    bool second = true;
    EXPECT_EQ(ui.SelectSplitPart(a.get(), b.get(), false, "", first, second), 1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(ui.SelectSplitPart(a.get(), b.get(), true, "保留部分", first, second), 1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"请选择..."}));
    EXPECT_EQ(ui.SelectSplitPart(a.get(), b.get(), true, "", first, second), 0);
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"分割选择", "保留部分", "分割选择"}));
}

TEST(KScriptedUiService, AnswersThePieceAndSplitChoices) {
    KScriptedUiService scripted;
    KPattern piece;
    // Queued answers are consumed in order: choice 0 returns 1 with that piece, then the cancel
    // returns 0.
    scripted.QueuePatternChoice(0);
    scripted.QueuePatternChoiceCancel();
    KPattern* chosen = nullptr;
    EXPECT_EQ(KUiService::Current().SelectPattern({&piece}, chosen), 1);
    EXPECT_EQ(chosen, &piece);
    EXPECT_EQ(KUiService::Current().SelectPattern({&piece}, chosen), 0);
    scripted.QueueSplitPart(false, true);
    bool first = true;
    bool second = false;
    // The split answer overrides the flags passed in, and the request's title is recorded for
    // inspection.
    EXPECT_EQ(KUiService::Current().SelectSplitPart(nullptr, nullptr, true, "t", first, second), 1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    ASSERT_EQ(scripted.SplitRequests().size(), 1u);
    EXPECT_EQ(scripted.SplitRequests()[0].title, "t");
}

}  // namespace
