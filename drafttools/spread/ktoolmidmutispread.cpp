/*
 * Builds the two-angle slash-and-spread piece. AddToDocument first makes the rule-driven points
 * outside the document: the feet of the slashes on E1-E2, and the first and last foot turned about
 * E1 and E2. It then lets the user edit the two angles. Only after that does a KSpreadBuild take
 * the points, values, bent middle curve, strip points, carried regions and split slash points.
 * Pleats are offered after the piece is finished.
 */
#include "drafttools/spread/ktoolmidmutispread.h"

#include <memory>
#include <vector>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurveslippointsource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/spread/kspreadbuild.h"
#include "pattern/model/kpattern.h"
#include "frame/document/kdocument.h"
#include "rules/curvepoint/kcurveslipspreadpointsource.h"
#include "rules/perpendicular/ksourcevertfootpoint.h"
#include "rules/rotate/ksourcerotatepoint.h"

namespace {

// A point and its rule not yet in any frame.
struct KMadePoint {
    // Owns the point and its rule until build.AddPoint takes both by move; an early return frees
    // them here.
    std::unique_ptr<KPoint> point;
    std::unique_ptr<KSource> rule;
    KPoint* get() const { return point.get(); }
};

// Where the strip between two neighbouring cuts goes on the bent middle line.
struct StripInfo {
    KPoint* left = nullptr;   // Fl
    KPoint* right = nullptr;  // Fr
    KPoint* middle = nullptr;
    KPoint* leftTo = nullptr;   // Al
    KPoint* rightTo = nullptr;  // Ar
};

// The foot starts at the slash point with a perpendicular-foot rule on E1-E2, and Create is called
// at once.
KMadePoint Foot(KPoint* e1, KPoint* e2, KPoint* slash) {
    KMadePoint made{std::make_unique<KPoint>(slash->x, slash->y), nullptr};
    made.rule = std::make_unique<KSourceVertFootPoint>(made.get(), e1, e2, slash);
    made.rule->Create();
    return made;
}

// Unlike Foot, Create is left to the caller, because the angle value is set after the rule is
// made.
KMadePoint Rotated(KPoint* centre, KPoint* turned, KData* angle) {
    KMadePoint made{std::make_unique<KPoint>(turned->x, turned->y), nullptr};
    made.rule = std::make_unique<KSourceRotatePoint>(made.get(), centre, turned, angle);
    return made;
}

}  // namespace

