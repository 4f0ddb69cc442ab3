#pragma once

#include <memory>

#include "drafttools/drafting/ktooldrawcurve.h"

class KPattern;
class KPolyline;
class KSource;

// Redraws part of a piece's outline: lines and curves are drawn between
// outline points as with the pen, and a click on such a curve replaces the
// span of the clean outline between its ends, on the side clicked, by the
// curve. A standalone point gets a free-point rule, and deletions send no
// command. Elsewhere it is the pen.
class KToolPATM : public KToolDrawCurve {
public:
    static constexpr unsigned kCommandId = 5108;

    KToolPATM(KDocument* document, KScrollView* view);

    // Replaces the span of the piece's outline between the curve's first and
    // last rule points (exactly outline points) on the side of the chord
    // where `where` lies (its local coordinates) by the curve: one undo step,
    // the outline and the piece's seam data rebuilt, the document modified.
    // False, nothing changed, without the rules or exact ends.
    bool ReplacePATCurve(KPattern* piece, KPolyline* curve, const KPoint& where);

protected:
    std::unique_ptr<KSource> StandalonePointRule(KPoint* point) override;
    bool EndCurveDrag(const KPoint& release) override;
};
