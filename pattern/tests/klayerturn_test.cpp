// Turning, half-turning and reflecting a piece of a layer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "core/testing/installed_factory.h"
#include "pattern/grading/ksewinfo.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// The rectangle A(0, 0), B(100, 0), C(100, 50), D(0, 50) as a clean piece
// whose outline runs A, B, C, the curve C-D, D and back to A; a seam record
// on A-B with different amounts at each end; a grain line (10, 20)-(10, 40).
// With `free` the corners are free reference points; otherwise each hangs on
// a point outside the piece, and the piece has nothing it may move.
struct TurnPiece {
    explicit TurnPiece(bool free) {
        auto owned = std::make_unique<KPattern>();
        piece = owned.get();
        piece->SetFrameTYPE(1);
        piece->SetName("前片");
        piece->SetDataFrame(layer.GetDataFrame());
        layer.AddPattern(std::move(owned));
        KPoint* anchor = Point(-50, -50, nullptr);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}, {0.0, 50.0}}) {
            corners.push_back(Point(x, y, free ? nullptr : anchor));
            piece->AddPoint(corners.back());
        }
        curve = new KPolyline;
        piece->AddPolyline(curve);
        curveRule = new KCurveSource(curve);
        curveRule->Add(corners[2], 0);
        curveRule->Add(corners[3], 0);
        curveRule->SetLinkObject(corners[2], corners[3]);
        curveRule->Create();
        piece->AddSource(curveRule);

        auto* outline = new KPolygon;
        piece->AddOutline(outline);
        outlineRule = new KOutlineSource(outline);
        for (KObject* member : std::vector<KObject*>{corners[0], corners[1], corners[2], curve,
                                                     corners[3], corners[0]}) {
            outlineRule->Add(member);
        }
        outlineRule->Create();
        piece->AddSource(outlineRule);
        piece->SetCleanOutline(outline);

        KSewInfo seam;
        seam.point1 = corners[0];
        seam.point2 = corners[1];
        seam.startType = 1;
        seam.endType = 3;
        const double amounts[6] = {1, 2, 3, 4, 5, 6};
        KData* fields[6] = {&seam.startValue, &seam.endValue, &seam.startCut,
                            &seam.endCut,     &seam.startVert, &seam.endVert};
        for (int i = 0; i < 6; ++i) {
            fields[i]->SetValue(amounts[i]);
        }
        piece->GetSewData().GetSewInfoA().push_back(seam);

        tagKLINE& grain = piece->GetSiLiuLineInfo().GetLine();
        grain.x1 = 10;
        grain.y1 = 20;
        grain.x2 = 10;
        grain.y2 = 40;
    }

    KPoint* Point(double x, double y, KPoint* parent) {
        auto* point = new KPoint(x, y);  // the data frame owns it
        auto* rule = new KBParamPointSource(point);
        rule->SetParamPoint(parent);
        layer.GetDataFrame()->AddPoint(point);
        layer.GetDataFrame()->AddSource(rule);
        return point;
    }

    InstalledFactory factory;
    KLayer layer;
    KPattern* piece = nullptr;
    std::vector<KPoint*> corners;
    KPolyline* curve = nullptr;
    KCurveSource* curveRule = nullptr;
    KOutlineSource* outlineRule = nullptr;
};

struct TurnRow {
    const char* name;
    bool free;
    std::function<void(KLayer&, KPattern*)> apply;
    double a[2], b[2];          // where corners A and B end up
    double grain[4];            // the grain line's ends afterwards
    bool reflected;             // outline reversed, curve relinked, seam ends swapped
};

