#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graded_piece_fixture.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/kmarkendingfill.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpatterndata.h"

namespace {

using grading_test::InstalledSizes;
using Points = std::vector<std::pair<double, double>>;

Points UnitesOf(const KMarkEnding& piece) {
    Points points;
    for (int i = 0; i < piece.GetUniteCount(); ++i) {
        const KPoint* point = piece.GetAtUnite(i);
        EXPECT_EQ(point->GetName(), "I") << i;
        points.emplace_back(point->x, point->y);
    }
    return points;
}

void ExpectSamePoints(const Points& got, const Points& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << i;
    }
}

// Two crosses with cut flag 1 on the fixture piece folded along its left
// edge D-H (x = 0): one inside the clean outline, one below it. The main
// piece drops the one outside; the half and the unfolded piece keep both.
// Mark points are mirrored about the unshifted fold line, then shifted.
TEST(FillMarkEndingTest, InnerNotchCutFlagAndMirroredMarkPoints) {
    GradedPiece p;
    KPoint* inside = p.Point(50, 30);
    KPoint* outside = p.Point(50, 80);
    for (KPoint* at : {inside, outside}) {
        auto notch = std::make_unique<KInnerFlag>(at);
        notch->InitFlagType(0);
        notch->SetCutFlag(1);
        p.piece.GetPatternData().AddInnerFlagData(std::move(notch));
    }
    p.Recompute();
    const double dx = 2, dy = 3;
    KMarkEnding piece;
    FillMarkEnding(&p.piece, &piece, 1, p.D, p.H, dx, dy, 0);

    struct Row {
        const char* name;
        const KMarkEnding* piece;
        int innerFlags;
        Points marks;
    } rows[] = {
        {"main piece", &piece, 2, {{52, 33}, {-48, 33}}},
        {"half", piece.GetMarkingEnding1(), 2, {{52, 33}, {52, 83}}},
        {"unfolded", piece.GetMarkingEnding2(), 4, {{52, 33}, {-48, 33}, {52, 83}, {-48, 83}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.piece, nullptr);
        EXPECT_EQ(row.piece->GetInnerFlagCount(), row.innerFlags);
        ExpectSamePoints(UnitesOf(*row.piece), row.marks);
    }
    // The mirrored cross of the main piece is the whole shape, mark point
    // last, mirrored about x = 0 and shifted.
    const KComline* kept = piece.GetAtInnerFlag(0);
    const KComline* mirrored = piece.GetAtInnerFlag(1);
    ASSERT_EQ(kept->m_x.size(), 4u);
    ASSERT_EQ(mirrored->m_x.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(mirrored->m_x[i], -(kept->m_x[i] - dx) + dx, 1e-9) << i;
        EXPECT_NEAR(mirrored->m_y[i], kept->m_y[i], 1e-9) << i;
    }
}

// A V notch on the bottom edge of the cut outline, graded by points in
// every column: each graded cut outline is the stepped one, shifted, with
// the notch's two edge points and its apex cut in.
TEST(FillMarkEndingTest, VNotchCutInThroughAFullGradingRun) {
    InstalledSizes sizes(3, 1);
    GradedPiece p;
    KSewCreate::CreateSewStructPAT(&p.piece);
    p.piece.GetMarkData().SetMarkMethod(1);
    p.Grade(p.B, 5, -3);
    p.Grade(p.D, -5, -3);
    p.piece.GetMarkData().SetBasePoint(p.H);
    KPoint* at = p.Point(50, 60);
    auto notch = std::make_unique<KOuterFlag>(at);
    notch->InitFlagType(7);
    notch->AttachPAT(&p.piece);
    p.piece.GetPatternData().AddOuterFlagData(std::move(notch));
    p.piece.CreateAll(nullptr);
    const double width = 3, length = 1.5;

    KCreateMark::NewStepCreateMarkInit(&p.piece);
    ASSERT_EQ(KCreateMark::CreateStepMark(nullptr, &p.piece, -1), 3);
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        std::vector<KPolygon*> outlines;
        std::vector<std::unique_ptr<KPolygon>> stepped;
        KCreateMarkOutputs outputs;
        outputs.outlines = &outlines;
        outputs.outlinesOut = &stepped;
        KCreateMark::CreateStepMark(nullptr, &p.piece, column, outputs);
        ASSERT_EQ(stepped.size(), 2u);
        const KPolygon& cut = *stepped[1];
        const KPolygon& graded =
            p.piece.GetMarkData().GetAtMarkEnding(column)->GetCoarseOutline();
        ASSERT_EQ(graded.m_x.size(), cut.m_x.size() + 3) << "the V adds three vertices";
        // H is the base point and stays: no shift.
        std::vector<std::pair<double, double>> added;
        for (size_t i = 0; i < graded.m_x.size(); ++i) {
            bool known = false;
            for (size_t k = 0; k < cut.m_x.size(); ++k) {
                known = known || (std::abs(cut.m_x[k] - graded.m_x[i]) < 1e-9 &&
                                  std::abs(cut.m_y[k] - graded.m_y[i]) < 1e-9);
            }
            if (!known) {
                added.emplace_back(graded.m_x[i], graded.m_y[i]);
            }
        }
        ASSERT_EQ(added.size(), 3u);
        // Both edge points lie on the stepped cut outline, width apart; the
        // apex lies inside it, length away.
        auto offOutline = [&cut](std::pair<double, double> q) {
            double x = q.first, y = q.second;
            KPolygon copy = cut;
            copy.MapPoint(&x, &y);
            return std::hypot(x - q.first, y - q.second);
        };
        EXPECT_NEAR(offOutline(added[0]), 0, 1e-6);
        EXPECT_NEAR(offOutline(added[2]), 0, 1e-6);
        EXPECT_NEAR(std::hypot(added[0].first - added[2].first, added[0].second - added[2].second),
                    width, 1e-6);
        EXPECT_NEAR(offOutline(added[1]), length, 1e-6);
        EXPECT_NE(cut.PtIsIn(added[1].first, added[1].second), 0);
    }
    EXPECT_DOUBLE_EQ(p.B->x, 100);
    EXPECT_DOUBLE_EQ(p.D->y, 60);
}

}  // namespace
