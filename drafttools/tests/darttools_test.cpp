// The dart tool on a 200 x 100 rectangle (100..300 by 350..450) with
// outline points on its top edge and points inside, driven in world
// millimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/values/kdata.h"
#include "drafttools/spread/ktoolpatpleate.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpleatedata.h"

// Fixture for the dart tool. It builds the rectangle, selects it, and adds loose points for each
// dart mode. It also offers helpers to read the piece's recorded darts and their named values.
class DartTool : public PieceToolTest<KToolPATPleate> {
protected:
    void SetUp() override {
        source = KToolLayer::Piece(harness.Layer(), Design(), "方");
        KPoint* corners[] = {Point(100, 350, source), Point(100, 450, source),
                             Point(300, 450, source), Point(300, 350, source)};
        KToolLayer::Outline(*source, {corners[0], corners[1], corners[2], corners[3], corners[0]});
        // (150, 350) and (250, 350) lie on the top edge as legs, and (200, 400) is an apex inside.
        // (150, 390) and (150, 430) serve as bend and apex of a bent leg, and (120, 420) and (280,
        // 420) are the ends of a double-pointed dart.
        for (const auto& [x, y] : {std::pair{150.0, 350.0}, {250.0, 350.0}, {200.0, 400.0},
                                   {150.0, 390.0}, {150.0, 430.0}, {120.0, 420.0},
                                   {280.0, 420.0}}) {
            Point(x, y, source);
        }
        harness.Layer().SetSelFrame(source);
    }
    // After each click the pointer moves by (3, 7), the same offset used in the mode table below.
    void Clicks(std::initializer_list<std::pair<double, double>> clicks) {
        for (const auto& [x, y] : clicks) {
            harness.click(x, y);
            harness.move(x + 3, y + 7);
        }
    }
    // The pattern data holds the recorded darts and the outer and inner mark lists that the tests
    // count.
    KPatternData& Marks() { return source->GetPatternData(); }
    // Returns the dart added last, or nullptr while none is recorded.
    KPleateData* LastDart() {
        return Marks().GetPleateDataCount() ? Marks().GetAtPleateData(Marks().GetPleateDataCount() - 1)
                                            : nullptr;
    }
    // Collects every value with the given name, in the piece's data order, so the tests can check
    // both the count and each value.
    std::vector<KData*> Values(const char* name) {
        std::vector<KData*> found;
        for (int i = 0; i < source->GetDataCount(); ++i) {
            if (source->GetAtData(i)->GetDataName() == name) {
                found.push_back(source->GetAtData(i));
            }
        }
        return found;
    }
    // Elements are stored as objects; this casts them to points for their coordinates.
    KPoint* Element(const KPleateData* dart, int i) { return KPoint::Cast(dart->GetAtElement(i)); }

    KPattern* source = nullptr;
};

