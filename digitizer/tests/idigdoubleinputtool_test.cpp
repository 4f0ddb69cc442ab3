/*
 * Drives IDigDoubleInputTool through a KDigitSession with scripted puck presses and compares, as
 * one string, the layer, the number of view messages, the tool's mode, its current run and its
 * base and other pieces. The tool traces a base size, then another size, then grading positions
 * between them. A pseudo function, kSwitch, makes Run switch to a second plain tool and back, to
 * show what leaving mid-trace does. A second test checks the red guide strokes and that the
 * recorded position steps add up to the difference between the two sizes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "digitizer/piece/kddata.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/testing/kdigitdescribe.h"
#include "digitizer/testing/kdigitsession.h"
#include "digitizer/testing/krecordingdc.h"
#include "digitizer/tools/idigdoubleinputtool.h"
#include "digitizer/tools/kdigitfunctions.h"
#include "platform/testing/ktestoutput.h"

namespace {

using Puck = KDigitSession::Puck;
namespace F = KDigitFunction;

constexpr unsigned kToolId = 1;
constexpr unsigned kOtherId = 2;
// Run treats a puck with this function as a tool switch instead of dispatching it.
constexpr long kSwitch = 1000;

// Takes the first list by value and appends to it, so scripts can be chained with +.
std::vector<Puck> operator+(std::vector<Puck> first, const std::vector<Puck>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

class IDigDoubleInputToolTest : public ::testing::Test {
protected:
    KDigitSession session{"nested"};

    Puck P(long function, double x, double y) const { return session.Press(function, x, y); }
    // A square of side 100 + 2 * grow around (50, 50), traced from its upper
    // left corner; not yet closed.
    std::vector<Puck> Square(double grow) const {
        // For example, Square(10) runs from -10 to 110 on both axes.
        const double lo = -grow, hi = 100 + grow;
        return {P(F::kStraightPoint, lo, lo), P(F::kStraightPoint, hi, lo),
                P(F::kStraightPoint, hi, hi), P(F::kStraightPoint, lo, hi)};
    }
    // Base size and other size traced and ended: mode 3.
    std::vector<Puck> BothSizes() const {
        return Square(0) + std::vector<Puck>{P(F::kEnd, 1, 1), P(F::kFinishAll, 2, 2)} +
               Square(10) + std::vector<Puck>{P(F::kEnd, 3, 3), P(F::kFinishAll, 4, 4)};
    }

    IDigDoubleInputTool& Use() {
        auto& tool = static_cast<IDigDoubleInputTool&>(
            session.Use(kToolId, std::make_unique<IDigDoubleInputTool>()));
        // A second, plain tool gives kSwitch somewhere to switch to.
        session.Commands().AddTool(kOtherId, std::make_unique<ITool>(), 0);
        return tool;
    }

    std::string Run(const std::vector<Puck>& pucks) {
        IDigDoubleInputTool& tool = Use();
        for (const Puck& puck : pucks) {
            if (puck.function == kSwitch) {
                // Switching away and back makes the double-input tool leave its current work,
                // which the kSwitch cases check.
                session.Commands().SetCurrTool(kOtherId);
                session.Commands().SetCurrTool(kToolId);
            } else {
                session.Dispatch(puck);
            }
        }
        return "layer=" + kddescribe::Layer(session.Layer()) +
               " msgs=" + std::to_string(session.View().messages.size()) +
               " mode=" + std::to_string(tool.GetMode()) +
               " run=" + kddescribe::Run(tool.GetTrace()) +
               " A=" + (tool.GetBase() ? kddescribe::Piece(*tool.GetBase()) : "-") +
               " B=" + (tool.GetOther() ? kddescribe::Piece(*tool.GetOther()) : "-");
    }
};

}  // namespace

TEST_F(IDigDoubleInputToolTest, PuckSessions) {
    struct Case {
        const char* what;
        std::vector<Puck> pucks;
        const char* expected;
    };
    const Case cases[] = {
        {"15 moves from the base size to the other size and on to the positions", BothSizes(),
         "layer= msgs=0 mode=3 run= A=o5c B=o5c"},
        {"15 without a base piece stays in mode 1", {P(F::kFinishAll, 1, 1)},
         "layer= msgs=0 mode=1 run= A=- B=-"},
        {"6 without positions: one step, the difference of the two sizes",
         BothSizes() + std::vector<Puck>{P(F::kEndGrading, 5, 5)},
         "layer= msgs=0 mode=3 run= A=o5c d[1] B=o5c"},
        {"two positions then 6: three steps",
         BothSizes() + std::vector<Puck>{P(F::kEndGrading, 5, 5), P(F::kCurvePoint, 103, -3),
                                         P(F::kStraightPoint, 106, -6), P(F::kEndGrading, 6, 6)},
         "layer= msgs=0 mode=3 run= A=o5c d[1,3] B=o5c"},
        {"13 in mode 3 drops the last position",
         BothSizes() + std::vector<Puck>{P(F::kCurvePoint, 1, 1), P(F::kCurvePoint, 2, 2),
                                         P(F::kCurvePoint, 3, 3), P(F::kCancel, 4, 4)},
         "layer= msgs=0 mode=3 run=c c c A=o5c B=o5c"},
        {"15 in mode 3 grades the rest and puts the base piece into the layer",
         BothSizes() + std::vector<Puck>{P(F::kEndGrading, 5, 5), P(F::kCurvePoint, 103, -3),
                                         P(F::kFinishAll, 6, 6)},
         "layer=o5c d[1,2,1,1] msgs=1 mode=1 run= A=- B=-"},
        {"with every grading point recorded 6 only discards the run",
         BothSizes() + std::vector<Puck>{P(F::kEndGrading, 5, 5), P(F::kEndGrading, 6, 6),
                                         P(F::kEndGrading, 7, 7), P(F::kEndGrading, 8, 8),
                                         P(F::kCurvePoint, 9, 9), P(F::kEndGrading, 10, 10),
                                         P(F::kCurvePoint, 11, 11), P(F::kEnd, 12, 12)},
         "layer= msgs=0 mode=3 run= A=o5c d[1,1,1,1] B=o5c"},
        {"5 finishes the outline into mode 3, where nothing acts without B",
         Square(0) + std::vector<Puck>{P(F::kStartGrading, 1, 1), P(F::kCurvePoint, 2, 2),
                                       P(F::kFinishAll, 3, 3)},
         "layer= msgs=0 mode=3 run= A=o5c B=-"},
        {"14 with a piece and a run finishes into mode 3",
         Square(0) + std::vector<Puck>{P(F::kEnd, 1, 1), P(F::kStraightPoint, 20, 20),
                                       P(F::kStraightPoint, 40, 20), P(F::kGrain, 40, 40)},
         "layer= msgs=0 mode=3 run= A=o5c l2 B=-"},
        {"14 still places the grain line",
         Square(0) + std::vector<Puck>{P(F::kEnd, 1, 1), P(F::kGrain, 20, 50),
                                       P(F::kGrain, 80, 50)},
         "layer= msgs=0 mode=1 run= A=o5c g[30,60>90,60] B=-"},
        {"leaving mid-trace keeps the base piece, ungraded",
         Square(0) + std::vector<Puck>{{kSwitch, 0, 0, 0}},
         "layer=o5c msgs=1 mode=1 run= A=- B=-"},
        {"leaving while tracing the other size grades the base piece",
         Square(0) + std::vector<Puck>{P(F::kEnd, 1, 1), P(F::kFinishAll, 2, 2)} + Square(10) +
             std::vector<Puck>{{kSwitch, 0, 0, 0}},
         "layer=o5c d[1,1,1,1] msgs=1 mode=1 run= A=- B=-"},
        {"leaving in mode 3 without the other size keeps the base piece",
         Square(0) + std::vector<Puck>{P(F::kStartGrading, 1, 1), {kSwitch, 0, 0, 0}},
         "layer=o5c msgs=1 mode=1 run= A=- B=-"},
    };
    for (const Case& c : cases) {
        // Clears the tools, layer and messages and moves the puck to (-1, -1), so each case starts
        // from the same state; Run then installs a fresh tool.
        session.Commands().Empty();
        session.Layer().Empty();
        session.View().messages.clear();
        session.Dispatch(KDigitSession::Move(-1, -1));
        EXPECT_EQ(Run(c.pucks), c.expected) << c.what;
    }
}

TEST_F(IDigDoubleInputToolTest, PositionStepsSumToTheSizeDifference) {
    IDigDoubleInputTool& tool = Use();
    // Base corner 1 is (100, 0) and the other size's corner 1 is (110, -10). The positions (103,
    // -3) and (106, -6) therefore give steps of (3, -3), (3, -3) and a closing (4, -4), which sum
    // to (10, -10).
    session.Dispatch(BothSizes() +
                     std::vector<Puck>{P(F::kEndGrading, 5, 5), P(F::kCurvePoint, 103, -3),
                                       P(F::kStraightPoint, 106, -6)});
    // The positions are drawn dotted red from P through the run to Q, with an
    // arrow at Q.
    KRecordingDC dc(300, 300);
    tool.OnDraw(&dc);
    std::vector<KRecordingDC::Stroke> red;
    for (const auto& stroke : dc.Of(KRecordingDC::Stroke::kLine)) {
        if (stroke.pen.color == KRgb(255, 0, 0) && stroke.pen.style == KPen::kDot) {
            red.push_back(stroke);
        }
    }
    ASSERT_EQ(red.size(), 4u);  // P, two positions, the cursor point, Q
    EXPECT_EQ(red.front().x[0], 110);
    EXPECT_EQ(red.back().x[1], 120);
    EXPECT_EQ(red.back().y[1], 0);
    EXPECT_EQ(red.back().cap2, 2);

    session.Dispatch(P(F::kEndGrading, 6, 6));
    const KDData* data = tool.GetBase()->GetAtDData(1);
    ASSERT_EQ(data->GetCount(), 3);
    double dx = 0, dy = 0;
    for (int i = 0; i < 3; ++i) {
        dx += data->m_dx[i];
        dy += data->m_dy[i];
    }
    EXPECT_DOUBLE_EQ(dx, 10);
    EXPECT_DOUBLE_EQ(dy, -10);
    EXPECT_DOUBLE_EQ(data->m_dx[0], 3);
    EXPECT_DOUBLE_EQ(data->m_dy[0], -3);

    // The finished piece, every size drawn, for a person to look at.
    session.Dispatch(P(F::kFinishAll, 7, 7));
    ASSERT_EQ(session.Layer().GetCount(), 1);
    KRecordingDC picture(300, 300);
    // The scale is set before attaching. The surface's viewport origin is then moved and the
    // context attached again, so the drawing is shifted by 20 pixels.
    picture.SetScale(2.0);
    picture.Attach(&picture.Surface());
    picture.Surface().SetViewportOrg(20, 20);
    picture.Attach(&picture.Surface());
    session.Layer().GetAt(0)->Draw(&picture);
    // The image is written to the test output folder only for viewing; the assertions check only
    // that it saved and that polylines were drawn.
    EXPECT_TRUE(picture.Surface().SavePng((TestOutputDir() / "traced_graded_piece.png").string()));
    EXPECT_FALSE(picture.Of(KRecordingDC::Stroke::kPolyline).empty());
}
