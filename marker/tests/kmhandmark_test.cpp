#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/testing/kprobetool.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsampleoutlines.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmshapelycases.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolhandmark.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

constexpr unsigned kKeyDown = 256;

class KMHandMarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        tool = h.Install(KToolHandMark::kId, std::make_unique<KToolHandMark>(h.View()));
        KLenUnitTable* units = h.Maker().GetLenUnitTable();
        units->SetCurrLenUnit(units->GetAt(0));
    }
    // A source piece of the bed (one set, one left and one right copy).
    KMMarkEnding* Source() {
        if (m_source) return m_source;
        auto piece = std::make_unique<KMMarkEnding>();
        piece->GetOuterOutline() = kmsample::Rect(0, 0, 100000, 100000, true);
        piece->SetLDouble(1);
        piece->SetRDouble(1);
        m_source = piece.get();
        auto pattern = std::make_unique<KMPattern>();
        pattern->Add(std::move(piece));
        auto group = std::make_unique<KMPatternGroup>();
        group->Add(std::move(pattern));
        auto file = std::make_unique<KMFile>();
        file->Add(std::move(group));
        h.Bed().AddFile(std::move(file));
        return m_source;
    }
    // A group of one piece with the outline (thousandths), copied from the
    // source piece's settings.
    KMArrange* Place(const KMOutline& outline, bool left = true) {
        auto piece = std::make_unique<KMMarkEnding>(*Source());
        piece->GetOuterOutline() = outline;
        auto group = std::make_unique<KMArrange>();
        group->SetSrcMarkEnding(Source());
        group->SetPATLeft(left);
        group->Add(std::move(piece));
        group->_InitRect();
        KMArrange* raw = group.get();
        h.Bed().AddArrange(std::move(group));
        return raw;
    }
    KMArrange* Box(double l, double t, double r, double b) {
        return Place(kmsample::Rect(static_cast<int32_t>(l * 1000), static_cast<int32_t>(t * 1000),
                                    static_cast<int32_t>(r * 1000), static_cast<int32_t>(b * 1000), true));
    }
    static void Rect(const KMArrange& g, int32_t& l, int32_t& t, int32_t& r, int32_t& b) {
        g._Rect(l, t, r, b);
    }
    int32_t Left(const KMArrange& g) {
        int32_t l = 0, t = 0, r = 0, b = 0;
        g._Rect(l, t, r, b);
        return l;
    }
    // Every placed piece against every other: shapely must find no shared
    // area, as the drops promise.
    void ExpectNoOverlapByShapely(const std::string& name) {
        const std::filesystem::path file = TestOutputDir() / name;
        {
            std::ofstream out(file);
            const auto& groups = h.Bed().GetArrange();
            for (size_t i = 0; i < groups.size(); ++i) {
                for (size_t j = i + 1; j < groups.size(); ++j) {
                    kmsample::WriteOverlapCase(out, false, groups[i]->GetAt(0)->GetOuterOutline(),
                                               groups[j]->GetAt(0)->GetOuterOutline());
                }
            }
        }
        const std::string verdict =
            kmsample::RunPython(VZ_LAY_SHAPELY_CHECK, "'" + file.string() + "'");
        EXPECT_EQ(verdict.rfind("OK", 0), 0u) << verdict;
    }

    KMToolHarness h{"vzlay-handmark"};
    KToolHandMark* tool = nullptr;
    KMMarkEnding* m_source = nullptr;
};

}  // namespace

