/*
 * Spreads the current piece along cuts picked as point pairs; the pick list keeps the rubber band
 * as its last entry. An odd count therefore means whole pairs plus the band: 3 entries hold one
 * cut, 5 hold two. Left clicks add picks, and a right-click commits only when the pairs are whole,
 * then always resets. AddToDocument hands every real pick and the band to SpreadPieceByCuts.
 */
#include "drafttools/spread/ktoolpatmutispread.h"

#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/spread/kpiecespread.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kpattern.h"

namespace {

constexpr long kMultiSpreadCursorKinds = 1;
// Every cut's pleat is of kind 2.
constexpr KPieceSpreadKind kFanMultiSpreadKind{"扇面多展", "扇形多展", 2, 2};

}  // namespace

KToolPATMutiSpread::KToolPATMutiSpread(KDocument* document, KScrollView* view)
    : KSpreadPickTool(document, view, kMultiSpreadCursorKinds) {}

void KToolPATMutiSpread::OnLButtonDown(unsigned, KDevicePoint, KPoint world) { PickPoint(world); }

void KToolPATMutiSpread::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (m_picks.Count() % 2 == 1) {
        AddToDocument();
    }
    Exit();
}

void KToolPATMutiSpread::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame) || m_picks.Count() < 2) {
        return;
    }
    KPreviewPen pen(dc, frame);
    const int count = m_picks.Count();
    const auto at = [this](int i) { return KPoint::Cast(m_picks.At(i)); };
    const KPoint* band = m_picks.RubberBand();
    for (int i = 0; i + 1 < count; i += 2) {
        const KPoint* a = at(i);
        const KPoint* b = i + 1 < count - 1 ? at(i + 1) : band;
        dc->DrawLine(a->x, a->y, b->x, b->y, 0, 0);
        if (i >= 2) {
            const KPoint* pa = at(i - 2);
            const KPoint* pb = at(i - 1);
            dc->DrawLine(pa->x, pa->y, a->x, a->y, 0, KDC::kCapArrow);
            if (b != band) {
                dc->DrawLine(pb->x, pb->y, b->x, b->y, 0, KDC::kCapArrow);
            }
        }
    }
    // With whole pairs the band is free, and arrows run from both ends of the last pair to it.
    if (count % 2 == 1 && count >= 3) {
        for (const KPoint* end : {at(count - 3), at(count - 2)}) {
            dc->DrawLine(end->x, end->y, band->x, band->y, 0, KDC::kCapArrow);
        }
    }
}

int KToolPATMutiSpread::AddToDocument() {
    const int count = m_picks.Count();
    if (count < 3 || count % 2 == 0) {
        return 0;
    }
    std::vector<KPoint*> ends;
    for (int i = 0; i + 1 < count; ++i) {
        ends.push_back(KPoint::Cast(m_picks.At(i)));
    }
    return SpreadPieceByCuts(*this, ends, m_picks.RubberBand(), kFanMultiSpreadKind, nullptr);
}
