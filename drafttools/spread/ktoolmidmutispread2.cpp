/*
 * Builds the fan spread by length. PrepareLengthSpread supplies the layout and the entered length
 * pair, and the slash feet go into the build first. The start region then turns about E1 by an
 * angle value. Each cut opens in turn from the carried edge before it, and E2 moves with the last
 * strip. The outline is split at every cut and at E2, and the opening lines are drawn.
 */
#include "drafttools/spread/ktoolmidmutispread2.h"

#include <memory>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/spread/kspreadbuild.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcelikepoint.h"
#include "rules/rotate/ksourcerotatepoint.h"

int KToolMidMutiSpread2::AddToDocument() {
    KSlashLayout layout;
    KData first;
    KData second;
    if (!PrepareLengthSpread(layout, first, second)) {
        return 0;
    }
    KToolEdit edit(*this);
    KSpreadBuild build(kPieceName, layout.piece, layout.list);
    AddSlashFeet(build, layout);
    const int n = layout.Cuts();
    KPoint* e1 = layout.e1;
    KPoint* e2 = layout.e2;
    std::vector<SlashInfo>& cuts = layout.slashes;

    // The part before the first cut turned about E1, with the first cut.
    auto angle = std::make_unique<KData>("角度", kDataAngle);
    auto p = std::make_unique<KPoint>(cuts[0].foot->x, cuts[0].foot->y);
    auto pRule = std::make_unique<KSourceRotatePoint>(p.get(), e1, cuts[0].foot, angle.get());
    auto q = std::make_unique<KPoint>(cuts[0].slash->x, cuts[0].slash->y);
    // The first slash point follows the turn as a like point mapping E1 and the foot onto E1 and
    // the turned foot.
    auto qRule =
        std::make_unique<KSourceLikePoint>(q.get(), cuts[0].slash, e1, cuts[0].foot, e1, p.get());
    // The turn starts at -15 and is not edited in this function.
    angle->InitValue(-15, 1);
    build.AddValue(std::move(angle));
    KPoint* turned = build.AddPoint(std::move(p), std::move(pRule));
    KPoint* turnedSlash = build.AddPoint(std::move(q), std::move(qRule));

    // Strip k after cut k: its cut opened by its own lengths, the next cut
    // carried with it.
    std::vector<EdgeInfo> edges(static_cast<size_t>(n));
    // edges[k] is the strip after cut k: its left edge is cut k opened by the lengths, and its
    // right edge is cut k + 1 carried rigidly with it.
    for (int k = 0; k < n; ++k) {
        EdgeInfo& edge = edges[static_cast<size_t>(k)];
        edge.leftFoot = cuts[k].foot;
        edge.leftSlash = cuts[k].slash;
        edge.leftIndex = cuts[k].index;
        // Each cut gets fresh copies of the entered pair, so every cut holds its own values.
        KData* atFoot = build.AddValue(std::make_unique<KData>(first));
        KData* atSlash = build.AddValue(std::make_unique<KData>(second));
        // The opening starts from the previous strip's carried cut, or from the turned first cut
        // for k = 0, so the strips must be built in order.
        KPoint* from = k == 0 ? turned : edges[k - 1].rightFootTo;
        KPoint* to = k == 0 ? turnedSlash : edges[k - 1].rightSlashTo;
        edge.leftFootTo = build.SectorPoint(from, to, from, atFoot, atSlash);
        edge.leftSlashTo = build.SectorPoint(from, to, to, atFoot, atSlash);
        // The last strip has no next cut, so its right fields are not set.
        if (k + 1 < n) {
            edge.rightFoot = cuts[k + 1].foot;
            edge.rightSlash = cuts[k + 1].slash;
            edge.rightIndex = cuts[k + 1].index;
            edge.rightFootTo = build.LikePoint(edge.rightFoot, edge.leftFoot, edge.leftSlash,
                                               edge.leftFootTo, edge.leftSlashTo);
            edge.rightSlashTo = build.LikePoint(edge.rightSlash, edge.leftFoot, edge.leftSlash,
                                                edge.leftFootTo, edge.leftSlashTo);
        }
    }
    const EdgeInfo& last = edges.back();
    KPoint* e2To = build.LikePoint(e2, last.leftFoot, last.leftSlash, last.leftFootTo,
                                   last.leftSlashTo);

    // Region 0 turns about E1, and region r follows strip r - 1's opened left edge.
    CarrySlashRegions(build, layout, [&](int region) -> KCarryPair {
        if (region == 0) {
            return {e1, cuts[0].foot, e1, turned};
        }
        const EdgeInfo& edge = edges[static_cast<size_t>(region - 1)];
        return {edge.leftFoot, edge.leftSlash, edge.leftFootTo, edge.leftSlashTo};
    });

    // The outline opens at every cut and at the second end.
    for (int i = build.Reference().GetSize() - 1; i >= 1; --i) {
        KPoint* element = KPoint::Cast(build.Reference().GetAt(i));
        // E2 gets its moved copy inserted before it and keeps the original. Every slash point is
        // replaced by the two sides of its opening.
        if (element && element == e2) {
            build.InsertAt(i, e2To);
            continue;
        }
        const int k = FindSlashInfo(cuts, element);
        if (k < 0) {
            continue;
        }
        build.InsertAt(i + 1, k == 0 ? turnedSlash : edges[k - 1].rightSlashTo);
        build.InsertAt(i + 2, edges[k].leftSlashTo);
        build.RemoveAt(i);
    }

    // The lines drawn are the turned first cut and its E1 side, then for each strip with a next
    // cut its two edges and its middle-line side, and finally the last strip's edge and its link
    // to the moved E2.
    build.Line(turned, turnedSlash);
    build.Line(turned, e1);
    for (int k = 0; k + 1 < n; ++k) {
        const EdgeInfo& edge = edges[static_cast<size_t>(k)];
        build.Line(edge.leftFootTo, edge.leftSlashTo);
        build.Line(edge.rightFootTo, edge.rightSlashTo);
        build.Line(edge.leftFootTo, edge.rightFootTo);
    }
    build.Line(last.leftFootTo, last.leftSlashTo);
    build.Line(e2To, last.leftFootTo);
    build.Finish();
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