TEST_F(KMHandMarkTest, PickDropAndUndo) {
    KMArrange* a = Box(100, 100, 300, 200);
    Box(400, 100, 500, 200);
    const std::string before = h.LayerBytes();
    h.click(200, 150);
    ASSERT_NE(h.Maker().GetDraging(), nullptr);
    EXPECT_EQ(h.Bed().GetArrange().size(), 1u);
    EXPECT_EQ(h.Snapshots(), 1);
    EXPECT_EQ(h.Commands(), std::vector<uint32_t>{23});
    h.move(420, 160);
    h.Paint();
    // Dropped onto the neighbour: pushed clear of it, no second snapshot.
    h.click(420, 160);
    EXPECT_EQ(h.Maker().GetDraging(), nullptr);
    ASSERT_EQ(h.Bed().GetArrange().size(), 2u);
    EXPECT_EQ(h.Maker().GetSelectA(), std::vector<KMArrange*>{a});
    EXPECT_EQ(h.Snapshots(), 1);
    EXPECT_NE(Left(*a), 100000);
    ExpectNoOverlapByShapely("marker_handmark_drop.txt");
    h.ExpectReloadIdentical();
    // Undo brings the bed back as it was before the pick.
    h.Undo()._Undo();
    EXPECT_EQ(h.LayerBytes(), before);
}

// Undo puts back the layer from before a pick. The controller lets go of
// what it held of the layer leaving: the group selected at the drop, or the
// group still dragged. The next pick's snapshot frees that layer; the
// repaints and the drop after it must read nothing of it.
TEST_F(KMHandMarkTest, UndoLetsGoOfTheGroupsOfTheLayerItTakesBack) {
    Box(100, 100, 300, 200);
    Box(400, 100, 500, 200);
    const std::string before = h.LayerBytes();
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"moved and dropped", [this] {
             h.click(200, 150);
             h.move(700, 160);
             h.click(700, 160);
             EXPECT_EQ(h.Maker().GetSelectCount(), 1);
         }},
        {"still dragged", [this] {
             h.click(200, 150);
             h.move(700, 160);
             h.Paint();
         }},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        steps();
        h.Undo()._Undo();
        EXPECT_EQ(h.LayerBytes(), before);
        EXPECT_TRUE(h.Maker().GetSelectA().empty());
        EXPECT_EQ(h.Maker().GetDraging(), nullptr);
        // The other group picked and dropped where it was.
        h.click(450, 150);
        ASSERT_NE(h.Maker().GetDraging(), nullptr);
        h.View().DelayEraseBkgnd(1);
        h.Paint();
        h.click(450, 150);
        EXPECT_EQ(h.Bed().GetArrange().size(), 2u);
        h.View().DelayEraseBkgnd(1);
        h.Paint();
        // Back to the start for the next case.
        h.Undo()._Undo();
        ASSERT_EQ(h.LayerBytes(), before);
    }
}

TEST_F(KMHandMarkTest, ShortPushDoesNothingLongPushSlides) {
    KMArrange* a = Box(100, 100, 300, 200);
    Box(600, 100, 700, 200);
    h.rpress(200, 150);
    h.move(215, 150);
    h.rrelease(215, 150);
    EXPECT_EQ(Left(*a), 100000);
    EXPECT_EQ(h.Snapshots(), 0);
    h.rpress(200, 150);
    h.move(300, 150);
    h.Paint();
    h.rrelease(300, 150);
    int32_t l = 0, t = 0, r = 0, b = 0;
    Rect(*a, l, t, r, b);
    EXPECT_EQ(r, 600000);
    EXPECT_EQ(t, 100000);
    EXPECT_EQ(h.Snapshots(), 1);
}

TEST_F(KMHandMarkTest, PhaseFromAnotherUnitePointAndItsCursors) {
    h.Bed().GetMaterial().SetStrip(30, 40);
    KMArrange* a = Box(100, 100, 300, 200);
    a->GetAt(0)->AddUnite(std::make_unique<KMPoint>(200000, 100000));
    KMArrange* b = Box(600, 100, 700, 200);
    b->GetAt(0)->AddUnite(std::make_unique<KMPoint>(650000, 100000));
    h.click(200, 100);
    ASSERT_NE(h.Maker().GetUnite(), nullptr);
    EXPECT_FALSE(tool->HasPhase());
    h.click(650, 100);
    EXPECT_TRUE(tool->HasPhase());
    EXPECT_NE(h.Maker().GetDraging(), nullptr);
    struct Case {
        unsigned key;
        unsigned cursor;
    };
    const Case cases[] = {{40, KToolHandMark::kCursorSameX},  // same-X 1, same-Y 0
                          {38, KToolHandMark::kCursorSameXY},
                          {39, KToolHandMark::kCursorSameY},
                          {40, KToolHandMark::kCursorSameNone}};
    for (const Case& c : cases) {
        EXPECT_EQ(tool->Command(kKeyDown, c.key, 0), 1);
        EXPECT_EQ(h.Ui().Cursors().back(), c.cursor) << c.key;
    }
    EXPECT_EQ(h.Modified(), 1);  // the pick only
}

