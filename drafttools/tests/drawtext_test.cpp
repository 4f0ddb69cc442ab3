// The text tool driven in world millimetres: new texts from a drag, moves,
// turns, key nudges, new strings and deletion of the selected texts.
#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/ktext.h"
#include "core/view/kviewcore.h"
#include "drafttools/drafting/ktooldrawtext.h"
#include "drafttools/tests/draw_tool_test.h"
#include "drafttools/widgets/kdraftuiservice.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// Texts are measured in their fonts, which need a running application.
class DrawText : public DrawToolTest<KToolDrawText> {
protected:
    void SetUp() override { VZ_REQUIRE_WIDGET_APPLICATION(); }
    // Builds a text centred at (x,y) with the angle in degrees and adds it straight to the current
    // frame, without going through the tool.
    KText* AddText(const std::string& string, double x, double y, double angle = 0) {
        auto* text = new KText();
        text->SetText(string);
        text->SetCenter(x, y);
        text->SetAngle(angle);
        harness.Frame().AddText(text);
        return text;
    }
    // The four corners are measured through the view's device context, so they depend on the font.
    // The tests take corner 1 or 2 as grab points for turning.
    std::array<KPoint, 4> Corners(const KText* text) {
        std::array<KPoint, 4> corners;
        text->GetPositon(harness.View().GetKDC(), corners);
        return corners;
    }
    static KPoint Center(const KText* text) {
        KPoint centre;
        text->GetCenter(&centre.x, &centre.y);
        return centre;
    }
    // A press, one pointer move to the target, then a release there; flags apply to the press
    // only.
    void Drag(const KPoint& from, const KPoint& to, unsigned flags = 0) {
        harness.Driver().press(from.x, from.y, flags);
        harness.move(to.x, to.y);
        harness.Driver().release(to.x, to.y);
    }
    // Copies the layer's selection in selection order. The click test depends on that order:
    // shift-adding `first` puts it after `second`.
    std::vector<KObject*> Selection() {
        std::vector<KObject*> selected;
        for (int i = 0; i < harness.Layer().GetSelObjectCount(); ++i) {
            selected.push_back(harness.Layer().GetAtSelObject(i));
        }
        return selected;
    }
};

