// The ruffle edge tool driven in world millimetres: the turn count, the
// spiral of half-turns, the piece "自动生成" and its mark line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/shapes/ktoolheyebian.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kpatterndata.h"

namespace {

constexpr double c = KToolHeyebian::kQuarterTurn;
constexpr long kControlRule = 68;
constexpr long kMeasureRule = 2;
constexpr long kNormalRule = 69;

class Heyebian : public PieceToolTest<KToolHeyebian> {
protected:
    // Answers the width and length entry, checking what it proposed.
    void Values(double proposed, double width, double length) {
        harness.Ui().QueueEdit([=](KData* w, KData* l) {
            EXPECT_EQ(w->GetDataName(), "荷叶边宽度");
            EXPECT_EQ(l->GetDataName(), "荷叶边长度");
            EXPECT_EQ(w->GetDataType(), kDataLength);
            EXPECT_NEAR(w->GetValue(), proposed, 1e-9);
            EXPECT_NEAR(l->GetValue(), proposed, 1e-9);
            w->InitValue(width, 1);
            l->InitValue(length, 1);
            return 1;
        });
    }
    // A drag from the centre (200, 430) to the right by d, then the build.
    void Drag(double d) {
        harness.click(200, 430);
        harness.move(200 + d, 470);  // the band keeps to the centre's line
        ASSERT_NE(tool->Picks().RubberBand(), nullptr);
        EXPECT_DOUBLE_EQ(tool->Picks().RubberBand()->y, 430);
        ASSERT_TRUE(harness.Paint());
        harness.click(600, 560);
    }
    // The spiral: the last curve of the data frame made by a curve rule.
    KCurveSource* Spiral() {
        for (int i = Data()->GetPolylineCount() - 1; i >= 0; --i) {
            if (auto* rule = dynamic_cast<KCurveSource*>(Data()->GetAtPolyline(i)->GetSource());
                rule && rule->GetPointSize() > 20) {
                return rule;
            }
        }
        return nullptr;
    }
};

TEST_F(Heyebian, TheTurnCountIsTheFirstBoundThatReachesTheLength) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double width;
        double length;
        int turns;
    } cases[] = {
        {40, 40 * c, 3},           {40, 10, 3},
        {40, 2 * 40 * c, 4},       {40, 2 * 40 * c + 1e-9, 5},
        {40, 4 * 40 * c, 5},       {40, 7 * 40 * c, 6},
        {10, 1000 * c, 17},        {0, 0, 3},
        {0, 10, 0},                {-5, 10, 0},
        {nan, 10, 0},              {10, std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(KToolHeyebian::TurnCount(row.width, row.length), row.turns)
            << row.width << " " << row.length;
    }
    // The count against the plain search it stands for.
    for (double length = 0; length < 300; length += 7.3) {
        int m = 1;
        while (length > 20 * c * (1 + m * (m - 1) / 2.0)) {
            ++m;
        }
        EXPECT_EQ(KToolHeyebian::TurnCount(20, length), m + 2) << length;
    }
}

