/*
 * Drives the digitizer's editing tools through a KDigitSession: IDigitEditTool with sequences of
 * puck presses, and ICorrectTool and IDeleteTool with mouse clicks, moves, keys and double clicks.
 * Each test builds a selected piece in the session's layer with the helpers below and registers
 * the tool under kToolId with Use. It casts the returned reference back to the concrete type, then
 * checks the piece, the tool's state, or the view's icon, pixels or prompt questions. Prompt
 * answers are queued before the click that asks. Several tests empty the layer mid-session to show
 * that the tools let go of what they pointed into.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/model/geometry/kmath.h"
#include "digitizer/piece/kdcurve.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/testing/kdigitdescribe.h"
#include "digitizer/testing/kdigitsession.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "digitizer/tools/icorrecttool.h"
#include "digitizer/tools/idigitedittool.h"
#include "digitizer/tools/ideletetool.h"
#include "digitizer/tools/kdigitfunctions.h"
#include "digitizer/tools/kdigiticons.h"
#include "platform/testing/krecordingprompt.h"

namespace {

using Puck = KDigitSession::Puck;
namespace F = KDigitFunction;

// Registry id for the tool under test; each test registers exactly one tool, so any fixed value
// serves.
constexpr unsigned kToolId = 1;

// The sample outline (corners, a curve point at (130, 50), a free point at
// (70, 85)), selected in the layer.
KDPattern* AddSelectedOutline(KDLayer& layer) {
    // The piece is built outside the layer so kdsample::AddOutline can fill it before Add takes
    // ownership; after Add the layer holds it, and the tests reassign the returned pointer after
    // each Layer().Empty().
    auto piece = std::make_unique<KDPattern>();
    kdsample::AddOutline(*piece);
    KDPattern* raw = layer.Add(std::move(piece));
    // Selection matters: IDigitEditTool's sessions work on the selected piece, and the unselected
    // case expects the piece unchanged.
    layer.SetSelectedDPattern(raw);
    return raw;
}

// Same as AddSelectedOutline with the fuller sample piece, whose grain line runs (50,60)-(100,60)
// and which has an inner mark at (120,20) and a mark line through (40,40), as the hovers and picks
// below rely on.
KDPattern* AddSelectedFullPiece(KDLayer& layer) {
    KDPattern* raw = layer.Add(kdsample::FullPiece());
    layer.SetSelectedDPattern(raw);
    return raw;
}

// Radians from degrees: Degrees(180) is π and Degrees(20) is about 0.349; all angles passed to
// KMath here are in radians.
double Degrees(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// A triangle of corners whose first side, from (200, 200), runs at the angle,
// and a level grain line from (400, 300) to (460, 300) turned by grainAngle
// about its head.
KDPattern* AddAngledPiece(KDLayer& layer, double sideAngle, double grainAngle = 0) {
    auto piece = std::make_unique<KDPattern>();
    KDPoint* a = piece->AddPoint(std::make_unique<KDPoint>(200, 200));
    double bx = 0, by = 0;
    // b is (300,200) turned by sideAngle about a=(200,200), so side a-b is 100 long; with
    // sideAngle 0 it runs level to (300,200).
    KMath::Rotate(bx, by, 300, 200, 200, 200, sideAngle);
    KDPoint* b = piece->AddPoint(std::make_unique<KDPoint>(bx, by));
    KDPoint* c = piece->AddPoint(std::make_unique<KDPoint>(100, 350));
    // Listing a again at the end closes the outline on its first point; every entry is a corner,
    // so side a-b is a straight side for the alignment test.
    for (KDPoint* point : {a, b, c, a}) piece->GetCleanOutline().Add(point, KDCurve::kCorner);
    double tx = 0, ty = 0;
    // The tail (460,300) is turned about the head (400,300), so the grain line is 60 long at
    // grainAngle; AddAngledPiece(layer, 0, Degrees(30)) gives a level first side and a grain line
    // at 30 degrees.
    KMath::Rotate(tx, ty, 460, 300, 400, 300, grainAngle);
    KDPoint* head = piece->AddPoint(std::make_unique<KDPoint>(400, 300));
    KDPoint* tail = piece->AddPoint(std::make_unique<KDPoint>(tx, ty));
    piece->SetSiLiuLine(std::make_unique<KDLine>(head, tail));
    KDPattern* raw = layer.Add(std::move(piece));
    layer.SetSelectedDPattern(raw);
    return raw;
}

// Direction from the grain line's head to its tail, in radians; it needs a piece that has a grain
// line, and callers compare it modulo 2π.
double GrainAngle(const KDPattern& piece) {
    const KDLine* grain = piece.GetSiLiuLine();
    return KMath::Angle(grain->GetHead()->x, grain->GetHead()->y, grain->GetTail()->x,
                        grain->GetTail()->y);
}

}  // namespace

// For every case the selected sample outline is rebuilt and a new IDigitEditTool takes the case's
// presses; the checked text joins the piece's description, the tool's state and its run.
TEST(IDigitEditTool, PuckSessionsOnTheSelectedPiece) {
    struct Case {
        const char* what;
        bool select;
        std::vector<Puck> pucks;
        const char* expected;
    };
    KDigitSession session("edit");
    // P wraps session.Press so the case table can give each puck a function and a position; the
    // pucks take effect when the loop dispatches them.
    auto P = [&](long function, double x, double y) { return session.Press(function, x, y); };
    const Case cases[] = {
        {"without a selected piece 1, 2, 3, 4, 11, 12 and 14 do nothing", false,
         {P(F::kCurvePoint, 1, 1), P(F::kStraightPoint, 2, 2), P(F::kOuterMark, 3, 3),
          P(F::kInnerMark, 4, 4), P(F::kFreePoint, 5, 5), P(F::kNewPiece, 6, 6),
          P(F::kGrain, 7, 7)},
         "layer=o7c state=0 run="},
        {"9 after two traced points closes a mark line of three entries", true,
         {P(F::kStraightPoint, 30, 30), P(F::kStraightPoint, 50, 30), P(F::kClose, 1, 1)},
         "layer=o7c l3c state=0 run="},
        {"16 makes a mark line with its kinds; 12 adds nothing", true,
         {P(F::kStraightPoint, 30, 30), P(F::kCurvePoint, 50, 35), P(F::kNewPiece, 60, 35),
          P(F::kStraightPoint, 70, 30), P(F::kEnd, 1, 1)},
         "layer=o7c l3 state=0 run="},
        {"15 with a one-point run discards it", true,
         {P(F::kStraightPoint, 30, 30), P(F::kFinishAll, 1, 1)}, "layer=o7c state=0 run="},
        {"15 with a longer run keeps it as a mark line", true,
         {P(F::kStraightPoint, 30, 30), P(F::kStraightPoint, 50, 30), P(F::kFinishAll, 1, 1)},
         "layer=o7c l2 state=0 run="},
        {"3 and 4 on an empty run mark new points of the piece", true,
         {P(F::kOuterMark, 40, 40), P(F::kInnerMark, 50, 50)}, "layer=o7c i[7] m[6] state=0 run="},
        {"3 in a run marks the last traced point", true,
         {P(F::kStraightPoint, 30, 30), P(F::kOuterMark, 30, 31), P(F::kStraightPoint, 50, 30),
          P(F::kEnd, 1, 1)},
         "layer=o7c l2 m[6] state=0 run="},
        {"14 twice places the grain line, twice more moves it", true,
         {P(F::kGrain, 30, 60), P(F::kGrain, 90, 60), P(F::kGrain, 31, 61), P(F::kGrain, 91, 61)},
         "layer=o7c g[41,71>101,71] state=0 run="},
        {"15 while the grain line waits drops its head", true,
         {P(F::kGrain, 30, 60), P(F::kFinishAll, 1, 1)}, "layer=o7c state=0 run="},
        {"13 while the grain line waits cancels it", true,
         {P(F::kGrain, 30, 60), P(F::kCancel, 1, 1), P(F::kEnd, 2, 2)}, "layer=o7c state=0 run="},
        {"presses other than 13 to 16 wait while the grain line waits", true,
         {P(F::kGrain, 30, 60), P(F::kStraightPoint, 1, 1)}, "layer=o7c state=5 run=c c"},
    };
    // Commands and layer are emptied first, so no run, waiting grain line or piece from one case
    // reaches the next.
    for (const Case& c : cases) {
        session.Commands().Empty();
        session.Layer().Empty();
        // As in the input tool test, a move to (-1,-1) between cases keeps a case's first press
        // from matching the previous case's last record, because a repeated record is dropped.
        session.Dispatch(KDigitSession::Move(-1, -1));
        KDPattern* piece = AddSelectedOutline(session.Layer());
        // The unselected case still builds the piece, so its description can be checked for being
        // untouched.
        if (!c.select) session.Layer().SetSelectedDPattern(nullptr);
        // Use registers the new tool under kToolId and returns a base reference; the cast is back
        // to the type just given.
        auto& tool =
            static_cast<IDigitEditTool&>(session.Use(kToolId, std::make_unique<IDigitEditTool>()));
        session.Dispatch(c.pucks);
        // The piece is described even when not selected, so any press that reached it would show
        // in the text.
        EXPECT_EQ("layer=" + kddescribe::Piece(*piece) + " state=" + std::to_string(tool.GetState()) +
                      " run=" + kddescribe::Run(tool.GetTrace()),
                  c.expected)
            << c.what;
        // No edit session sends a view message, while the input tool sends one when it puts a
        // piece into the layer.
        EXPECT_TRUE(session.View().messages.empty()) << c.what;
    }
}

// Emptying the layer frees the piece the tool is editing; later presses, a render and a new piece
// must not reach the old one.
TEST(IDigitEditTool, DropsItsPieceWhenTheLayerIsEmptied) {
    KDigitSession session("editempty");
    AddSelectedOutline(session.Layer());
    auto& tool =
        static_cast<IDigitEditTool&>(session.Use(kToolId, std::make_unique<IDigitEditTool>()));
    session.Dispatch({session.Press(F::kStraightPoint, 30, 30),
                      session.Press(F::kStraightPoint, 50, 30)});
    // Two traced points plus the point that follows the cursor, which joins the run after the
    // first press, as the input tool's cursor test shows.
    ASSERT_EQ(tool.GetTrace().GetCount(), 3);
    session.Layer().Empty();  // as a new document does
    session.Dispatch({session.Press(F::kStraightPoint, 60, 30), session.Press(F::kEnd, 1, 1),
                      session.Press(F::kFinishAll, 2, 2)});
    // The render after the emptied layer must not draw the freed piece; the checks after it show
    // the tool holds neither a piece nor a run.
    session.View().Render(tool);
    EXPECT_EQ(tool.GetCurrPattern(), nullptr);
    EXPECT_EQ(tool.GetTrace().GetCount(), 0);
    // A new selected piece takes mark lines again.
    KDPattern* piece = AddSelectedOutline(session.Layer());
    session.Dispatch({session.Press(F::kStraightPoint, 30, 30),
                      session.Press(F::kStraightPoint, 50, 30), session.Press(F::kEnd, 3, 3)});
    EXPECT_EQ(kddescribe::Piece(*piece), "o7c l2");
    // An id with no tool makes the registry call the current tool's Exit and leave none current,
    // as the registry test's unknown-id case shows.
    session.Commands().SetCurrTool(99);
}

// A click on the free point turns its outline entry into a curve point and a second click turns it
// back; a click on a corner or on nothing changes no kind. The indexes checked are those of the
// clicked point in the sample outline.
TEST(ICorrectTool, FlipsPointKinds) {
    KDigitSession session("flip");
    KDPattern* piece = AddSelectedOutline(session.Layer());
    session.Use(kToolId, std::make_unique<ICorrectTool>());
    const KDCurve& outline = piece->GetCleanOutline();
    session.Click(70, 85);  // the free point
    EXPECT_EQ(outline.GetAtKind(4), KDCurve::kCurvePoint);
    session.Click(70, 85);
    EXPECT_EQ(outline.GetAtKind(4), KDCurve::kFreePoint);
    session.Click(120, 20);  // a corner stays one
    EXPECT_EQ(outline.GetAtKind(1), KDCurve::kCorner);
    session.Click(300, 300);  // nothing there
    EXPECT_EQ(outline.GetAtKind(2), KDCurve::kCurvePoint);
    // The cursor shows what lies under the mouse.
    const struct {
        double x, y;
        unsigned icon;
    } hovers[] = {{130, 50, KDigitIcons::kPoint}, {70, 85, KDigitIcons::kFreePoint},
                  {20, 50, KDigitIcons::kSegment}, {300, 300, KDigitIcons::kCross}};
    for (const auto& hover : hovers) {
        session.MouseMove(hover.x, hover.y);
        EXPECT_EQ(session.View().GetIcon(), hover.icon) << hover.x << "," << hover.y;
    }
}

// With the grain line at (50,60)-(100,60), (50,60) is its head, (100,60) its tail and (75,60) a
// point along it, which the icons tell apart.
TEST(ICorrectTool, DragsTheGrainLineEnds) {
    KDigitSession session("drag");
    KDPattern* piece = AddSelectedFullPiece(session.Layer());  // grain (50,60)-(100,60)
    auto& tool = static_cast<ICorrectTool&>(session.Use(kToolId, std::make_unique<ICorrectTool>()));
    KDLine* grain = piece->GetSiLiuLine();
    session.MouseMove(50, 60);
    EXPECT_EQ(session.View().GetIcon(), KDigitIcons::kGrainEnd);
    session.MouseMove(75, 60);
    EXPECT_EQ(session.View().GetIcon(), KDigitIcons::kGrainLine);

    // Without Ctrl the head follows the mouse.
    session.LeftDown(50, 60);
    EXPECT_EQ(tool.GetDragMode(), ICorrectTool::kDragHead);
    session.MouseMove(55, 70);
    EXPECT_EQ(grain->GetHead()->x, 55);
    EXPECT_EQ(grain->GetHead()->y, 70);
    session.LeftUp(55, 70);
    EXPECT_EQ(tool.GetDragMode(), ICorrectTool::kNoDrag);

    // With Ctrl, mostly below the tail: exactly vertical; mostly beside the head: level.
    session.KeyDown(ITool::kKeyControl);
    // With Ctrl held, a dragged end snaps relative to the other end. Dragging the head to
    // (110,140) is 10 across and 80 down from the tail (100,60), so the line becomes vertical and
    // the head lands at (100,140). Dragging the tail to (20,130) is 80 across and 10 up from that
    // head, so the line becomes level and the tail lands at (20,140).
    session.LeftDown(55, 70);
    session.MouseMove(110, 140);
    EXPECT_EQ(grain->GetHead()->x, grain->GetTail()->x);
    EXPECT_EQ(grain->GetHead()->y, 140);
    session.LeftUp(110, 140);
    session.LeftDown(100, 60);
    EXPECT_EQ(tool.GetDragMode(), ICorrectTool::kDragTail);
    session.MouseMove(20, 130);
    EXPECT_EQ(grain->GetTail()->y, grain->GetHead()->y);
    EXPECT_EQ(grain->GetTail()->x, 20);
    session.LeftUp(20, 130);
    session.KeyUp(ITool::kKeyControl);

    // The whole line follows the mouse after a press on it, until a miss.
    const double headX = grain->GetHead()->x;
    // The line now runs (100,140)-(20,140). A press and release on it at (60,140) leave the tool
    // in line-drag mode, so the next move by (10,10) shifts both ends by that much.
    session.LeftDown(60, 140);
    ASSERT_EQ(tool.GetDragMode(), ICorrectTool::kDragLine);
    session.LeftUp(60, 140);
    session.MouseMove(70, 150);
    EXPECT_EQ(grain->GetHead()->x, headX + 10);
    EXPECT_EQ(tool.GetDragMode(), ICorrectTool::kDragLine);
    session.LeftDown(600, 500);
    EXPECT_EQ(tool.GetDragMode(), ICorrectTool::kNoDrag);

    // A drag ends when the grain line goes, and when the layer is emptied.
    session.LeftDown(70, 150);
    // After the shift the line runs along y=150, so (70,150) lies on it.
    ASSERT_EQ(tool.GetDragMode(), ICorrectTool::kDragLine);
    (void)piece->SetSiLiuLine(nullptr);
    // The grain line has just been removed from the piece under a drag; the next move ends the
    // drag.
    session.MouseMove(80, 150);
    EXPECT_EQ(tool.GetDragMode(), ICorrectTool::kNoDrag);
    piece = AddSelectedFullPiece(session.Layer());
    session.LeftDown(75, 60);
    ASSERT_EQ(tool.GetDragMode(), ICorrectTool::kDragLine);
    // Emptying the layer frees the dragged piece; the move and render that follow end the drag.
    session.Layer().Empty();
    session.MouseMove(80, 70);
    session.View().Render(tool);
    EXPECT_EQ(tool.GetDragMode(), ICorrectTool::kNoDrag);
}

TEST(ICorrectTool, AlignsTheGrainLineWithAStraightSide) {
    // The side's direction minus the line's: the turn the line makes. Both
    // directions count from 0 to 360 degrees, so with the line at 20 degrees
    // a side 60 degrees below it lies at 300 degrees from it: the line turns
    // by 300 + 180 and ends against the side.
    const struct {
        double difference;
        double turn;
    } cases[] = {{100, 280}, {60, 60}, {-60, 120}, {-100, 80}};
    // In each case the piece's first side lies c.difference degrees from a grain line at 20
    // degrees. A click on the line's midpoint puts the tool in line-drag mode, and a press on the
    // side's midpoint turns the line about its own midpoint by c.turn. For difference 100 the side
    // is at 120 and the line ends at 20+280=300, the side's direction reversed; for 60 it ends at
    // 80, the side's own direction.
    for (const auto& c : cases) {
        KDigitSession session("align");
        const double grain = Degrees(20);
        KDPattern* piece = AddAngledPiece(session.Layer(), grain + Degrees(c.difference), grain);
        auto& tool =
            static_cast<ICorrectTool&>(session.Use(kToolId, std::make_unique<ICorrectTool>()));
        const KDLine* line = piece->GetSiLiuLine();
        const double mx = (line->GetHead()->x + line->GetTail()->x) / 2;
        const double my = (line->GetHead()->y + line->GetTail()->y) / 2;
        session.Click(mx, my);
        ASSERT_EQ(tool.GetDragMode(), ICorrectTool::kDragLine);
        const KDPoint* a = piece->GetAtPoint(0);
        const KDPoint* b = piece->GetAtPoint(1);
        session.LeftDown((a->x + b->x) / 2, (a->y + b->y) / 2);
        EXPECT_EQ(tool.GetDragMode(), ICorrectTool::kDragLine);
        // std::remainder folds the difference into [-π, π], so a result off from the expected turn
        // by a whole turn still counts as zero.
        const double turned = std::remainder(GrainAngle(*piece) - grain - Degrees(c.turn),
                                             2 * std::numbers::pi);
        EXPECT_NEAR(turned, 0, 1e-9) << c.difference;
        // About the midpoint.
        EXPECT_NEAR((line->GetHead()->x + line->GetTail()->x) / 2, mx, 1e-9);
        EXPECT_NEAR((line->GetHead()->y + line->GetTail()->y) / 2, my, 1e-9);
    }
}

// A click on the grain line's midpoint and a double click there ask the queued question once. Yes
// turns the piece so the line is level about its midpoint, while no leaves the line at 30 degrees.
TEST(ICorrectTool, DoubleClickLevelsThePieceOnYes) {
    for (const bool yes : {false, true}) {
        KDigitSession session("level");
        KRecordingPrompt prompt;
        prompt.QueueAnswer(yes);
        KDPattern* piece = AddAngledPiece(session.Layer(), 0, Degrees(30));
        session.Use(kToolId, std::make_unique<ICorrectTool>());
        const KDLine* line = piece->GetSiLiuLine();
        const double mx = (line->GetHead()->x + line->GetTail()->x) / 2;
        const double my = (line->GetHead()->y + line->GetTail()->y) / 2;
        session.Click(mx, my);
        session.LeftDouble(mx, my);
        // Exactly one question is asked per double click, and its text is checked as recorded.
        ASSERT_EQ(prompt.Questions(), std::vector<std::string>{"是否按照丝绺线矫正裁片?"});
        EXPECT_NEAR(std::remainder(GrainAngle(*piece), 2 * std::numbers::pi),
                    yes ? 0 : Degrees(30), 1e-9);
        if (yes) {
            EXPECT_NEAR(line->GetHead()->y, line->GetTail()->y, 1e-9);
            EXPECT_NEAR((line->GetHead()->x + line->GetTail()->x) / 2, mx, 1e-9);
        }
    }
}

// The delete tool works in two steps: a click picks an object and shows it in red, and the next
// left click anywhere asks the prompt. Yes deletes the pick, no keeps it, and either answer clears
// the pick.
TEST(IDeleteTool, PicksInRedAndDeletesAfterYes) {
    KDigitSession session("delete");
    KRecordingPrompt prompt;
    KDPattern* piece = AddSelectedFullPiece(session.Layer());
    auto& tool = static_cast<IDeleteTool&>(session.Use(kToolId, std::make_unique<IDeleteTool>()));

    const struct {
        double x, y;
        unsigned icon;
    } hovers[] = {{120, 20, KDigitIcons::kMarkPoint}, {75, 60, KDigitIcons::kGrainLine},
                  {40, 40, KDigitIcons::kMarkLine}, {20, 50, KDigitIcons::kPiece},
                  {400, 400, KDigitIcons::kCross}};
    for (const auto& hover : hovers) {
        session.MouseMove(hover.x, hover.y);
        EXPECT_EQ(session.View().GetIcon(), hover.icon) << hover.x << "," << hover.y;
    }

    // The first click on the inner mark only shows it in red.
    session.Click(120, 20);
    // The pick is the piece's first inner mark, held by the tool until the next click.
    EXPECT_EQ(tool.GetPending(), piece->GetAtInnerFlag(0));
    const QImage image = session.View().Render(tool).copy();
    // The picked mark is drawn in pure red at its place on the rendered view.
    EXPECT_EQ(image.pixelColor(123, 23), QColor(255, 0, 0));
    EXPECT_TRUE(prompt.Questions().empty());
    // The second click anywhere asks; No keeps everything.
    prompt.QueueAnswer(false);
    session.Click(500, 500);
    // The second click lands on nothing; its only effect is the question.
    EXPECT_EQ(prompt.Questions(), std::vector<std::string>{"确实需要删除吗?"});
    EXPECT_EQ(piece->GetInnerFlagCount(), 1);
    EXPECT_EQ(tool.GetPending(), nullptr);
    // Yes deletes it.
    session.Click(120, 20);
    prompt.QueueAnswer(true);
    // The answer is queued before the click that asks, since the question is put during that
    // click.
    session.Click(500, 500);
    EXPECT_EQ(piece->GetInnerFlagCount(), 0);
    // A right click drops a pick.
    session.Click(75, 60);
    // A right click after a pick clears it without a question, so only three questions are
    // recorded by the end.
    session.RightDown(75, 60);
    EXPECT_EQ(tool.GetPending(), nullptr);
    // The grain line takes the whole piece.
    session.Click(75, 60);
    // Picking the grain line and answering yes deletes the whole piece it belongs to, which leaves
    // the layer empty.
    prompt.QueueAnswer(true);
    session.Click(500, 500);
    EXPECT_EQ(session.Layer().GetCount(), 0);
    EXPECT_EQ(prompt.Questions().size(), 3u);
}

// The tool must not keep a pick whose object has been freed, whether through an emptied layer or a
// direct delete on the piece.
TEST(IDeleteTool, ForgetsAPickWhoseLayerWasEmptied) {
    KDigitSession session("deleteempty");
    KRecordingPrompt prompt;
    AddSelectedFullPiece(session.Layer());
    auto& tool = static_cast<IDeleteTool&>(session.Use(kToolId, std::make_unique<IDeleteTool>()));
    session.Click(75, 60);
    ASSERT_NE(tool.GetPending(), nullptr);
    session.Layer().Empty();
    // After the layer is emptied and the view rendered, the next click asks nothing, so the pick
    // has not survived the emptied layer.
    session.View().Render(tool);
    session.Click(500, 500);  // no question: nothing is pending any more
    EXPECT_TRUE(prompt.Questions().empty());
    // A pick whose object went (here with its whole piece) is forgotten too.
    KDPattern* piece = AddSelectedFullPiece(session.Layer());
    session.Click(40, 40);
    ASSERT_EQ(tool.GetPending(), piece->GetAtFlagLine(0));
    // Deleting the picked object through the piece clears the pick at once, with no render or
    // click in between.
    piece->DeleteObject(piece->GetAtFlagLine(0));
    EXPECT_EQ(tool.GetPending(), nullptr);
}