TEST(KLayerTurnTest, RotateMirrorAndSymmetryMoveThePieceAsAWhole) {
    const double c = std::cos(kHalfPi);
    const double s = std::sin(kHalfPi);
    // A quarter turn about the origin: (x, y) -> (x c + y s, y c - x s).
    const TurnRow rows[] = {
        {"quarter turn", true,
         [](KLayer& l, KPattern* p) { l.RotatePattern(p, 0, 0, kHalfPi, false); },
         {0, 0}, {100 * c, -100 * s},
         {10 * c + 20 * s, 20 * c - 10 * s, 10 * c + 40 * s, 40 * c - 10 * s}, false},
        {"half turn about the centre", true,
         [](KLayer& l, KPattern* p) { l.MirrorPattern(p, 50, 25, false); },
         {100, 50}, {0, 50}, {90, 30, 90, 10}, false},
        {"reflection about x = 50", true,
         [](KLayer& l, KPattern* p) { l.SymmetryPattern(p, 50, 0, 50, 100, false); },
         {100, 0}, {0, 0}, {90, 20, 90, 40}, true},
        {"reflection about a slanted line y = x", true,
         [](KLayer& l, KPattern* p) { l.SymmetryPattern(p, 0, 0, 10, 10, false); },
         {0, 0}, {0, 100}, {20, 10, 40, 10}, true},
        {"reflection without a free point changes nothing", false,
         [](KLayer& l, KPattern* p) { l.SymmetryPattern(p, 50, 0, 50, 100, false); },
         {0, 0}, {100, 0}, {10, 20, 10, 40}, false},
        {"turn without a free point changes nothing", false,
         [](KLayer& l, KPattern* p) { l.RotatePattern(p, 0, 0, kHalfPi, false); },
         {0, 0}, {100, 0}, {10, 20, 10, 40}, false},
    };
    for (const TurnRow& row : rows) {
        SCOPED_TRACE(row.name);
        TurnPiece t(row.free);
        KPoint* a = t.corners[0];
        KPoint* b = t.corners[1];
        KPoint* cc = t.corners[2];
        KPoint* d = t.corners[3];
        row.apply(t.layer, t.piece);

        EXPECT_NEAR(a->x, row.a[0], 1e-9);
        EXPECT_NEAR(a->y, row.a[1], 1e-9);
        EXPECT_NEAR(b->x, row.b[0], 1e-9);
        EXPECT_NEAR(b->y, row.b[1], 1e-9);
        const tagKLINE& grain = t.piece->GetSiLiuLineInfo().GetLine();
        EXPECT_NEAR(grain.x1, row.grain[0], 1e-9);
        EXPECT_NEAR(grain.y1, row.grain[1], 1e-9);
        EXPECT_NEAR(grain.x2, row.grain[2], 1e-9);
        EXPECT_NEAR(grain.y2, row.grain[3], 1e-9);

        // The outline's members, reversed by a reflection so that it keeps
        // running round the piece; the curve then links D to C.
        const std::vector<KObject*> members =
            row.reflected ? std::vector<KObject*>{a, d, t.curve, cc, b, a}
                          : std::vector<KObject*>{a, b, cc, t.curve, d, a};
        ASSERT_EQ(t.outlineRule->GetSrcCount(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(t.outlineRule->GetAtSrc(i), members[static_cast<size_t>(i)]) << i;
        }
        EXPECT_EQ(t.curveRule->GetHeadPoint(), row.reflected ? d : cc);
        EXPECT_EQ(t.curveRule->GetTailPoint(), row.reflected ? cc : d);

        // The seam record of A-B keeps its amounts at its own corners.
        const KSewInfo& seam = t.piece->GetSewData().GetSewInfoA().at(0);
        EXPECT_EQ(seam.point1, row.reflected ? b : a);
        EXPECT_EQ(seam.point2, row.reflected ? a : b);
        EXPECT_EQ(seam.startType, row.reflected ? 3 : 1);
        EXPECT_EQ(seam.endType, row.reflected ? 1 : 3);
        const double start[3] = {seam.startValue.GetValue(), seam.startCut.GetValue(),
                                 seam.startVert.GetValue()};
        const double end[3] = {seam.endValue.GetValue(), seam.endCut.GetValue(),
                               seam.endVert.GetValue()};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(start[k], row.reflected ? 2 * k + 2 : 2 * k + 1) << k;
            EXPECT_EQ(end[k], row.reflected ? 2 * k + 1 : 2 * k + 2) << k;
        }

        // The clean outline is rebuilt over the moved corners.
        const KPolygon* clean = t.piece->GetCleanOutline();
        ASSERT_GE(clean->m_x.size(), 4u);
        bool hasB = false;
        for (size_t i = 0; i < clean->m_x.size(); ++i) {
            hasB |= std::abs(clean->m_x[i] - b->x) < 1e-9 && std::abs(clean->m_y[i] - b->y) < 1e-9;
        }
        EXPECT_TRUE(hasB);
    }
}

}  // namespace
