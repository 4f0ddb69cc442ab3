/*
 * Exercises the measuring tool on the shared test drawing. Clicks pick points and curves into
 * items; a right-click first drops any started item, and otherwise opens the measurement dialog.
 * An accepted dialog builds a KMeasureData driven by a KMeasureDataSource. The dialog's answers
 * come from a queued callback, which can also set each item's sign. CountingLib counts how often
 * the simple data list is rebuilt, and the tests also check undo snapshots, selection, recorded
 * commands and that a reload gives an identical drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "drafttools/dialogs/kmeasureitem.h"
#include "drafttools/measure/ktoolmeasuredata.h"
#include "drafttools/tests/draw_tool_test.h"
#include "frame/document/kdocument.h"
#include "frame/testing/kcommandrecorder.h"
#include "frame/testing/ktoolharness.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/model/kframe.h"
#include "rules/label/kmeasuredatasource.h"

namespace {

class CountingLib : public KDataLib {
public:
    // Only counts calls, so a test can check that one build triggers exactly one rebuild.
    void CreateSimpleDataList() override { ++m_calls; }
    int m_calls = 0;
};

// The shared drawing with the measuring tool current; the measurement
// dialog answers from a queue.
class MeasureTool : public DrawToolTest<KToolMeasureData> {
protected:
    MeasureTool() { KGlobalData::SetSysDataLib(&lib); }
    ~MeasureTool() override { KGlobalData::SetSysDataLib(nullptr); }

    // The dialog names the measurement; a sign script may change the items.
    void AnswerName(const std::string& name, std::vector<int> signs = {}) {
        // Signs apply to the first items in order, and extra signs or extra items are left alone.
        // Returning 1 accepts with the given name.
        h.Ui().QueueMeasure([name, signs](int, std::vector<KMeasureItem>& items, std::string& out) {
            for (size_t i = 0; i < signs.size() && i < items.size(); ++i) {
                items[i].Sign = signs[i];
            }
            out = name;
            return 1;
        });
    }
    KMeasureData* Built() {
        KFrame& frame = h.Frame();
        // Returns the last measure data in the frame, or null when none was built.
        return frame.GetMeasureDataCount() > 0 ? frame.GetAtMeasureData(frame.GetMeasureDataCount() - 1)
                                               : nullptr;
    }
    // A vertex of the shared curve between A and M, away from the points.
    std::pair<double, double> OnCurve() const {
        const size_t k = layer.curve->m_x.size() / 4;
        return {layer.curve->m_x[k], layer.curve->m_y[k]};
    }
    double CurveLength() const {
        double length = 0;
        // Sums the straight segments between consecutive vertices, which is the length a curve
        // piece should add.
        for (size_t i = 1; i < layer.curve->m_x.size(); ++i) {
            length += std::hypot(layer.curve->m_x[i] - layer.curve->m_x[i - 1],
                                 layer.curve->m_y[i] - layer.curve->m_y[i - 1]);
        }
        return length;
    }
    // A to C and D to C straight, then A to B along the curve.
    void PickThreeItems() {
        // The picks are A to C, D to C, then A along the curve to B. D is not on the curve, so
        // clicking it leaves the picks at three until B ends the third item.
        h.click(100, 100);
        h.click(300, 260);
        h.click(100, 260);
        h.click(300, 260);
        h.click(100, 100);
        const auto [x, y] = OnCurve();
        h.click(x, y);
        ASSERT_EQ(tool->Picks().Count(), 3);
        h.click(100, 260);  // D is off the curve: ignored
        ASSERT_EQ(tool->Picks().Count(), 3);
        h.click(300, 100);
        ASSERT_EQ(tool->Items().size(), 3u);
    }

    KToolHarness& h = harness;
    CountingLib lib;
};

}  // namespace

TEST_F(MeasureTool, LengthsAddUpWithTheirSigns) {
    PickThreeItems();
    h.WritePng("measure_tool_lengths.png");
    AnswerName("量一");
    const int snapshots = undo.Snapshots();
    h.rclick(500, 500);
    KMeasureData* md = Built();
    ASSERT_NE(md, nullptr);
    EXPECT_EQ(md->GetData().GetDataName(), "量一");
    // A to C is hypot(200, 160) ≈ 256.12, D to C adds 200, and the curve piece adds its own
    // length.
    const double ac = std::hypot(200.0, 160.0);
    EXPECT_NEAR(md->GetData().GetValue(), ac + 200 + CurveLength(), 1e-6);
    auto* rule = dynamic_cast<KMeasureDataSource*>(md->GetSource());
    ASSERT_NE(rule, nullptr);
    // Seven sources and seven constant data are stored, with the curve as the last source.
    ASSERT_EQ(rule->GetSrcCount(), 7);
    EXPECT_EQ(rule->GetConstDataCount(), 7);
    EXPECT_EQ(rule->GetAtSrc(6), layer.curve);
    // Building adds exactly one undo snapshot and selects the new measure. The last two commands
    // are the selection change, then MeasureAdded.
    EXPECT_EQ(undo.Snapshots(), snapshots + 1);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 1);
    const auto& commands = h.Commands().Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[commands.size() - 2], SelectionChanged);
    EXPECT_EQ(commands.back(), MeasureAdded);
    EXPECT_EQ(lib.m_calls, 1);
    EXPECT_TRUE(tool->Items().empty());
    h.ExpectReloadIdentical();

    // The same pieces with the second one subtracted.
    PickThreeItems();
    // Only the second sign changes, so the total becomes ac - 200 + curve.
    AnswerName("量二", {1, -1, 1});
    h.rclick(500, 500);
    EXPECT_NEAR(Built()->GetData().GetValue(), ac - 200 + CurveLength(), 1e-6);
}

TEST_F(MeasureTool, ACurveCountsOnlyThroughTheStartPoint) {
    h.click(300, 260);  // C: the curve does not pass through it
    const auto [x, y] = OnCurve();
    h.click(x, y);
    EXPECT_EQ(tool->Picks().Count(), 2);
}

TEST_F(MeasureTool, RightClicksDropTheUnfinishedItemThenBuild) {
    h.click(100, 100);
    h.click(300, 100);
    h.click(100, 260);
    // After A, B and then D, the right-click drops the piece started at D and keeps A to B.
    h.rclick(500, 500);  // drops only the started item
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(tool->Items().size(), 1u);
    // Returning 0 cancels: no measure and no snapshot are made, and the items are still cleared.
    h.Ui().QueueMeasure([](int, std::vector<KMeasureItem>&, std::string&) { return 0; });
    const int snapshots = undo.Snapshots();
    h.rclick(500, 500);  // cancelled: nothing built
    EXPECT_EQ(Built(), nullptr);
    EXPECT_EQ(undo.Snapshots(), snapshots);
    EXPECT_TRUE(tool->Items().empty());
}

TEST_F(MeasureTool, AnAngleStoresTheVertexThenTheLastArm) {
    // Key 16 switches to angle mode only while idle; key 17 pressed after a pick changes nothing.
    h.key(16);
    EXPECT_FALSE(tool->IsLengthMode());
    h.click(300, 100);  // vertex B
    h.key(17);          // not idle: no flip
    EXPECT_FALSE(tool->IsLengthMode());
    h.click(100, 100);  // A
    h.click(300, 260);  // C
    h.WritePng("measure_tool_angle.png");
    EXPECT_EQ(Built(), nullptr);  // the dialog had no answer: cancelled
    AnswerName("角");
    h.click(300, 100);
    h.click(100, 100);
    h.click(300, 260);
    KMeasureData* md = Built();
    ASSERT_NE(md, nullptr);
    auto* rule = md->GetSource();
    // The sources are stored as vertex B, then the last arm C, then A. The arms (-200, 0) and (0,
    // 160) are perpendicular, so the value's magnitude is 90.
    ASSERT_EQ(rule->GetSrcCount(), 3);
    EXPECT_EQ(rule->GetAtSrc(0), layer.b);
    EXPECT_EQ(rule->GetAtSrc(1), layer.c);
    EXPECT_EQ(rule->GetAtSrc(2), layer.a);
    EXPECT_EQ(rule->GetConstDataCount(), 0);
    EXPECT_NEAR(std::fabs(md->GetData().GetValue()), 90, 1e-6);
    h.ExpectReloadIdentical();
}

TEST_F(MeasureTool, TheMeasurementFollowsItsPoints) {
    KPoint* p = h.AddPoint(100, 400);
    KPoint* q = h.AddPoint(160, 400);
    h.click(100, 400);
    h.click(160, 400);
    AnswerName("跟随");
    h.rclick(500, 500);
    KMeasureData* md = Built();
    ASSERT_NE(md, nullptr);
    // Points 60 apart measure 60. Moving q to x 190 and rerunning the rules gives 90, so the rule
    // reads the points each time.
    EXPECT_NEAR(md->GetData().GetValue(), 60, 1e-9);
    q->x = 190;
    KDocument::CreateAll(nullptr);
    EXPECT_NEAR(md->GetData().GetValue(), 90, 1e-9);
    (void)p;
}