TEST_F(KMHandMarkTest, SnapsToTheNearestStripeLineWithin10Mm) {
    h.Bed().GetMaterial().SetStrip(100, 100);
    h.Maker().SetNearstGridLine(true);
    struct Case {
        double mouseX;
        bool snapped;
    };
    for (const Case& c : {Case{134.9, true}, Case{135, false}}) {
        h.Maker().ClearMark();
        KMArrange* g = Box(300, 300, 350, 350);
        h.click(325, 325);
        // Exactly at the place, not at the nearest pixel.
        h.moveExact(c.mouseX, 550);
        h.Paint();
        h.clickExact(c.mouseX, 550);
        ASSERT_EQ(h.Maker().GetDraging(), nullptr) << c.mouseX;
        EXPECT_EQ(Left(*g) == 100000, c.snapped) << c.mouseX << " left " << Left(*g);
    }
}

TEST_F(KMHandMarkTest, DropTipsAndLines) {
    h.Maker().GetSystemVar()->SetOverlapMessageTip(1);
    h.Maker().GetSystemVar()->SetRBOverlapMessageTip(1);
    Box(50, 50, 150, 150);
    Box(500, 500, 600, 600);
    // Dropped inside with nothing to report: no message.
    h.click(550, 550);
    h.rclick(850, 850);
    EXPECT_TRUE(h.Prompt().Messages().empty());
    // Dropped with the right button over the other and beyond the left and top.
    h.click(850, 850);
    h.rclick(47, 48);
    ASSERT_EQ(h.Prompt().Messages().size(), 1u);
    EXPECT_EQ(h.Prompt().Messages()[0],
              "重叠: 47.000 毫米超出左边界: 3.000 毫米\n超出上边界: 2.000 毫米");
    EXPECT_EQ(h.Prompt().Captions()[0], "边界测试");
}

TEST_F(KMHandMarkTest, HalfTurnsOfSelectedAndDraggedGroups) {
    KMArrange* g = Place(kmsample::Outline({{100000, 100000}, {300000, 100000}, {100000, 200000}}, true));
    h.Maker().AddSelect(g);
    tool->Command(kKeyDown, 122, 0);
    EXPECT_NEAR(g->GetRotateA(), M_PI, 1e-9);
    const KMOutline& turned = g->GetAt(0)->GetOuterOutline();
    EXPECT_NEAR(turned.x[0], 300000, 1);  // the right angle now at the far corner
    EXPECT_EQ(h.Modified(), 1);
    EXPECT_EQ(h.Commands().back(), 23u);
    h.click(250, 180);
    ASSERT_EQ(h.Maker().GetDraging(), g);
    const int modified = h.Modified();
    tool->Command(kKeyDown, 122, 0);
    EXPECT_NEAR(std::fmod(g->GetRotateA() + 2 * M_PI, 2 * M_PI), 0, 1e-4);
    EXPECT_EQ(h.Modified(), modified);
    tool->Command(kKeyDown, 123, 0);  // F12 with 0 while dragging: nothing
    EXPECT_NEAR(std::fmod(g->GetRotateA() + 2 * M_PI, 2 * M_PI), 0, 1e-4);
}

