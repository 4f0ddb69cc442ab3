// The dart transfer tool on a 200 x 100 rectangle with a dart cut into its
// top edge (legs (180, 350) and (220, 350), apex (200, 420)), driven in
// world millimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/spread/ktoolmutitranspleate.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

namespace {

// The apex and the two legs of the dart already cut into the top edge.
constexpr std::pair<double, double> kApex{200, 420};
constexpr std::pair<double, double> kL1{180, 350};
constexpr std::pair<double, double> kL2{220, 350};
// Targets at the middles of the left, bottom and right edges: x 100, y 450 and x 300.
constexpr std::pair<double, double> kLeft{100, 400};
constexpr std::pair<double, double> kBottom{200, 450};
constexpr std::pair<double, double> kRight{300, 400};

}  // namespace

// Fixture for the dart transfer tool. The outline runs tl, bl, br, tr, then L2, apex, L1 back to
// tl, so the dart is part of the outline. The three targets are added as separate points.
class DartTransfer : public PieceToolTest<KToolMutiTransPleate> {
protected:
    void SetUp() override {
        // Counter-clockwise as displayed, the way the piece tools leave an
        // outline.
        source = KToolLayer::Piece(harness.Layer(), Design(), "省");
        KPoint* tl = Point(100, 350, source);
        KPoint* bl = Point(100, 450, source);
        KPoint* br = Point(300, 450, source);
        KPoint* tr = Point(300, 350, source);
        KPoint* l2 = Point(kL2.first, kL2.second, source);
        KPoint* apex = Point(kApex.first, kApex.second, source);
        KPoint* l1 = Point(kL1.first, kL1.second, source);
        KToolLayer::Outline(*source, {tl, bl, br, tr, l2, apex, l1, tl});
        for (const auto& [x, y] : {kLeft, kBottom, kRight}) {
            Point(x, y, source);
        }
        harness.Layer().SetSelFrame(source);
        setting.NewPatternOnTop = 0;
        pieces = Pieces();
    }
    // Clicks the picks, checks the preview at (250, 500), then right-clicks there to finish.
    void Transfer(std::initializer_list<std::pair<double, double>> clicks) {
        for (const auto& [x, y] : clicks) {
            harness.click(x, y);
        }
        harness.move(250, 500);
        EXPECT_TRUE(harness.Paint());
        harness.rclick(250, 500);
    }
    void Total(double value) {
        // The dialog must offer only the total, starting at 1, with no second value; the callback
        // replaces the total and accepts.
        harness.Ui().QueueEdit([value](KData* total, KData* none) {
            EXPECT_EQ(none, nullptr);
            EXPECT_DOUBLE_EQ(total->GetValue(), 1);
            total->InitValue(value, 1);
            return 1;
        });
    }
    KPattern* Made() { return Pieces() > pieces ? LastPiece() : nullptr; }
    std::vector<KData*> Ratios(const KPattern* piece) {
        std::vector<KData*> found;
        for (int i = 0; i < piece->GetDataCount(); ++i) {
            if (piece->GetAtData(i)->GetDataName() == "比例") {
                found.push_back(piece->GetAtData(i));
            }
        }
        return found;
    }
    // True when the outline rule lists a point within 1e-6 of (x, y). Entries that do not cast to
    // a point are skipped.
    bool Lists(const KPattern* piece, double x, double y) {
        const KSource* rule = RuleOf(piece);
        for (int i = 0; i < rule->GetSrcCount(); ++i) {
            const KPoint* point = KPoint::Cast(rule->GetAtSrc(i));
            if (point && std::abs(point->x - x) < 1e-6 && std::abs(point->y - y) < 1e-6) {
                return true;
            }
        }
        return false;
    }
    void ExpectUnionWithDart(const KPattern* made) {
        // The made outline must equal the source outline joined with the dart triangle, that is,
        // the source with its dart filled in.
        const std::string triangle = "180,350 200,420 220,350";
        const std::string verdict = ShapeCheck(
            "union", {Coordinates(*made->GetCleanOutline()), Coordinates(*source->GetCleanOutline()),
                      triangle});
        if (verdict.empty()) {
            GTEST_SKIP() << "python3 cannot run here";
        }
        EXPECT_EQ(verdict, "ok\n");
    }

