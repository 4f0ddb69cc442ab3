#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtestmaker.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/ktestoutput.h"

namespace {

// A controller with a 200 by 100 mm bed.
class KMakerMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_controller = std::make_unique<KMTestMaker>("vzlay-maker-mouse");
        m_maker = m_controller->maker.get();
        Bed().GetBedInfo().SetLength(200);
        Bed().GetMaterial().SetMatWidth(100);
    }
    void TearDown() override { m_controller.reset(); }

    KMBed& Bed() { return *m_maker->GetLayer()->GetSelBed(); }

    static std::unique_ptr<KMArrange> Group(int32_t x, int32_t y, int32_t w, int32_t h,
                                            double space = 0) {
        auto group = std::make_unique<KMArrange>();
        group->Add(kmsample::Piece("片", x, y, w, h));
        group->GetAt(0)->SetSpace(space);
        return group;
    }
    KMArrange* Place(int32_t x, int32_t y, int32_t w, int32_t h) {
        auto group = Group(x, y, w, h);
        KMArrange* raw = group.get();
        EXPECT_TRUE(m_maker->PushMarkEnding(group));
        return raw;
    }
    std::string Saved() {
        KFile file;
        EXPECT_TRUE(Bed().Save(&file, 7));
        return file.Bytes();
    }

    std::unique_ptr<KMTestMaker> m_controller;
    KMaker* m_maker = nullptr;
};

TEST_F(KMakerMouseTest, PlacementTable) {
    Place(100000, 0, 20000, 20000);    // a neighbour in the top row
    Place(100000, 40000, 20000, 20000);  // and one in the middle
    enum Member { kSimple, kXY, kSplit };
    struct Case {
        const char* what;
        Member member;
        int32_t x, y, space, rawX, rawY;
        int accepted;
        int32_t dx, dy;
    };
    const Case cases[] = {
        {"empty space snaps to the nearer borders, left and bottom", kXY, 50000, 70000, 0, 0, 0,
         1, -50000, 20000},
        {"spacing: snaps to the neighbour, kept 2 mm away", kXY, 80000, 5000, 2000, 0, 0, 1,
         8000, -5000},
        {"beyond the left border: moved back (no snap)", kSimple, 10000, 70000, 0, -15000, 0, 1,
         -10000, 0},
        {"beyond the left border, then snapped", kXY, 10000, 70000, 0, -15000, 0, 1, -10000,
         20000},
        {"one overlap pushed out along the shorter way", kXY, 50000, 45000, 0, 45000, 0, 1,
         40000, 0},
        {"overlapping with check refused", kSimple, 50000, 45000, 0, 45000, 0, 0, 0, 0},
        {"wholly outside refused", kSimple, 10000, 10000, 0, 500000, 500000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto g = Group(c.x, c.y, 10000, 10000);
        // Spacing is read in millimetres.
        g->GetAt(0)->SetSpace(c.space * 0.001);
        const std::string before = Saved();
        const KMOutline outline = g->GetAt(0)->GetCoarseOutline();
        int32_t dx = 99, dy = 99;
        int result = 0;
        switch (c.member) {
        case kSimple:
            result = m_maker->MouseSimpleXYDown(dx, dy, g.get(), 0, 0, c.rawX, c.rawY,
                                                c.accepted == 0);
            break;
        case kXY: result = m_maker->MouseXYDown(dx, dy, g.get(), 0, 0, c.rawX, c.rawY, 1); break;
        case kSplit:
            result = m_maker->MouseSplitXDown(dx, dy, g.get(), 0, 0, c.rawX, c.rawY, 1);
            break;
        }
        EXPECT_EQ(result, c.accepted) << c.what;
        EXPECT_EQ(dx, c.dx) << c.what;
        EXPECT_EQ(dy, c.dy) << c.what;
        // Nothing of the bed or the piece changed, accepted or not.
        EXPECT_EQ(Saved(), before) << c.what;
        EXPECT_TRUE(g->GetAt(0)->GetCoarseOutline()._IsEqual(&outline, 0, 0)) << c.what;
    }
}

TEST_F(KMakerMouseTest, SplitLineTakesThePiecesOwnEdge) {
    Bed().GetSplitGrid().AddXSplit(100);
    Bed().GetMaterial().SetMatRatio(0, 0);
    for (const int32_t space : {0, 2000}) {
        auto g = Group(80000, 40000, 10000, 10000);
        g->GetAt(0)->SetSpace(space * 0.001);
        int32_t dx = 0, dy = 0;
        // Right edge nearer the line: it lands on it.
        EXPECT_EQ(m_maker->MouseSplitXDown(dx, dy, g.get(), 0, 0, 11000, 0, 1), 1);
        EXPECT_EQ(dx, 10000) << space;
        EXPECT_EQ(dy, 0);
        // Left edge nearer.
        EXPECT_EQ(m_maker->MouseSplitXDown(dx, dy, g.get(), 0, 0, 17000, 0, 1), 1);
        EXPECT_EQ(dx, 20000) << space;
    }
    // One group dragged alone is the split placement from (0, 0).
    KMArrange* placed = Place(30000, 40000, 10000, 10000);
    const std::string before = Saved();
    int32_t gx = 0, gy = 0, sx = 0, sy = 0;
    EXPECT_EQ(m_maker->MouseGRXYDown(gx, gy, {placed}, 5, 5, 70005, 5, 1, 1), 1);
    EXPECT_EQ(Saved(), before);
    auto copy = Group(30000, 40000, 10000, 10000);
    EXPECT_EQ(m_maker->MouseSplitXDown(sx, sy, copy.get(), 0, 0, 70000, 0, 1), 1);
    EXPECT_EQ(gx, sx);
    EXPECT_EQ(gy, sy);
    EXPECT_EQ(gx, 70000);
}

TEST_F(KMakerMouseTest, GroupsAndPushAndDirectMove) {
    KMArrange* a = Place(10000, 10000, 10000, 10000);
    KMArrange* b = Place(30000, 10000, 10000, 10000);
    Place(150000, 10000, 10000, 10000);
    Bed().GetMaterial().SetMatRatio(0.02, 0.01);
    const std::string before = Saved();
    int32_t dx = 0, dy = 0;
    // Both groups snap together to the left border and stay in their order.
    EXPECT_EQ(m_maker->MouseGRXYDown(dx, dy, {a, b}, 0, 0, 5000, 0, 1, 1), 1);
    EXPECT_EQ(dx, -10000);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Bed().GetArrange()[0].get(), a);
    EXPECT_EQ(Bed().GetArrange()[1].get(), b);

    // Pushed along the drag until it meets the far piece.
    auto g = Group(100000, 10000, 10000, 10000);
    EXPECT_EQ(m_maker->MouseRDown(dx, dy, g.get(), 0, 0, 10, 0, 0), 1);
    EXPECT_EQ(dx, 40000);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(Saved(), before);

    // The direct move refuses an overlap and moves only the first piece.
    EXPECT_EQ(m_maker->MouseDown(g.get(), 0, 0, -75000, 0, 1), 0);
    EXPECT_EQ(g->GetAt(0)->GetCoarseOutline().m_left, 100000);
    EXPECT_EQ(m_maker->MouseDown(g.get(), 0, 0, 5000, 0, 1), 1);
    EXPECT_EQ(g->GetAt(0)->GetCoarseOutline().m_left, 105000);
}