TEST_F(DrawText, ADragLongerThanTenDeviceUnitsAsksForANewText) {
    const int texts = harness.Frame().GetTextCount();
    // A 10-unit drag asks nothing; an 11-unit drag asks for a string starting empty. The queued
    // cancel leaves no text and no snapshot.
    Drag({500, 450}, {510, 450});
    EXPECT_TRUE(harness.Ui().TextRequests().empty());
    harness.Ui().QueueTextCancel();
    Drag({500, 450}, {511, 450});
    ASSERT_EQ(harness.Ui().TextRequests().size(), 1u);
    EXPECT_EQ(harness.Ui().TextRequests()[0], "");
    EXPECT_EQ(harness.Frame().GetTextCount(), texts);
    EXPECT_EQ(undo.Snapshots(), 0);

    harness.Ui().QueueText("前片");
    // The new text is centred on the drag's midpoint: ((500+540)/2, (450+470)/2) = (520,460). It
    // becomes the only selection, takes one snapshot and returns the tool to idle.
    Drag({500, 450}, {540, 470});
    ASSERT_EQ(harness.Frame().GetTextCount(), texts + 1);
    const KText* made = harness.Frame().GetAtText(texts);
    EXPECT_EQ(made->GetText(), "前片");
    EXPECT_DOUBLE_EQ(Center(made).x, 520);
    EXPECT_DOUBLE_EQ(Center(made).y, 460);
    EXPECT_EQ(Selection(), std::vector<KObject*>({const_cast<KText*>(made)}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(tool->GetMode(), KToolDrawText::kIdle);
    harness.ExpectReloadIdentical();
}

TEST_F(DrawText, KeysNudgeAndTurnTheSelectedTexts) {
    KText* text = AddText("AB", 500, 450);
    // Each key turns by a fixed step: 0x70 and 0x71 by ±1, 0x72 and 0x73 by ±5, 0x74 and 0x75 by
    // ±45. Results wrap only past the range ends: 359.5+1 becomes 0.5 but 359+1 stays 360, and 1-1
    // stays 0.
    const struct {
        unsigned key;
        double angle, turned;
    } turns[] = {{0x70, 359.5, 0.5}, {0x70, 359, 360}, {0x71, 0.5, 359.5}, {0x71, 1, 0},
                 {0x72, 357, 2},     {0x73, 3, 358},   {0x74, 330, 15},    {0x75, 10, 325}};
    // The keys act on selected texts only, hence SelectAll first.
    tool->SelectAll();
    for (const auto& c : turns) {
        SCOPED_TRACE(c.key);
        text->SetAngle(c.angle);
        harness.key(c.key);
        EXPECT_DOUBLE_EQ(text->GetAngle(), c.turned);
    }
    const struct {
        unsigned key;
        double dx, dy;
    } nudges[] = {{0x25, -1, 0}, {0x26, 0, -1}, {0x27, 1, 0}, {0x28, 0, 1}};
    for (const auto& c : nudges) {
        const KPoint before = Center(text);
        harness.key(c.key);
        EXPECT_DOUBLE_EQ(Center(text).x, before.x + c.dx);
        EXPECT_DOUBLE_EQ(Center(text).y, before.y + c.dy);
    }
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(undo.Snapshots(), 0);
    harness.ExpectReloadIdentical();
}

TEST_F(DrawText, ClicksSelectShiftAddsAndADragMovesThemAll) {
    KText* first = AddText("T1", 300, 450);
    KText* second = AddText("T2", 600, 450);
    // A plain click replaces the selection with the text under it; shift appends.
    harness.click(300, 450);
    EXPECT_EQ(Selection(), std::vector<KObject*>({first}));
    harness.click(600, 450);
    EXPECT_EQ(Selection(), std::vector<KObject*>({second}));
    harness.click(300, 450, KViewCore::kFlagShift);
    EXPECT_EQ(Selection(), std::vector<KObject*>({second, first}));
    // A press on a selected text keeps the selection: both move.
    Drag({600, 450}, {620, 440});
    EXPECT_EQ(Selection().size(), 2u);
    EXPECT_DOUBLE_EQ(Center(first).x, 320);
    EXPECT_DOUBLE_EQ(Center(first).y, 440);
    EXPECT_DOUBLE_EQ(Center(second).x, 620);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(undo.Snapshots(), 0);

    // A double click gives every selected text the first one's string.
    harness.Ui().QueueText("袖");
    // The prompt starts from "T2" because `second` is first in the selection. The answer is then
    // written into every selected text.
    harness.dblclick(620, 440);
    ASSERT_EQ(harness.Ui().TextRequests().size(), 1u);
    EXPECT_EQ(harness.Ui().TextRequests()[0], "T2");
    EXPECT_EQ(first->GetText(), "袖");
    EXPECT_EQ(second->GetText(), "袖");
    harness.ExpectReloadIdentical();
}

TEST_F(DrawText, ACornerDragTurnsTheTextAfterThePointer) {
    KText* text = AddText("ABCD", 500, 450);
    harness.click(500, 450);
    // The target is corner 1 turned 30° about the centre (500,450). Pressing on the corner puts
    // the tool in kTurn.
    const KPoint corner = Corners(text)[1];
    KPoint target;
    KMath::Rotate(target.x, target.y, corner.x, corner.y, 500, 450, KMath::Radian(30));
    harness.Driver().press(corner.x, corner.y);
    EXPECT_EQ(tool->GetMode(), KToolDrawText::kTurn);
    harness.move(target.x, target.y);
    ASSERT_TRUE(harness.Paint());
    harness.Driver().release(target.x, target.y);
    EXPECT_NEAR(text->GetAngle(), 30, 0.5);  // the pointer moves in whole pixels
    const double turned = text->GetAngle();
    // After the turn, one of the text's corners must lie within 1.5 of the target, so the text
    // followed the pointer.
    double nearest = 1e9;
    for (const KPoint& corner2 : Corners(text)) {
        nearest = std::min(nearest, KMath::Distance(corner2.x, corner2.y, target.x, target.y));
    }
    EXPECT_LT(nearest, 1.5);
    EXPECT_TRUE(harness.Document().IsModified());

    // The right button leaves a turn running but abandons a move.
    harness.Driver().press(Corners(text)[1].x, Corners(text)[1].y);
    harness.rclick(700, 500);
    EXPECT_EQ(tool->GetMode(), KToolDrawText::kTurn);
    harness.Driver().release(600, 500);
    EXPECT_EQ(text->GetAngle(), turned);  // nothing selected to turn
    harness.click(500, 450);
    // After selecting the text, a press on its centre enters kMove. The right-click mid-move
    // returns the tool to idle and clears the selection, so the release moves nothing.
    harness.Driver().press(500, 450);
    EXPECT_EQ(tool->GetMode(), KToolDrawText::kMove);
    harness.move(550, 480);
    harness.rclick(550, 480);
    EXPECT_EQ(tool->GetMode(), KToolDrawText::kIdle);
    EXPECT_TRUE(Selection().empty());
    harness.Driver().release(550, 480);
    EXPECT_DOUBLE_EQ(Center(text).x, 500);
    EXPECT_DOUBLE_EQ(Center(text).y, 450);
}

TEST_F(DrawText, DeleteAsksThenTellsThePanes) {
    KText* first = AddText("T1", 300, 450);
    AddText("T2", 600, 450, 45);
    AddText("T3", 800, 450, 90);
    harness.WritePng("vzdraft_drawtext.png");
    tool->SelectAll();
    EXPECT_EQ(Selection().size(), 3u);
    // A right-click in empty space clears a full selection.
    harness.rclick(100, 500);
    EXPECT_TRUE(Selection().empty());
    harness.click(300, 450);
    harness.Commands().Clear();
    // Answering No, Delete still returns 1 but the text stays and no commands go out. Answering
    // Yes removes only the selected text, clears the selection and takes one snapshot.
    prompt.QueueAnswer(false);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(harness.Frame().FindTextA(first), 0);
    EXPECT_TRUE(harness.Commands().Commands().empty());
    prompt.QueueAnswer(true);
    EXPECT_EQ(tool->Delete(), 1);
    ASSERT_EQ(prompt.Questions().size(), 2u);
    EXPECT_EQ(prompt.Questions()[1], KToolDrawText::kDeleteQuestion);
    EXPECT_EQ(harness.Frame().FindTextA(first), -1);
    EXPECT_EQ(harness.Frame().GetTextCount(), 2);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(harness.Commands().Commands(),
              std::vector<KCommandEnum>({ObjectDeleted, SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
}

}  // namespace

namespace {

// Hovering sets the cursor to what a press would do: move on the text's body, turn on corner 2,
// nothing in empty space. Each check reads the latest cursor ID recorded by the UI.
TEST_F(DrawText, TheCursorShowsWhatAPressWouldDo) {
    KText* text = AddText("ABCD", 500, 450);
    const KPoint corner = Corners(text)[2];
    const struct {
        double x, y;
        unsigned cursor;
    } cases[] = {{500, 450, KToolDrawText::kCursorMoveText},
                 {corner.x, corner.y, KToolDrawText::kCursorTurnText},
                 {700, 520, KBaseTool::kCursorNothing}};
    for (const auto& c : cases) {
        harness.move(c.x, c.y);
        EXPECT_EQ(harness.Ui().CursorIds().back(), c.cursor);
    }
    // The turn cursor is drawn as a 32×32 pixmap that differs from the move cursor's.
    const QImage turn = KDraftUiService::CursorFor(KToolDrawText::kCursorTurnText).pixmap().toImage();
    const QImage move = KDraftUiService::CursorFor(KToolDrawText::kCursorMoveText).pixmap().toImage();
    EXPECT_EQ(turn.size(), QSize(32, 32));
    EXPECT_NE(turn, move);
}

}  // namespace