    KPattern* source = nullptr;
    int pieces = 0;
};

TEST_F(DartTransfer, WithoutATargetTheRightClickOnlyCancels) {
    // The apex and legs are picked, some twice, but no target is picked. The right click then only
    // cancels: no dialog, no piece and no snapshot.
    Transfer({kApex, kApex, kL1, kL1, kL2});
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_TRUE(harness.Ui().EditRequests().empty());
    EXPECT_EQ(Pieces(), pieces);
    EXPECT_EQ(undo.Snapshots(), 0);
}

TEST_F(DartTransfer, OneTargetTakesTheWholeDartAndClosesTheOld) {
    // Accepting without a change keeps the default total of 1, so one target receives the whole
    // dart.
    harness.Ui().QueueEdit([](KData*, KData*) { return 1; });
    Transfer({kApex, kL1, kL2, kBottom});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "多省转移");
    EXPECT_EQ(undo.Snapshots(), 1);
    ASSERT_EQ(Ratios(made).size(), 1u);
    EXPECT_DOUBLE_EQ(Ratios(made)[0]->GetValue(), 1);
    KDocument::CreateAll(nullptr);
    // The apex left the outline; the turned L1 meets L2; the new dart opens
    // at the target with its other side turned by the whole angle.
    EXPECT_FALSE(Lists(made, kApex.first, kApex.second));
    const KPolygon& outline = *made->GetCleanOutline();
    // Counts the outline vertices at L2. Turning L1 by the whole dart angle lands it on L2, so L2
    // must appear at least twice.
    int atL2 = 0;
    for (size_t i = 0; i < outline.m_x.size(); ++i) {
        atL2 += std::abs(outline.m_x[i] - kL2.first) < 1e-6 &&
                        std::abs(outline.m_y[i] - kL2.second) < 1e-6
                    ? 1
                    : 0;
    }
    EXPECT_GE(atL2, 2);
    EXPECT_TRUE(Lists(made, kBottom.first, kBottom.second));
    harness.ExpectReloadIdentical();
    harness.Layer().SetSelFrame(made);
    harness.WritePng("vzdraft_darttransfer.png");
}

TEST_F(DartTransfer, TotalZeroLeavesTheSourceWithTheDartFilledEitherLegOrder) {
    // A total of 0 must fill the dart whichever leg is picked first.
    for (const auto& legs : {std::pair{kL1, kL2}, std::pair{kL2, kL1}}) {
        Total(0);
        Transfer({kApex, legs.first, legs.second, kLeft, kRight});
        KPattern* made = Made();
        ASSERT_NE(made, nullptr);
        KDocument::CreateAll(nullptr);
        ExpectUnionWithDart(made);
        // The baseline is taken again so Made finds the piece from the next leg order.
        pieces = Pieces();
    }
}

TEST_F(DartTransfer, ThreeTargetsShareTheTotalAndRatioEditsChain) {
    Total(0.9);
    // A total of 0.9 shared by three targets gives each a ratio of 0.3.
    Transfer({kApex, kL1, kL2, kBottom, kLeft, kRight});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    const std::vector<KData*> ratios = Ratios(made);
    ASSERT_EQ(ratios.size(), 3u);
    for (const KData* ratio : ratios) {
        EXPECT_NEAR(ratio->GetValue(), 0.3, 1e-12);
    }
    harness.ExpectReloadIdentical();
    // No share at all: the dart is only filled.
    for (KData* ratio : ratios) {
        ratio->InitValue(0, 1);
    }
    KDocument::CreateAll(nullptr);
    ExpectUnionWithDart(made);
}