TEST_F(KMakerMouseTest, ThreeOverlapsTryTheXEscapesInOrder) {
    Place(58000, 40000, 12000, 12000);  // x escape -2 mm
    Place(40000, 58000, 12000, 12000);  // x escape +2 mm
    Place(57000, 57000, 13000, 13000);  // x escape -3 mm
    auto g = Group(50000, 50000, 10000, 10000);
    const std::string before = Saved();
    int32_t dx = 0, dy = 0;
    // The two 2 mm escapes still overlap the third piece after their y
    // travel; the 3 mm one, with its travel up off the second, is free.
    EXPECT_EQ(m_maker->MouseXYDown(dx, dy, g.get(), 0, 0, 0, 0, 1), 1);
    EXPECT_EQ(dx, -3000);
    EXPECT_EQ(dy, -2000);
    EXPECT_EQ(Saved(), before);
}

TEST_F(KMakerMouseTest, APieceCoveringTheBedBlocksEveryDrop) {
    // The overlap test's rectangle window is grown by the first listed
    // piece; a candidate far larger than the moving pieces still takes part.
    KMArrange* a = Place(10000, 10000, 10000, 10000);
    KMArrange* b = Place(30000, 10000, 10000, 10000);
    Place(0, 0, 200000, 100000);
    const std::string before = Saved();
    for (const int32_t rawX : {0, 5000, 100000, -50000}) {
        for (const std::vector<KMArrange*>& moving :
             {std::vector<KMArrange*>{a, b}, std::vector<KMArrange*>{a}}) {
            int32_t dx = 7, dy = 7;
            EXPECT_EQ(m_maker->MouseGRXYDown(dx, dy, moving, 0, 0, rawX, 0, 1, 1), 0)
                << rawX << " " << moving.size();
            EXPECT_EQ(dx, 0);
            EXPECT_EQ(dy, 0);
        }
    }
    EXPECT_EQ(Saved(), before);
}

}  // namespace

namespace {

// Two pieces forming a wedge: each push out of one leads back into the
// other, and the rounds stop with a residual overlap under 0.1 mm, which is
// tolerated.
TEST_F(KMakerMouseTest, TwoOverlapsLeaveAPushUnderATenthOfAMillimetre) {
    const KMOutline wedges[] = {
        kmsample::Outline({{0, 0}, {50000, 0}, {20000, 60000}, {0, 60000}}, true),
        kmsample::Outline({{0, 80000}, {100000, 30000}, {100000, 100000}, {0, 100000}}, true),
    };
    for (const KMOutline& wedge : wedges) {
        auto group = std::make_unique<KMArrange>();
        group->Add(std::make_unique<KMMarkEnding>());
        group->GetAt(0)->GetOuterOutline() = wedge;
        group->_InitRect();
        group->_InitArea();
        ASSERT_TRUE(m_maker->PushMarkEnding(group));
    }
    KMBed::Pieces placed;
    Bed().CollectMarkedEnding(placed);
    auto g = Group(0, 0, 20000, 15000);
    const KMOutline* outline = &g->GetAt(0)->GetCoarseOutline();
    KMBed::Pieces hits;
    Bed().HitOutline(hits, placed, outline, 6000, 59500, 1, 100);
    ASSERT_EQ(hits.size(), 2u);
    const std::string before = Saved();
    int32_t dx = 0, dy = 0;
    ASSERT_EQ(m_maker->MouseXYDown(dx, dy, g.get(), 0, 0, 6000, 59500, 1), 1);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(dx, 29962);
    EXPECT_EQ(dy, 40019);
    hits.clear();
    Bed().HitOutline(hits, placed, outline, dx, dy, 1, 100);
    EXPECT_EQ(hits.size(), 1u);
    // 0.1 mm further right and up frees it.
    hits.clear();
    EXPECT_FALSE(Bed().HitOutline(hits, placed, outline, dx + 100, dy - 100, 1, 100));
}

}  // namespace
