// The rotate and symmetry tools of the digitized layer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/values/kdata.h"
#include "drafttools/digitized/ktoolparamrotate.h"
#include "drafttools/digitized/ktoolparamsym.h"
#include "drafttools/tests/digitized/digitized_fixture.h"

namespace {
// Radians per degree, used to compare KMath::Angle's radians with the degrees the dialog shows and
// with snapped angles.
constexpr double kDegree = 3.14159265358979323846 / 180;
}  // namespace

// Base shared by the rotate and symmetry tests. Members of the dependent base need this->.
template <class Tool>
class TurnTest : public DigitizedToolTest<Tool> {
protected:
    void SetUp() override {
        p = this->Digitized("数字", 100, 320);
        // A horizontal line from (150,380) to (350,380) is added to the piece so it can be picked
        // as an axis.
        line = new KLine(150, 380, 350, 380);
        p.piece->AddLine(line);
    }
    // The five points whose places are compared before and after each turn.
    std::vector<KPoint*> Free() { return {p.a, p.b, p.c, p.d, p.k}; }
    DigitizedPiece p;
    KLine* line = nullptr;
};

using ParamRotate = TurnTest<KToolParamRotate>;

TEST_F(ParamRotate, ALinePickTurnsAboutItsNearerEndAfterTheDialog) {
    const std::string before = Places(Free());
    double shown = 0;
    // Records the angle the dialog offers and accepts it unchanged.
    harness.Ui().QueueEdit([&](KData* angle, KData*) {
        shown = angle->GetValue();
        return 1;
    });
    harness.click(320, 380);  // nearer the end (350, 380)
    EXPECT_EQ(tool->Picks().Count(), 3);
    harness.move(350, 480);
    EXPECT_TRUE(harness.Paint());
    harness.click(350, 480);
    // Taken about (350,380), the direction toward (150,380) against the one toward (350,480) is a
    // quarter turn. The dialog shows it as ±90 degrees, which times kDegree equals the radian
    // angle.
    const double angle = KMath::Angle(350, 380, 150, 380, 350, 480);
    EXPECT_NEAR(std::fabs(shown), 90, 1e-9);
    EXPECT_NEAR(shown * kDegree, angle, 1e-9);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    // The checked line carries the pivot, the angle, and the places before and after.
    ExpectChecked("turned 350 380 " + Num(angle) + " '" + before + "' '" + Places(Free()) + "'");
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_digitized_turned.png");
}

TEST_F(ParamRotate, ShiftSnapsWithoutADialogAndZeroChangesNothing) {
    const std::string before = Places(Free());
    harness.click(p.a->x, p.a->y);
    harness.click(p.b->x, p.b->y);
    // With shift held, the turn snaps and no dialog is asked, as checked below.
    tool->OnKeyDown(KToolParamBase::kKeyShift, 1, 0);
    harness.move(300, 500);
    EXPECT_TRUE(harness.Paint());
    harness.click(300, 500);  // about 42 degrees: the diagonal
    EXPECT_TRUE(harness.Ui().EditRequests().empty());
    // From the pivot (100,320), the snapped pointer direction toward (200,420) makes 45 degrees
    // with the direction toward (400,320).
    const double angle = KMath::Angle(100, 320, 400, 320, 200, 420);
    EXPECT_NEAR(std::fabs(angle), 45 * kDegree, 1e-6);
    ExpectChecked("turned 100 320 " + Num(angle) + " '" + before + "' '" + Places(Free()) + "'");

    const std::string bytes = harness.LayerBytes();
    // A zero angle leaves the layer's bytes unchanged and adds no second snapshot.
    harness.Ui().QueueEdit([](KData* value, KData*) {
        value->InitValue(0, 1);
        return 1;
    });
    harness.click(p.a->x, p.a->y);
    harness.click(p.b->x, p.b->y);
    harness.click(p.c->x, p.c->y);
    EXPECT_EQ(harness.LayerBytes(), bytes);
    EXPECT_EQ(undo.Snapshots(), 1);
}

TEST_F(ParamRotate, BoundPointsAndGradingAreAskedAbout) {
    // With a bound point on the piece, answering "no" to the first question stops before any pick.
    Bound(*p.piece, 200, 400, this->layer.a);
    prompt.QueueAnswer(false);
    harness.click(p.a->x, p.a->y);
    EXPECT_EQ(prompt.Questions().back(), "已经做过参数化,是否旋转剩余数字化点?");
    EXPECT_TRUE(tool->Picks().IsEmpty());

    // The first queued answer accepts turning the remaining points, and the second declines
    // turning the grading.
    KMPointData* record = GradePoint(p.piece, p.b);
    prompt.QueueAnswer(true);
    prompt.QueueAnswer(false);  // the grading stays
    harness.Ui().QueueEdit([](KData*, KData*) { return 1; });
    harness.click(p.a->x, p.a->y);
    harness.click(p.b->x, p.b->y);
    harness.click(p.c->x, p.c->y);
    EXPECT_EQ(prompt.Questions().back(), "包含点放码数据,是否旋转放码数据!");
    // The declined grading keeps its zero angle, while the point itself has moved off x 400.
    EXPECT_DOUBLE_EQ(record->GetXAngle(), 0);
    EXPECT_NE(p.b->x, 400);
    harness.ExpectReloadIdentical();
}

using ParamSym = TurnTest<KToolParamSym>;

TEST_F(ParamSym, ALinePickMirrorsOnceAndLeavesTheToolIdle) {
    const std::string before = Places(Free());
    // One click on the line mirrors at once, so no second pick is needed and no picks remain.
    harness.click(250, 380);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(undo.Snapshots(), 1);
    ExpectChecked("mirrored 150 380 350 380 '" + before + "' '" + Places(Free()) + "'");
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_digitized_mirrored.png");
}

TEST_F(ParamSym, CtrlSnapsA40DegreeAxisToTheDiagonal) {
    const std::string before = Places(Free());
    KMPointData* record = GradePoint(p.piece, p.b);
    harness.click(p.a->x, p.a->y);
    tool->OnKeyDown(KToolParamBase::kKeyControl, 1, 0);
    // The pointer is 100 mm from (100,320) at 40 degrees. With ctrl, the axis snaps to the
    // diagonal through (200,420), as the checked line shows.
    const double x = 100 + 100 * std::cos(40 * kDegree);
    const double y = 320 + 100 * std::sin(40 * kDegree);
    harness.move(x, y);
    EXPECT_TRUE(harness.Paint());
    prompt.QueueAnswer(true);
    harness.click(x, y);
    EXPECT_EQ(prompt.Questions().back(), "包含点放码数据,是否对称放码数据!");
    // Answering "yes" to the grading question turns the grading record too.
    EXPECT_NE(record->GetXAngle(), 0);
    ExpectChecked("mirrored 100 320 200 420 '" + before + "' '" + Places(Free()) + "'");
    harness.ExpectReloadIdentical();
}

TEST_F(ParamSym, OnlyFullyDigitizedPiecesQualify) {
    // Two refusals in turn: a piece with a bound point, then the non-digitized Design piece. The
    // messages build up in that order.
    Bound(*p.piece, 200, 400, p.a);
    harness.click(p.b->x, p.b->y);
    harness.Layer().SetSelFrame(Design());
    harness.click(100, 100);
    EXPECT_EQ(Messages(),
              "包含非数字化点或者已被参数化,不能作数字对称!\n非数字层,不能作数字对称!\n");
    EXPECT_EQ(prompt.Captions().front(), "对称");
    EXPECT_TRUE(tool->Picks().IsEmpty());
}
