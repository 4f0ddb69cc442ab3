/*
 * Runs IDigitInputTool, which traces new pieces from digitizer puck presses, through a
 * KDigitSession. The fixture's Run registers the tool under kInputId and a plain ITool under
 * kOtherId, then dispatches a case's pucks, turning each kSwitch into a switch to the other tool
 * and back. It reports the layer, the view's message count, the tool's state, its run and its
 * current piece as one string. The other tests check how moves place the cursor point and screen
 * cursor, how raw board records decode into presses, and how the run is drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/testing/kdigitdescribe.h"
#include "digitizer/testing/kdigitsession.h"
#include "digitizer/tools/idigitinputtool.h"
#include "digitizer/tools/kdigitfunctions.h"
#include "digitizer/tools/kdigiticons.h"

namespace {

using Puck = KDigitSession::Puck;
namespace F = KDigitFunction;

constexpr unsigned kInputId = 1;
constexpr unsigned kOtherId = 2;
// A pseudo press: another tool is made current, then the input tool again.
constexpr long kSwitch = 1000;

struct Case {
    const char* what;
    std::vector<Puck> pucks;
    const char* expected;
};

class IDigitInputToolTest : public ::testing::Test {
protected:
    KDigitSession session{"input"};

    Puck P(long function, double x, double y) const { return session.Press(function, x, y); }
    // A closed outline of three traced points: (0,0) (50,0) (50,40), closed by 16.
    std::vector<Puck> Outline() const {
        return {P(F::kStraightPoint, 0, 0), P(F::kStraightPoint, 50, 0),
                P(F::kStraightPoint, 50, 40), P(F::kEnd, 0, 0)};
    }
    // Appends more to a copy of first, so a case can chain a finished outline with further
    // presses.
    std::vector<Puck> Then(std::vector<Puck> first, const std::vector<Puck>& more) const {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    }

    // Each call registers a fresh input tool and another plain tool. The registry must be emptied
    // between calls, since a second tool added under an id is kept behind the first and never
    // found by id.
    std::string Run(const std::vector<Puck>& pucks) {
        auto& tool = static_cast<IDigitInputTool&>(
            session.Use(kInputId, std::make_unique<IDigitInputTool>()));
        session.Commands().AddTool(kOtherId, std::make_unique<ITool>(), 0);
        for (const Puck& puck : pucks) {
            // A kSwitch puck is never dispatched; it only makes the other tool current and then
            // the input tool again.
            if (puck.function == kSwitch) {
                // Leaving for the other tool and coming back finishes a piece in progress; the
                // mid-piece switch case expects it in the layer with one message.
                session.Commands().SetCurrTool(kOtherId);
                session.Commands().SetCurrTool(kInputId);
            } else {
                session.Dispatch(puck);
            }
        }
        // The current piece is the one still being traced or awaiting 15; it reads "-" once 15 or
        // a tool switch has put it into the layer.
        const KDPattern* current = tool.GetCurrPattern();
        return "layer=" + kddescribe::Layer(session.Layer()) +
               " msgs=" + std::to_string(session.View().messages.size()) +
               " state=" + std::to_string(tool.GetState()) +
               " run=" + kddescribe::Run(tool.GetTrace()) +
               " cur=" + (current ? kddescribe::Piece(*current) : "-");
    }
};

}  // namespace

// The case texts name functions by number: 16 (kEnd) and 9 (kClose) close outlines and mark lines,
// 3 and 4 place marks, and 14 places the grain line. 13 (kCancel) backs out and 15 (kFinishAll)
// puts the piece into the layer. Repeats and tool switches are covered too.
TEST_F(IDigitInputToolTest, PuckSessions) {
    const std::vector<Puck> outline = Outline();
    const Case cases[] = {
        {"the first press is a corner whatever its function", {P(F::kFreePoint, 0, 0)},
         "layer= msgs=0 state=0 run=c c cur=-"},
        {"points of each kind; 12 adds nothing to a run",
         {P(F::kStraightPoint, 0, 0), P(F::kCurvePoint, 10, 0), P(F::kFreePoint, 20, 0),
          P(F::kNewPiece, 30, 0), P(F::kStraightPoint, 30, 10)},
         "layer= msgs=0 state=0 run=c u f c c cur=-"},
        {"5, 6 and unbound keys are ignored",
         {P(F::kStraightPoint, 0, 0), P(F::kStartGrading, 1, 1), P(F::kEndGrading, 2, 2),
          {-1, '7', 3, 3}},
         "layer= msgs=0 state=0 run=c c cur=-"},
        {"16 with two traced points does nothing",
         {P(F::kStraightPoint, 0, 0), P(F::kStraightPoint, 50, 0), P(F::kEnd, 1, 1)},
         "layer= msgs=0 state=0 run=c c c cur=-"},
        {"16 with three traced points closes the outline on its first point", outline,
         "layer= msgs=0 state=0 run= cur=o4c"},
        {"9 after three points: the first point, then the first point again",
         {P(F::kStraightPoint, 0, 0), P(F::kStraightPoint, 50, 0), P(F::kStraightPoint, 50, 40),
          P(F::kClose, 1, 1)},
         "layer= msgs=0 state=0 run= cur=o5c"},
        {"9 with a piece closes a mark line",
         Then(outline, {P(F::kStraightPoint, 10, 10), P(F::kStraightPoint, 20, 10),
                        P(F::kStraightPoint, 20, 20), P(F::kClose, 2, 2)}),
         "layer= msgs=0 state=0 run= cur=o4c l4c"},
        {"3 right after starting marks the first point",
         {P(F::kStraightPoint, 0, 0), P(F::kOuterMark, 0, 0), P(F::kStraightPoint, 50, 0),
          P(F::kInnerMark, 50, 1), P(F::kStraightPoint, 50, 40), P(F::kEnd, 1, 1)},
         "layer= msgs=0 state=0 run= cur=o4c i[1] m[0]"},
        {"3 and 4 on an empty run: marks of the piece, or nothing without one",
         Then({P(F::kInnerMark, 5, 5)}, Then(outline, {P(F::kInnerMark, 30, 30)})),
         "layer= msgs=0 state=0 run= cur=o4c i[3]"},
        {"14 twice places the grain line, twice more moves it",
         Then(outline, {P(F::kGrain, 10, 20), P(F::kGrain, 40, 20), P(F::kGrain, 15, 25),
                        P(F::kGrain, 45, 25)}),
         "layer= msgs=0 state=0 run= cur=o4c g[25,35>55,35]"},
        {"14 without a piece does nothing", {P(F::kGrain, 10, 20)},
         "layer= msgs=0 state=0 run= cur=-"},
        {"presses other than 13 to 16 wait while the grain line waits for its tail",
         Then(outline, {P(F::kGrain, 10, 20), P(F::kStraightPoint, 30, 30), P(F::kEnd, 31, 31)}),
         "layer= msgs=0 state=5 run=c c cur=o4c"},
        {"13 cancels a waiting grain line",
         Then(outline, {P(F::kGrain, 10, 20), P(F::kCancel, 10, 21)}),
         "layer= msgs=0 state=0 run= cur=o4c"},
        {"13 drops the last traced point",
         {P(F::kStraightPoint, 0, 0), P(F::kCurvePoint, 50, 0), P(F::kStraightPoint, 50, 40),
          P(F::kCancel, 1, 1)},
         "layer= msgs=0 state=0 run=c u c cur=-"},
        {"13 on a fresh run drops it whole",
         {P(F::kStraightPoint, 0, 0), P(F::kCancel, 1, 1), P(F::kCancel, 2, 2)},
         "layer= msgs=0 state=0 run= cur=-"},
        {"15 without a piece and a short run discards it",
         {P(F::kStraightPoint, 0, 0), P(F::kStraightPoint, 50, 0), P(F::kFinishAll, 0, 1)},
         "layer= msgs=0 state=0 run= cur=-"},
        {"15 with three traced points makes the piece and puts it in the layer",
         {P(F::kStraightPoint, 0, 0), P(F::kStraightPoint, 50, 0), P(F::kStraightPoint, 50, 40),
          P(F::kFinishAll, 0, 1)},
         "layer=o4c msgs=1 state=0 run= cur=-"},
        {"15 with a piece puts it in the layer once",
         Then(outline, {P(F::kFinishAll, 5, 5), P(F::kFinishAll, 6, 6)}),
         "layer=o4c msgs=1 state=0 run= cur=-"},
        {"15 ends a pending mark line first",
         Then(outline, {P(F::kStraightPoint, 10, 10), P(F::kStraightPoint, 20, 10),
                        P(F::kFinishAll, 6, 6)}),
         "layer=o4c l2 msgs=1 state=0 run= cur=-"},
        {"a repeated record is dropped",
         {P(F::kStraightPoint, 0, 0), P(F::kStraightPoint, 50, 0), P(F::kStraightPoint, 50, 0)},
         "layer= msgs=0 state=0 run=c c c cur=-"},
        {"another tool made current mid-piece puts the piece into the layer",
         Then(outline, {P(F::kStraightPoint, 10, 10), P(F::kStraightPoint, 20, 10),
                        P(F::kStraightPoint, 20, 20), {kSwitch, 0, 0, 0}}),
         "layer=o4c l3 msgs=1 state=0 run= cur=-"},
        {"two pieces in a row",
         Then(Then(outline, {P(F::kFinishAll, 5, 5)}),
              Then({P(F::kStraightPoint, 100, 0), P(F::kStraightPoint, 150, 0),
                    P(F::kStraightPoint, 150, 40), P(F::kStraightPoint, 100, 40)},
                   {P(F::kClose, 0, 0), P(F::kFinishAll, 1, 0)})),
         "layer=o4c | o6c msgs=2 state=0 run= cur=-"},
    };
    // Commands, layer and messages are reset, so each case starts with no tool, no piece and a
    // zero message count.
    for (const Case& c : cases) {
        session.Commands().Empty();
        session.Layer().Empty();
        session.View().messages.clear();
        session.Dispatch(KDigitSession::Move(-1, -1));  // no repeat across cases
        EXPECT_EQ(Run(c.pucks), c.expected) << c.what;
    }
}

// A move shows the screen cursor at the board position plus 10 in each axis, so (30,40) shows at
// (40,50). Without a run nothing is refreshed. After a press at (0,0), which lands at x=10, the
// run gains a second point that follows the cursor to (40,50), and a refresh is asked.
TEST_F(IDigitInputToolTest, MovesTheCursorPointAndTheScreenCursor) {
    auto& tool =
        static_cast<IDigitInputTool&>(session.Use(kInputId, std::make_unique<IDigitInputTool>()));
    session.Dispatch(KDigitSession::Move(30, 40));
    EXPECT_EQ(session.View().screenCursors.back(), (KDevicePoint{40, 50}));
    EXPECT_TRUE(session.View().refreshes.empty());  // no run to follow
    session.Dispatch({P(F::kStraightPoint, 0, 0), KDigitSession::Move(30, 40)});
    const KDigitTrace& run = tool.GetTrace();
    ASSERT_EQ(run.GetCount(), 2);
    EXPECT_EQ(run.GetAtPoint(0)->x, 10);
    EXPECT_EQ(run.GetAtPoint(1)->x, 40);
    EXPECT_EQ(run.GetAtPoint(1)->y, 50);
    EXPECT_EQ(session.View().refreshes.back(), 1);
    session.MouseMove(5, 5);
    EXPECT_EQ(session.View().GetIcon(), KDigitIcons::kCross);
    EXPECT_FALSE(KDigitIcons::GetIcon(KDigitIcons::kCross).isNull());
    // An icon id with no image gives a null icon, while kCross has one.
    EXPECT_TRUE(KDigitIcons::GetIcon(141).isNull());
}

// Each record is a key, two blanks and two five-digit fields, ended by a carriage return, with a
// blank key meaning a move. 00500 reads as 50 mm, as Record('1', 50, 40) shows in reverse.
TEST_F(IDigitInputToolTest, RawRecordsDecodeIntoPresses) {
    auto& tool =
        static_cast<IDigitInputTool&>(session.Use(kInputId, std::make_unique<IDigitInputTool>()));
    // Key 1 is the straight point, F the end; a blank key is a move.
    for (const char* record : {"1  00000 00000\r", "1  00500 00000\r", "   00600 00100\r",
                               "1  00500 00400\r", "F  00000 00000\r"}) {
        EXPECT_TRUE(session.DispatchRecord(record)) << record;
    }
    // A record too short for that layout is refused and dispatches nothing.
    EXPECT_FALSE(session.DispatchRecord("short\r"));
    ASSERT_NE(tool.GetCurrPattern(), nullptr);
    EXPECT_EQ(kddescribe::Piece(*tool.GetCurrPattern()), "o4c");
    EXPECT_EQ(tool.GetCurrPattern()->GetAtPoint(1)->x, 60);  // 50 mm on the board, plus the origin
    EXPECT_EQ(KDigitSession::Record('1', 50, 40), "1  00500 00400\r");
}

// The free point (200,150) is drawn at (210,160), and the cursor point (300,200) at (310,210). The
// rubber segment from the last corner, drawn at (310,110), to the cursor point is the vertical
// line x=310. So (310,160) is black, and (400,160), on no line, stays white.
TEST_F(IDigitInputToolTest, DrawsTheRunWithRedCrossesOnFreePoints) {
    auto& tool =
        static_cast<IDigitInputTool&>(session.Use(kInputId, std::make_unique<IDigitInputTool>()));
    session.Dispatch({P(F::kStraightPoint, 100, 100), P(F::kFreePoint, 200, 150),
                      P(F::kStraightPoint, 300, 100), KDigitSession::Move(300, 200)});
    const QImage image = session.View().Render(tool).copy();
    // A cross at the free point (210, 160): red arms beside the centre.
    EXPECT_EQ(image.pixelColor(213, 160), QColor(225, 0, 0));
    // The rubber segment from the last corner down to the cursor point.
    EXPECT_EQ(image.pixelColor(310, 160), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(400, 160), QColor(Qt::white));
}
