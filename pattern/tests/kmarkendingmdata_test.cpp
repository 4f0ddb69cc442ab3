#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graded_piece_fixture.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkendingmdatas.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kpatterngroup.h"

namespace {

using grading_test::InstalledSizes;

// The fixture piece with seam allowance, graded by points: T moves 5 to the
// right per size.
struct SnapshotPiece : GradedPiece {
    SnapshotPiece() {
        KSewCreate::CreateSewStructPAT(&piece);
        piece.GetMarkData().SetMarkMethod(1);
        Grade(T, 5, 0);
    }
};

TEST(KMarkEndingMDataSTest, ATakeSnapshotsEveryColumnAndASecondTakeAppends) {
    InstalledSizes sizes(3, 1);
    SnapshotPiece p;
    KPatternGroup group;
    p.piece.GetMarkData().SetCurrMark(1);
    auto snapshots = std::make_unique<KMarkEndingMDataS>();
    snapshots->SetGroup(&group);
    snapshots->SetPattern(&p.piece);
    snapshots->UpdateData(0);

    EXPECT_EQ(snapshots->GetCurrMark(), 1);
    ASSERT_EQ(snapshots->GetMarkEndingCount(), 3);
    // The outline's rule runs H, curve, T, B, D; the curve stands on H, C1,
    // C2, T.
    const std::vector<KPoint*> sources{p.H, p.H, p.C1, p.C2, p.T, p.T, p.B, p.D};
    KMarkData& grading = p.piece.GetMarkData();
    ASSERT_EQ(grading.GetMarkEndingCount(), 3);
    for (int i = 0; i < 3; ++i) {
        KMarkEndingMData* snapshot = snapshots->GetAtMarkEnding(i);
        EXPECT_EQ(snapshot->GetPattern(), &p.piece);
        EXPECT_EQ(snapshot->GetSrcPointA(), sources);
        const auto& copies = snapshot->GetCopyPointA();
        ASSERT_EQ(copies.size(), sources.size());
        EXPECT_DOUBLE_EQ(copies[4]->x, 100 + 5.0 * (i - 1)) << i;  // T at size i
        EXPECT_DOUBLE_EQ(copies[6]->y, 60) << i;                   // B
        KMarkEnding* graded = grading.GetAtMarkEnding(i);
        EXPECT_EQ(snapshot->GetMarkEnding().GetCleanOutline().m_x, graded->GetCleanOutline().m_x);
        EXPECT_EQ(snapshot->GetMarkEnding().GetCoarseOutline().m_y, graded->GetCoarseOutline().m_y);
        EXPECT_EQ(snapshot->GetMarkEnding().GetSiliuLine().m_x, graded->GetSiliuLine().m_x);
    }
    // The piece is back in its base size.
    EXPECT_DOUBLE_EQ(p.T->x, 100);
    EXPECT_EQ(sizes.Group().GetCurrColIndex(), 1);

    snapshots->UpdateData(0);
    ASSERT_EQ(snapshots->GetMarkEndingCount(), 6);
    EXPECT_DOUBLE_EQ(snapshots->GetAtMarkEnding(5)->GetCopyPointA()[4]->x, 105);
    EXPECT_EQ(grading.GetMarkEndingCount(), 3);
    EXPECT_EQ(snapshots->GetAtMarkEnding(6), nullptr);

    // Destruction frees the copies and leaves the piece's own points whole
    // (the sanitizer build reads freed memory as a failure).
    snapshots.reset();
    EXPECT_DOUBLE_EQ(p.T->x, 100);
    p.Recompute();
    EXPECT_DOUBLE_EQ(p.clean->m_x.back(), 0);
}

TEST(KMarkEndingMDataSTest, WriteBackStopsAtTheGradedPieces) {
    InstalledSizes sizes(3, 0);
    SnapshotPiece p;
    KMarkEndingMDataS snapshots;
    snapshots.SetPattern(&p.piece);
    snapshots.UpdateData(0);
    snapshots.UpdateData(0);
    ASSERT_EQ(snapshots.GetMarkEndingCount(), 6);

    // Edits of the first three snapshots go into graded pieces 0 .. 2; the
    // three appended by the second take have no graded piece to go to.
    for (int i = 0; i < 6; ++i) {
        KMarkEnding& piece = snapshots.GetAtMarkEnding(i)->GetMarkEnding();
        piece.GetCleanOutline().m_x.assign(3, 10.0 * (i + 1));
        piece.GetCleanOutline().m_y.assign(3, 1.0);
        piece.GetCoarseOutline().m_x.assign(2, -1.0 * (i + 1));
        piece.GetCoarseOutline().m_y.assign(2, 2.0);
        piece.GetSiliuLine().m_x = {0, static_cast<double>(i)};
        piece.GetSiliuLine().m_y = {0, 0};
    }
    snapshots.UpdateData(1);
    KMarkData& grading = p.piece.GetMarkData();
    ASSERT_EQ(grading.GetMarkEndingCount(), 3);
    for (int i = 0; i < 3; ++i) {
        KMarkEnding* graded = grading.GetAtMarkEnding(i);
        EXPECT_EQ(graded->GetCleanOutline().m_x, std::vector<double>(3, 10.0 * (i + 1)));
        EXPECT_EQ(graded->GetCoarseOutline().m_x, std::vector<double>(2, -1.0 * (i + 1)));
        EXPECT_EQ(graded->GetSiliuLine().m_x, (std::vector<double>{0, static_cast<double>(i)}));
    }

    // With the graded pieces gone nothing is written.
    KCreateMark::NewStepCreateMarkInit(&p.piece);
    snapshots.UpdateData(1);
    EXPECT_EQ(grading.GetMarkEndingCount(), 0);
}

TEST(KMarkEndingMDataSTest, NothingToTakeFrom) {
    InstalledSizes sizes(3, 0);
    KMarkEndingMDataS none;
    none.UpdateData(0);
    none.UpdateData(1);
    EXPECT_EQ(none.GetMarkEndingCount(), 0);

    // Frame grading makes no graded piece, so there is nothing to snapshot.
    SnapshotPiece p;
    p.piece.GetMarkData().SetMarkMethod(3);
    KMarkEndingMDataS snapshots;
    snapshots.SetPattern(&p.piece);
    snapshots.UpdateData(0);
    EXPECT_EQ(snapshots.GetMarkEndingCount(), 0);
    EXPECT_EQ(p.piece.GetMarkData().GetMarkEndingCount(), 0);
}

}  // namespace