int KToolMidMutiSpread::AddToDocument() {
    KSlashLayout layout;
    if (!Prepare(layout)) {
        return 0;
    }
    const int n = layout.Cuts();
    KPoint* e1 = layout.e1;
    KPoint* e2 = layout.e2;

    // Feet, the two turned ends of the middle line and their angles, asked
    // before anything enters the document.
    std::vector<KMadePoint> feet;
    for (const SlashInfo& cut : layout.slashes) {
        feet.push_back(Foot(e1, e2, cut.slash));
    }
    auto first = std::make_unique<KData>("角度", kDataAngle);
    auto second = std::make_unique<KData>("角度", kDataAngle);
    KMadePoint p1 = Rotated(e1, feet.front().get(), first.get());
    KMadePoint p2 = Rotated(e2, feet.back().get(), second.get());
    // Starting turns: -15 for the E1 end and +15 for the E2 end, before the user edits them.
    first->InitValue(-15, 1);
    second->InitValue(15, 1);
    // Created once with the start values and again after EditData, so the turned points follow the
    // entered angles.
    p1.rule->Create();
    p2.rule->Create();
    // A cancelled dialog returns before any edit begins; the made points and values are still
    // owned here and freed.
    if (!EditData(first.get(), second.get())) {
        return 0;
    }
    p1.rule->Create();
    p2.rule->Create();

    KToolEdit edit(*this);
    KSpreadBuild build(kPieceName, layout.piece, layout.list);
    for (size_t k = 0; k < feet.size(); ++k) {
        // Each cut's foot is written back into the layout as the build's point, which the strips,
        // the carries and the slash split all use.
        layout.slashes[k].foot = build.AddPoint(std::move(feet[k].point), std::move(feet[k].rule));
    }
    build.AddValue(std::move(first));
    build.AddValue(std::move(second));
    KPoint* turned1 = build.AddPoint(std::move(p1.point), std::move(p1.rule));
    KPoint* turned2 = build.AddPoint(std::move(p2.point), std::move(p2.rule));
    KPolyline* middle =
        CreateCurvePolyline({e1, turned1, turned2, e2}, {-1.0, -1.0, -1.0, -1.0}).AddTo(build.Piece());

    // The strips slide along the bent middle line.
    std::vector<StripInfo> strips;
    // n cuts give n - 1 strips, with strip k between cut k and cut k + 1; a single cut gives none.
    for (int k = 0; k + 1 < n; ++k) {
        StripInfo strip;
        strip.left = layout.slashes[k].foot;
        strip.right = layout.slashes[k + 1].foot;
        // The strip's middle point starts at the midpoint of its two feet, mapped from its scale
        // along E1-E2 to the same scale on the bent curve. Example: feet at (10,0) and (30,0) give
        // the midpoint (20,0) before mapping.
        const double mx = (strip.left->x + strip.right->x) / 2;
        const double my = (strip.left->y + strip.right->y) / 2;
        const double t = KMath::Scale(mx, my, e1->x, e1->y, e2->x, e2->y);
        double x = mx;
        double y = my;
        middle->MapScalePoint(&x, &y, t, 0);
        auto m = std::make_unique<KPoint>(x, y);
        auto slip = std::make_unique<KCurveSlipPointSource>(m.get(), middle);
        strip.middle = build.AddPoint(std::move(m), std::move(slip));
        // Each foot of the strip gets a spread point on the curve, tied to the strip's middle and
        // both feet; leftTo and rightTo record which foot it came from.
        for (KPoint* moving : {strip.left, strip.right}) {
            auto to = std::make_unique<KPoint>(moving->x, moving->y);
            auto rule = std::make_unique<KCurveSlipSpreadPointSource>(
                to.get(), middle, strip.middle, strip.left, strip.right, moving);
            KPoint* made = build.AddPoint(std::move(to), std::move(rule));
            (moving == strip.left ? strip.leftTo : strip.rightTo) = made;
        }
        strips.push_back(strip);
    }

    // Each region's elements carried with it: the start turns about E1, the
    // end about E2, a strip slides.
    CarrySlashRegions(build, layout, [&](int region) -> KCarryPair {
        // Region 0 lies before the first cut and follows its foot turned about E1. Region n lies
        // after the last cut and follows E2's turn. Region r in between uses strip r - 1.
        if (region == 0) {
            return {e1, layout.slashes.front().foot, e1, turned1};
        }
        if (region == n) {
            return {e2, layout.slashes.back().foot, e2, turned2};
        }
        const StripInfo& strip = strips[static_cast<size_t>(region - 1)];
        return {strip.left, strip.right, strip.leftTo, strip.rightTo};
    });

    // Each slash point splits into its place before and after the cut.
    for (int i = build.Reference().GetSize() - 1; i >= 1; --i) {
        const int k = FindSlashInfo(layout.slashes, KPoint::Cast(build.Reference().GetAt(i)));
        if (k < 0) {
            continue;
        }
        SlashInfo& cut = layout.slashes[static_cast<size_t>(k)];
        KPoint* slash = cut.slash;
        // The copy before the cut follows the region on the E1 side and the copy after it the
        // region on the E2 side; the first and last cuts use the turned ends.
        KPoint* before = k == 0 ? build.LikePoint(slash, e1, cut.foot, e1, turned1)
                                : build.LikePoint(slash, strips[k - 1].left, strips[k - 1].right,
                                                  strips[k - 1].leftTo, strips[k - 1].rightTo);
        KPoint* after = k == n - 1 ? build.LikePoint(slash, e2, cut.foot, e2, turned2)
                                   : build.LikePoint(slash, strips[k].left, strips[k].right,
                                                     strips[k].leftTo, strips[k].rightTo);
        build.InsertAt(i + 1, before);
        build.InsertAt(i + 2, after);
        build.RemoveAt(i);
        cut.before = before;
        cut.after = after;
        // The middle-line corners on each side of the opening serve both the lines drawn here and
        // the pleats below.
        cut.beforeMiddle = k == 0 ? turned1 : strips[k - 1].rightTo;
        cut.afterMiddle = k == n - 1 ? turned2 : strips[k].leftTo;
        build.Line(cut.beforeMiddle, before);
        build.Line(cut.afterMiddle, after);
    }
    KPattern* made = build.Finish();
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);

    // Pleats are added only when a piece was made and the user agrees, and only for a cut whose
    // four corners were all set in the split loop.
    if (made && AskSpreadPleats()) {
        for (const SlashInfo& cut : layout.slashes) {
            if (cut.after && cut.afterMiddle && cut.beforeMiddle && cut.before) {
                AddSpreadPleat(made, 0, {cut.after, cut.afterMiddle, cut.beforeMiddle, cut.before},
                               {cut.after, cut.before});
            }
        }
        Refresh(1);
    }
    return 1;
}
