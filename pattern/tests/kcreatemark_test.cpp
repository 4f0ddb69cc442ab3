/*
 * Checks KCreateMark, which grades a piece into one KMarkEnding per size column of the installed
 * table and leaves the piece's own points, outlines and current column as they were.
 * PointGradedPiece adds point grading of T and B to the shared fixture. The tests cover the full
 * run, the step-by-step calls with their optional output copies, and the inputs that give no
 * graded piece. They also cover InsertOutlinePoints on a plain rectangle and a piece with a fold
 * line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "graded_piece_fixture.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkendingfill.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/grading/ksewinfo.h"
#include "pattern/model/kpatterngroup.h"

namespace {

using grading_test::InstalledSizes;

static_assert(!std::is_copy_constructible_v<KCreateMark>);
static_assert(!std::is_copy_assignable_v<KCreateMark>);

// The fixture piece with seam allowance, graded by points: T moves 5 to the
// right per size, B 5 to the right and 3 down (a Y value of -3 points
// down); B is the base point.
struct PointGradedPiece : GradedPiece {
    PointGradedPiece() {
        // Gives the piece its seam structure. Without it, as with the plain GradedPiece below,
        // CanMarked gives 0.
        KSewCreate::CreateSewStructPAT(&piece);
        // Mark method 1 grades by the point records; method 3, used below, gives no graded pieces.
        piece.GetMarkData().SetMarkMethod(1);
        Grade(T, 5, 0);
        Grade(B, 5, -3);
        piece.GetMarkData().SetBasePoint(B);
    }
};

TEST(KCreateMarkTest, GradesEveryColumnShiftedOntoTheBasePointAndRestores) {
    InstalledSizes sizes(5, 2);
    PointGradedPiece p;
    KPatternGroup group;
    group.SetName("G");
    const std::vector<double> before = p.clean->m_x;
    {
        KCreateMark grading(&group, &p.piece);
        grading.CreateMark();
    }
    KMarkData& data = p.piece.GetMarkData();
    ASSERT_EQ(data.GetMarkEndingCount(), 5);
    for (int i = 0; i < 5; ++i) {
        KMarkEnding* piece = data.GetAtMarkEnding(i);
        EXPECT_EQ(piece->GetSizeName(), "S" + std::to_string(i));
        EXPECT_EQ(piece->GetGroupName(), "G");
        EXPECT_EQ(piece->GetName(), "Front");
        const KPolygon& clean = piece->GetCleanOutline();
        const size_t n = clean.m_x.size();
        ASSERT_GE(n, 4u);
        // B stands still; T keeps its place relative to B.
        EXPECT_NEAR(clean.m_x[n - 2], 100, 1e-9) << i;
        EXPECT_NEAR(clean.m_y[n - 2], 60, 1e-9) << i;
        EXPECT_NEAR(clean.m_x[n - 3], 100, 1e-9) << i;
        // In column i, T and B both move 5*(i-2) in x, and the shift that holds B in place cancels
        // this, so T stays at x 100. Only B's Y grading is left over, which puts T at y -3*(i-2):
        // for example -6 in column 4 and 0 in the base column 2.
        EXPECT_NEAR(clean.m_y[n - 3], -3.0 * (i - 2), 1e-9) << i;
        EXPECT_FALSE(piece->GetCoarseOutline().m_x.empty());
    }
    EXPECT_DOUBLE_EQ(p.T->x, 100);
    EXPECT_DOUBLE_EQ(p.B->y, 60);
    EXPECT_EQ(sizes.Group().GetCurrColIndex(), 2);
    EXPECT_EQ(data.GetCurrMark(), 2);
    EXPECT_EQ(p.clean->m_x, before);
}

TEST(KCreateMarkTest, StepsHandOutOneCopyPerInput) {
    InstalledSizes sizes(3, 1);
    PointGradedPiece p;
    KCreateMark::NewStepCreateMarkInit(&p.piece);
    // Column -1 only asks for the number of columns, here 3.
    ASSERT_EQ(KCreateMark::CreateStepMark(nullptr, &p.piece, -1), 3);
    std::vector<KPoint*> points{p.T, p.B};
    std::vector<KPolyline*> lines{p.curve};
    std::vector<std::unique_ptr<KPoint>> pointsOut;
    std::vector<std::unique_ptr<KPolyline>> linesOut;
    std::vector<KPolygon*> outlines;
    std::vector<std::unique_ptr<KPolygon>> outlinesOut;
    KCreateMarkOutputs outputs{&points, &pointsOut, &lines, &linesOut, &outlines, &outlinesOut};
    KCreateMark::CreateStepMark(nullptr, &p.piece, 2, outputs);
    ASSERT_EQ(pointsOut.size(), 2u);
    // The base column is 1, so in column 2 T gains 5*(2-1). Its copy sits at x 105, while T itself
    // stays at 100.
    EXPECT_DOUBLE_EQ(pointsOut[0]->x, 105);  // the size-2 position
    EXPECT_EQ(linesOut.size(), 1u);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0], p.piece.GetCleanOutline());
    // The clean and coarse outlines are appended to the given vector, and a copy of each goes into
    // outlinesOut.
    EXPECT_EQ(outlines[1], p.piece.GetCoarseOutline());
    EXPECT_EQ(outlinesOut.size(), 2u);
    // The same column twice appends twice; a column outside adds nothing.
    KCreateMark::CreateStepMark(nullptr, &p.piece, 2);
    KCreateMark::CreateStepMark(nullptr, &p.piece, 7);
    // One ending comes from the call with outputs and one from the repeat of column 2; column 7
    // lies outside the three columns.
    EXPECT_EQ(p.piece.GetMarkData().GetMarkEndingCount(), 2);
    EXPECT_DOUBLE_EQ(p.T->x, 100);
}

TEST(KCreateMarkTest, WhatGivesNoGradedPiece) {
    {
        // Each block installs its own table and removes it at its end, so the last piece runs with
        // no size table.
        InstalledSizes sizes(3, 1);
        PointGradedPiece p;
        p.piece.GetMarkData().SetMarkMethod(3);  // frame grading: nothing
        KCreateMark(nullptr, &p.piece).CreateMark();
        EXPECT_EQ(p.piece.GetMarkData().GetMarkEndingCount(), 0);
    }
    {
        InstalledSizes sizes(3, 1);
        GradedPiece p;  // no coarse outline
        EXPECT_EQ(KCreateMark::CanMarked(&p.piece), 0);
        // Without a coarse outline, the step count is also 0 and a step for column 0 adds no
        // ending.
        EXPECT_EQ(KCreateMark::CreateStepMark(nullptr, &p.piece, -1), 0);
        KCreateMark::CreateStepMark(nullptr, &p.piece, 0);
        EXPECT_EQ(p.piece.GetMarkData().GetMarkEndingCount(), 0);
    }
    PointGradedPiece p;  // no size table
    EXPECT_EQ(KCreateMark::CreateStepMark(nullptr, &p.piece, -1), 0);
    EXPECT_EQ(KCreateMark::NeedBasePoint(nullptr, &p.piece), 0);
    p.piece.GetMarkData().SetLocked(1);
    EXPECT_EQ(KCreateMark::IsLocked(nullptr, &p.piece), 1);
}

// Each case inserts the path q into the rectangle (0,0), (100,0), (100,60), (0,60), and in every
// case q goes in reversed. Outline vertices between q's ends are dropped: "b before i" loses
// (100,0), and "across the closing segment" loses (0,0) and starts at (100,0). Inserted points get
// flag 0 and kept ones keep 1, while an outline without flags stays without.
TEST(KCreateMarkTest, InsertsOutlinePointsAcrossEverySegmentCase) {
    using Points = std::vector<std::pair<double, double>>;
    struct Case {
        const char* name;
        Points q;
        std::vector<double> x, y;
        std::vector<int32_t> flags;
    } cases[] = {
        {"same segment", {{20, 0}, {30, 10}, {40, 0}},
         {0, 40, 30, 20, 100, 100, 0}, {0, 0, 10, 0, 0, 60, 60}, {1, 0, 0, 0, 1, 1, 1}},
        {"b before i", {{100, 30}, {90, 10}, {50, 0}},
         {0, 50, 90, 100, 100, 0}, {0, 0, 10, 30, 60, 60}, {1, 0, 0, 0, 1, 1}},
        {"across the closing segment", {{50, 0}, {10, 10}, {0, 30}},
         {100, 100, 0, 0, 10, 50}, {0, 60, 60, 30, 10, 0}, {1, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (bool flagged : {true, false}) {
            KPolygon outline;
            outline.m_x = {0, 100, 100, 0};
            outline.m_y = {0, 0, 60, 60};
            if (flagged) {
                outline.m_flags = {1, 1, 1, 1};
            }
            InsertOutlinePoints(outline, c.q);
            EXPECT_EQ(outline.m_x, c.x) << c.name;
            EXPECT_EQ(outline.m_y, c.y) << c.name;
            EXPECT_EQ(outline.m_flags, flagged ? c.flags : std::vector<int32_t>{}) << c.name;
        }
    }
}

}  // namespace

namespace {

// Two columns with base 0, so column 1 is graded by B's (5, -3). The fold record on edge D-H makes
// that ending a hem piece with a half piece and an unfolded piece. The half piece's clean outline
// has the point count of GetHalfClean, and the unfolded piece has the ending's own clean outline,
// which has more points.
TEST(KCreateMarkTest, AFoldLinePieceGivesTheHalfAndTheUnfoldedPieces) {
    InstalledSizes sizes(2, 0);
    PointGradedPiece p;
    KSewInfo fold;
    fold.point1 = p.D;
    fold.point2 = p.H;
    fold.hem = 1;
    p.piece.GetSewData().GetSewInfoA().push_back(fold);
    // Rebuilds the piece after the fold record is added, so grading reads the piece with its fold.
    p.piece.CreateAll(nullptr);
    KCreateMark(nullptr, &p.piece).CreateMark();
    ASSERT_EQ(p.piece.GetMarkData().GetMarkEndingCount(), 2);
    KMarkEnding* piece = p.piece.GetMarkData().GetAtMarkEnding(1);
    EXPECT_TRUE(piece->GetHem());
    ASSERT_NE(piece->GetMarkingEnding1(), nullptr);
    ASSERT_NE(piece->GetMarkingEnding2(), nullptr);
    const size_t half = piece->GetMarkingEnding1()->GetCleanOutline().m_x.size();
    EXPECT_EQ(half, piece->GetHalfClean().m_x.size());
    EXPECT_GT(piece->GetCleanOutline().m_x.size(), half);
    EXPECT_EQ(piece->GetMarkingEnding2()->GetCleanOutline().m_x,
              piece->GetCleanOutline().m_x);
    // The fold line is shifted with the piece: B stands still, the fold
    // edge D-H moves by the base point's shift (-5, -3).
    EXPECT_NEAR(piece->GetHemLine().x1, -5, 1e-9);
    EXPECT_NEAR(piece->GetHemLine().y1, 57, 1e-9);
}

}  // namespace