TEST_F(Heyebian, ASpiralOfHalfTurnsAndTheRufflePiece) {
    const int pieces = Pieces();
    const int controls = static_cast<int>(Rules(kControlRule).size());
    KData* lengthValue = nullptr;
    harness.Ui().QueueEdit([&lengthValue](KData* w, KData* l) {
        EXPECT_NEAR(w->GetValue(), 40, 1e-9);
        w->InitValue(40, 1);
        l->InitValue(40 * c, 1);  // three records
        lengthValue = l;
        return 1;
    });
    Drag(40);
    ASSERT_EQ(Pieces(), pieces + 1);
    KPattern* piece = LastPiece();
    EXPECT_EQ(piece->GetName(), "自动生成");
    EXPECT_EQ(piece->GetPatternInfo().GetCleanType(), 0);
    EXPECT_EQ(KDocument::GetCurrFrame(), &harness.Frame());  // not on top by the setting
    EXPECT_EQ(harness.Layer().GetSelObjectCount(), 0);
    EXPECT_EQ(harness.Commands().Commands(),
              std::vector<KCommandEnum>({SelectionChanged, PatternsAdded}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());

    // Three records: 4 + 2 control points, 4 + 2 · 2 quarter arcs of five.
    const int arcs = 4 + 2 * 2;
    EXPECT_EQ(static_cast<int>(Rules(kControlRule).size()) - controls, 4 + 2 + 2 + 5 * arcs);
    KCurveSource* spiral = Spiral();
    ASSERT_NE(spiral, nullptr);
    ASSERT_EQ(spiral->GetPointSize(), arcs * 6 + 1);
    for (int i = 0; i < spiral->GetPointSize(); ++i) {
        const bool key = i % 6 == 0;
        EXPECT_EQ(spiral->GetAtType(i), key ? 0 : -1.0) << i;
        EXPECT_EQ(spiral->GetAtPoint(i)->GetVisible(), key) << i;
    }
    // The radii W/2 about C, W about C2 (right of C by W/2), 1.5 W about C.
    const KPoint start = *spiral->GetAtPoint(0);
    EXPECT_NEAR(start.x, 180, 1e-9);
    EXPECT_NEAR(start.y, 430, 1e-9);
    const KPoint* minus1 = spiral->GetAtPoint(30);
    EXPECT_NEAR(minus1->x, 220, 1e-9);
    EXPECT_NEAR(minus1->y, 390, 1e-9);
    const KPoint* plus2 = spiral->GetAtPoint(42);
    EXPECT_NEAR(plus2->x, 200, 1e-9);
    EXPECT_NEAR(plus2->y, 490, 1e-9);
    // The quarter from left to minus turns towards smaller y.
    EXPECT_LT(spiral->GetAtPoint(3)->y, 430);

    ASSERT_EQ(Rules(kMeasureRule).size(), 1u);
    ASSERT_EQ(Rules(kNormalRule).size(), 1u);
    // The mark line runs along the spiral from its start to M: L long.
    ASSERT_EQ(piece->GetPatternData().GetFlagLineDataCount(), 1);
    const KFlagLineData* mark = piece->GetPatternData().GetAtFlagLineData(0);
    EXPECT_EQ(mark->GetEntryStart(0), spiral->GetAtPoint(0));
    EXPECT_EQ(mark->GetEntryEnd(0), Rules(kMeasureRule)[0]->GetAtDest(0));
    KPolyline along;
    mark->CreatePolyline(along);
    std::ostringstream vertices;
    vertices.imbue(std::locale::classic());
    vertices.precision(17);
    for (size_t i = 0; i < along.m_x.size(); ++i) {
        vertices << along.m_x[i] << ',' << along.m_y[i] << ' ';
    }
    const std::string printed =
        RunScript(__FILE__, "curve_length.py", "'" + vertices.str() + "'");
    double measured = 0;
    std::istringstream in(printed);
    in.imbue(std::locale::classic());
    ASSERT_TRUE(in >> measured) << printed;
    ASSERT_NE(lengthValue, nullptr);
    EXPECT_NEAR(measured, lengthValue->GetValue(), 1e-6);
    // The measure rule took L from M's place, as it records lengths.
    EXPECT_NEAR(measured, 40 * c, 1e-3);
    // The piece is closed by the straight piece M-P and cut along the spiral.
    EXPECT_GE(RuleOf(piece)->GetSrcCount(), 4);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_ruffle.png");
}

TEST_F(Heyebian, TheNewPieceIsCurrentWhenTheSettingAsks) {
    setting.NewPatternOnTop = 1;
    Values(40, 30, 2 * 30 * c);  // four records
    const int controls = static_cast<int>(Rules(kControlRule).size());
    Drag(40);
    EXPECT_EQ(KDocument::GetCurrFrame(), LastPiece());
    const int arcs = 4 + 2 * 3;
    EXPECT_EQ(static_cast<int>(Rules(kControlRule).size()) - controls, 4 + 3 * 2 + 5 * arcs);
    harness.ExpectReloadIdentical();
}

TEST_F(Heyebian, NothingIsBuiltWithoutASpiral) {
    const std::string before = harness.LayerBytes();
    // Dragged left of the centre: the band stays on it, 0 and 0 proposed.
    harness.click(200, 430);
    harness.move(150, 400);
    EXPECT_DOUBLE_EQ(tool->Picks().RubberBand()->x, 200);
    harness.Ui().QueueEditCancel();
    harness.click(600, 560);
    // A width of 0 with a length of 10 has no spiral.
    Values(40, 0, 10);
    Drag(40);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(harness.Commands().Commands().empty());
    EXPECT_TRUE(tool->Picks().IsEmpty());
    // On a piece the tool only says where it works.
    harness.Layer().SetSelFrame(layer.rectangle);
    harness.click(450, 150);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], "工具只能在设计层使用!");
    EXPECT_EQ(prompt.Captions()[0], "");
}

}  // namespace