// Each row gives the clicks, whether a right click finishes the dart, and the expected kind,
// element count, new outer notches and new inner marks. Counts are taken as differences, because
// the darts accumulate across the rows.
TEST_F(DartTool, ModesBuildTheirDartsWithMarks) {
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> clicks;
        bool rightClick;
        int kind;
        int elements;
        int notches;
        int innerMarks;
    } cases[] = {
        {"apex inside", {{150, 350}, {250, 350}, {200, 400}}, false, 0, 3, 2, 1},
        {"depth by a click", {{150, 350}, {250, 350}, {200, 430}}, false, 0, 3, 2, 1},
        {"bent legs", {{150, 350}, {150, 390}, {150, 430}}, false, 1, 5, 2, 3},
        {"right click after the bend", {{150, 350}, {150, 390}}, true, 0, 3, 2, 1},
        {"double-pointed", {{120, 420}, {200, 400}, {280, 420}}, false, 2, 5, 0, 4},
    };
    // Each row adds one undo snapshot, so the expected total grows by one per row.
    int snapshots = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int notches = Marks().GetOuterFlagDataCount();
        const int inner = Marks().GetInnerFlagDataCount();
        for (size_t i = 0; i < c.clicks.size(); ++i) {
            harness.click(c.clicks[i].first, c.clicks[i].second);
            harness.move(c.clicks[i].first + 3, c.clicks[i].second + 7);
            // The preview is painted after every click except the last, which completes the dart.
            if (i + 1 < c.clicks.size()) {
                EXPECT_TRUE(harness.Paint());  // the preview under way
            }
        }
        if (c.rightClick) {
            // The right click at (180, 420) after leg and bend ends the bent-legs start as a plain
            // kind 0 dart with 3 elements.
            harness.rclick(180, 420);
        }
        KPleateData* dart = LastDart();
        ASSERT_NE(dart, nullptr);
        EXPECT_EQ(dart->GetKind(), c.kind);
        EXPECT_EQ(dart->GetElementCount(), c.elements);
        EXPECT_EQ(Marks().GetOuterFlagDataCount() - notches, c.notches);
        EXPECT_EQ(Marks().GetInnerFlagDataCount() - inner, c.innerMarks);
        // The new dart is left as the first selected object, and the tool returns to idle for the
        // next row.
        EXPECT_EQ(KDocument::GetAtSelObject(0), dart);
        EXPECT_EQ(tool->GetMode(), KToolPATPleate::kIdle);
        EXPECT_EQ(undo.Snapshots(), ++snapshots);
        EXPECT_TRUE(harness.Document().IsModified());
        harness.ExpectReloadIdentical();
    }
    harness.WritePng("vzdraft_darts.png");
}

TEST_F(DartTool, DepthClickPutsTheApexOnTheBisector) {
    // Legs at x 150 and 250 put the bisector at x 200. The click at (190, 430) is 80 from the top
    // edge, so the apex lands at x 200, 80 off y 350, and the "长度" value holds 80.
    Clicks({{150, 350}, {250, 350}, {190, 430}});
    KPleateData* dart = LastDart();
    ASSERT_NE(dart, nullptr);
    KDocument::CreateAll(nullptr);
    EXPECT_NEAR(Element(dart, 1)->x, 200, 1e-6);
    EXPECT_NEAR(std::abs(Element(dart, 1)->y - 350), 80, 1e-6);
    ASSERT_EQ(Values("长度").size(), 1u);
    EXPECT_NEAR(std::abs(Values("长度")[0]->GetValue()), 80, 1e-6);
}

TEST_F(DartTool, BentDartHalfWidthsAreFiveAndSixWhereThePreviewShowsTwice) {
    Clicks({{150, 350}, {150, 390}, {150, 430}});
    KPleateData* dart = LastDart();
    ASSERT_NE(dart, nullptr);
    const std::vector<KData*> widths = Values("半省宽");
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_DOUBLE_EQ(widths[0]->GetValue(), 5);
    EXPECT_DOUBLE_EQ(widths[1]->GetValue(), 6);
    KDocument::CreateAll(nullptr);
    // The legs meet the top edge 5 either side of A; the bends lie 6 off M.
    const double legs[] = {Element(dart, 0)->x, Element(dart, 4)->x};
    EXPECT_NEAR(std::abs(legs[0] - legs[1]), 10, 1e-6);
    EXPECT_NEAR(Element(dart, 0)->y, 350, 1e-6);
    EXPECT_NEAR(std::abs(Element(dart, 1)->x - Element(dart, 3)->x), 12, 1e-6);
}