// The half-turn button clicked while a group is dragged: the pointer left
// the view for the button (a full repaint), the group turns about its pick
// point. Then and after the pointer came back only the turned outline
// shows: the view shows what a fresh full repaint shows.
TEST_F(KMHandMarkTest, AHalfTurnWhileDraggedLeavesNoOutlineOfBefore) {
    Box(100, 100, 300, 200);
    const auto expectFresh = [&](const char* when) {
        h.Paint();
        const QImage shown = h.View().GetShownImage().GetImage().copy();
        KSurface fresh(1, 1);
        h.View().EraseBkgnd(&fresh);
        EXPECT_TRUE(shown == fresh.GetImage()) << when;
    };
    h.click(150, 120);  // picked off its centre: the turn moves it
    ASSERT_NE(h.Maker().GetDraging(), nullptr);
    h.move(400, 300);
    h.Paint();
    h.View().OnMouseMove(0, {KMToolHarness::kClientWidth + 5, 300});
    h.Paint();
    tool->Command(kKeyDown, 122, 0);
    expectFresh("turned");
    h.move(450, 320);
    expectFresh("moved back in");
    h.WritePng("marker_handmark_turned_drag.png");
}

TEST_F(KMHandMarkTest, FlipAsksWhenTheOtherHandIsPlaced) {
    Box(100, 100, 200, 200);  // the left copy
    KMArrange* right = Place(kmsample::Rect(400000, 100000, 500000, 200000, true), false);
    h.Maker().AddSelect(right);
    h.Prompt().QueueAnswer(false);
    const int modified = h.Modified();
    EXPECT_EQ(tool->Command(kKeyDown, 120, 0), 1);
    ASSERT_EQ(h.Prompt().Questions().size(), 1u);
    EXPECT_EQ(h.Prompt().Questions()[0], "左片已经排完,不能上下翻转! 是否强制翻片?");
    EXPECT_FALSE(right->GetPATLeft());
    EXPECT_EQ(h.Modified(), modified);
    h.Prompt().QueueAnswer(true);
    tool->Command(kKeyDown, 121, 0);
    EXPECT_EQ(h.Prompt().Questions().back(), "左片已经排完,不能左右翻转!是否强制翻片?");
    EXPECT_EQ(h.Modified(), modified + 1);
}

TEST_F(KMHandMarkTest, DoubleRightClickRemovesEverySplitPart) {
    KMArrange* p1 = Box(100, 100, 200, 200);
    KMArrange* p2 = Box(200, 100, 300, 200);
    KMArrange* other = Box(500, 100, 600, 200);
    p1->SetUUID(77.5);
    p2->SetUUID(77.5);
    for (KMArrange* g : {p1, other, p2}) h.Maker().AddSelect(g);
    h.rdblclick(150, 150);
    ASSERT_EQ(h.Bed().GetArrange().size(), 1u);
    EXPECT_EQ(h.Bed().GetArrange()[0].get(), other);
    EXPECT_EQ(h.Maker().GetSelectA(), std::vector<KMArrange*>{other});
    EXPECT_EQ(h.Snapshots(), 1);
}

TEST_F(KMHandMarkTest, DeleteKeepsOnePartPerSplitGroup) {
    KMArrange* p1 = Box(100, 100, 200, 200);
    KMArrange* p2 = Box(200, 100, 300, 200);
    Box(500, 100, 600, 200);
    p1->SetUUID(3.25);
    p2->SetUUID(3.25);
    h.Maker().AddSelect(p1);
    h.Maker().AddSelect(p2);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(h.Bed().GetArrange().size(), 1u);
    EXPECT_EQ(h.Maker().GetSelectCount(), 0);
    EXPECT_EQ(h.Snapshots(), 1);
}

TEST_F(KMHandMarkTest, DragWithStripesAndCrossHair) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    h.Bed().GetMaterial().SetStrip(30, 40);
    h.Bed().GetPutOutControl().SetAt(14, 1);
    KMaker::SetVStripType(kStripeCross);
    KMArrange* a = Box(100, 100, 300, 200);
    a->GetAt(0)->AddUnite(std::make_unique<KMPoint>(200000, 100000));
    Box(400, 300, 550, 420);
    h.click(200, 100);
    ASSERT_NE(h.Maker().GetUnite(), nullptr);
    h.move(262, 333);
    EXPECT_NE(tool->GetCurrent().x, 262);  // on a stripe crossing
    h.SetScale(0.9);
    h.WritePng("marker_handmark_drag.png");
    h.click(262, 333);
    EXPECT_EQ(h.Maker().GetDraging(), nullptr);
    KMaker::SetVStripType(kStripeAny);
}