// The data frame must receive the new points in the order L1, L2, B1, B2, with rules in the same
// order. Each rule's first destination is the matching point, and the half-widths 5 and 6 are
// appended before them.
TEST_F(DartTool, BentDartAddsItsValuesThenItsPointsThenTheirRules) {
    KFrame* data = Data();
    const int points = data->GetPointCount();
    const int rules = data->GetSourceCount();
    const int values = source->GetDataCount();
    Clicks({{150, 350}, {150, 390}, {150, 430}});
    KPleateData* dart = LastDart();
    ASSERT_NE(dart, nullptr);
    // L1, L2, B1, B2 as the dart [L1, B1, C, B2, L2] holds them.
    const std::vector<KObject*> made{dart->GetAtElement(0), dart->GetAtElement(4),
                                     dart->GetAtElement(1), dart->GetAtElement(3)};
    ASSERT_EQ(data->GetPointCount(), points + 4);
    ASSERT_EQ(data->GetSourceCount(), rules + 4);
    ASSERT_EQ(source->GetDataCount(), values + 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(data->GetAtPoint(points + i), made[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(data->GetAtSource(rules + i)->GetAtDest(0), made[static_cast<size_t>(i)]) << i;
    }
    EXPECT_DOUBLE_EQ(source->GetAtData(values)->GetValue(), 5);
    EXPECT_DOUBLE_EQ(source->GetAtData(values + 1)->GetValue(), 6);
}

TEST_F(DartTool, DoublePointedDartHalfWidthIsFive) {
    Clicks({{120, 420}, {200, 400}, {280, 420}});
    ASSERT_EQ(Values("半省宽").size(), 1u);
    EXPECT_DOUBLE_EQ(Values("半省宽")[0]->GetValue(), 5);
}

TEST_F(DartTool, OtherRightClicksCancelAndPicksOffTheOutlineSelect) {
    // After only two picks, a right click at (200, 420) cancels without recording a dart.
    Clicks({{150, 350}, {250, 350}});
    harness.rclick(200, 420);
    EXPECT_EQ(Marks().GetPleateDataCount(), 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    Clicks({{150, 350}, {250, 350}, {200, 400}});
    KPleateData* dart = LastDart();
    KDocument::RemoveAllSelObject();
    // (175, 375) lies halfway along the leg from (150, 350) to (200, 400), so the click selects
    // the dart itself.
    harness.click(175, 375);  // on the dart's leg, no point there
    EXPECT_EQ(KDocument::GetAtSelObject(0), dart);
    // A right click there only clears the selection. The single snapshot is the one from building
    // the dart.
    harness.rclick(175, 375);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
    EXPECT_EQ(undo.Snapshots(), 1);
}

TEST_F(DartTool, DeleteRemovesOnlySelectedDartsAfterYes) {
    Clicks({{150, 350}, {250, 350}, {200, 400}});
    KPleateData* dart = LastDart();
    // The loose point at (120, 420) is selected along with the dart to show that Delete removes
    // only darts.
    KPoint* point = KPoint::Cast(source->FindObject(harness.View().GetKDC(), 120, 420,
                                                    KFrame::kFindPoint, nullptr));
    ASSERT_NE(point, nullptr);
    const int snapshots = undo.Snapshots();
    // The No pass must leave the dart, the snapshot count and the modified flag untouched. The Yes
    // pass removes the dart and records one snapshot.
    for (const bool yes : {false, true}) {
        KDocument::SetSelObject(dart);
        KDocument::AddSelObject(point);
        // The modified flag is cleared on each pass, so each pass checks only its own effect.
        harness.Document().SetModifiedFlag(0);
        prompt.QueueAnswer(yes);
        EXPECT_EQ(tool->Delete(), 1);
        EXPECT_EQ(Marks().GetPleateDataCount(), yes ? 0 : 1);
        EXPECT_EQ(undo.Snapshots(), snapshots + (yes ? 1 : 0));
        EXPECT_EQ(harness.Document().IsModified() != 0, yes);
    }
    EXPECT_EQ(prompt.Questions().back(), "是否删除选择省褶?");
    // The point selected with the dart survives both passes.
    EXPECT_GE(source->FindPoint(point), 0);
    Clicks({{150, 350}, {250, 350}, {200, 400}});
    Clicks({{120, 420}, {200, 400}, {280, 420}});
    // With two darts built, SelectAll selects exactly those two.
    EXPECT_EQ(tool->SelectAll(), 1);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 2);
}