TEST_F(KMHandMarkTest, HemTurnsTowardTheBorderItCrosses) {
    auto group = std::make_unique<KMArrange>();
    auto piece = kmsample::HemPiece();
    piece->_Move(500000, 500000);
    group->Add(std::move(piece));
    group->_InitRect();
    KMArrange* g = group.get();
    h.Bed().AddArrange(std::move(group));
    h.click(520, 515);
    ASSERT_EQ(h.Maker().GetDraging(), g);
    const KMComline& hem = g->GetAt(0)->GetHemLine();
    ASSERT_EQ(hem.y[0], hem.y[1]);  // along the bottom at first
    h.move(300, 300);                // still inside: nothing turns
    EXPECT_EQ(hem.y[0], hem.y[1]);
    h.move(10, 300);                 // 10 mm beyond the left border
    EXPECT_NEAR(hem.x[0], hem.x[1], 2);
    EXPECT_LT(hem.x[0], 520000);     // the hem now faces the left border
    EXPECT_NE(g->GetRotateA(), 0);
}

// A dragged group holds the mouse while the pointer is in the view: taken
// at the first move inside, given back when the pointer leaves (with a full
// redraw that takes the outline off), at a drop and when the tool is left.
TEST_F(KMHandMarkTest, HoldsTheMouseWhileAGroupIsDraggedInTheView) {
    Box(100, 100, 300, 200);
    const KDevicePoint outside{KMToolHarness::kClientWidth + 5, 300};
    h.click(200, 150);
    ASSERT_NE(h.Maker().GetDraging(), nullptr);
    EXPECT_FALSE(h.Host().Captured());
    h.move(250, 160);
    EXPECT_TRUE(h.Host().Captured());
    h.Paint();
    h.View().OnMouseMove(0, outside);
    EXPECT_FALSE(h.Host().Captured());
    EXPECT_TRUE(h.Host().Pending());
    EXPECT_EQ(h.View().GetEraseAll(), 1);
    h.move(250, 160);
    EXPECT_TRUE(h.Host().Captured());
    h.click(600, 400);
    ASSERT_EQ(h.Maker().GetDraging(), nullptr);
    EXPECT_FALSE(h.Host().Captured());
    // A right-button drop gives it back too; the group is picked again at
    // its middle, wherever the drop put it.
    const auto pickAgain = [&] {
        ASSERT_EQ(h.Maker().GetSelectCount(), 1);
        int32_t l = 0, t = 0, r = 0, b = 0;
        Rect(*h.Maker().GetSelectA().front(), l, t, r, b);
        h.click((l + r) / 2000.0, (t + b) / 2000.0);
        ASSERT_NE(h.Maker().GetDraging(), nullptr);
    };
    pickAgain();
    h.move(650, 420);
    ASSERT_TRUE(h.Host().Captured());
    h.rclick(650, 420);
    ASSERT_EQ(h.Maker().GetDraging(), nullptr);
    EXPECT_FALSE(h.Host().Captured());
    // Leaving the tool mid-drag.
    pickAgain();
    h.move(700, 420);
    ASSERT_TRUE(h.Host().Captured());
    h.Install(KToolHandMark::kId + 1, std::make_unique<KProbeTool>());
    EXPECT_FALSE(h.Host().Captured());
}

// The window losing the mouse to a dialog leaves the group dragged, and the
// next move inside the view takes the mouse again.
TEST_F(KMHandMarkTest, TakesTheMouseAgainAfterADialogTookIt) {
    Box(100, 100, 300, 200);
    h.click(200, 150);
    h.move(250, 160);
    ASSERT_TRUE(h.Host().Captured());
    h.Host().ReleaseCapture();
    h.View().OnCaptureLost();
    EXPECT_NE(h.Maker().GetDraging(), nullptr);
    h.move(260, 170);
    EXPECT_TRUE(h.Host().Captured());
}
