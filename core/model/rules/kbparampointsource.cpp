/*
 * A rule that keeps a point at a fixed offset from a reference point. SetParamPoint links the
 * point and stores its present offset as the constants dx and dy. Create puts the point back at
 * the reference plus that offset, and dragging is refused while the point is linked. With no
 * reference, or more than one source, the point is free and drawn red.
 */
#include "core/model/rules/kbparampointsource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"

const KRuntimeClass KBParamPointSource::classRecord = {"KBParamPointSource", &kRootObjectClass};

namespace {
constexpr char kBParamPointRuleName[] = "参照点";
constexpr char kOffsetX[] = "dx";
constexpr char kOffsetY[] = "dy";
}  // namespace

KBParamPointSource::KBParamPointSource() {
    SetSourceName(kBParamPointRuleName);
}

KBParamPointSource::KBParamPointSource(KPoint* point) : KSource(point) {
    SetSourceName(kBParamPointRuleName);
}

KPoint* KBParamPointSource::GetPoint() const {
    return dynamic_cast<KPoint*>(GetAtDest(0));
}

KPoint* KBParamPointSource::GetParamPoint() const {
    // Any source count other than one gives null, so the point counts as free.
    return GetSrcCount() == 1 ? dynamic_cast<KPoint*>(GetAtSrc(0)) : nullptr;
}

int KBParamPointSource::Create() {
    KPoint* point = GetPoint();
    KPoint* reference = GetParamPoint();
    KData* dx = GetAtConstData(0);
    KData* dy = GetAtConstData(1);
    // If any piece is missing, the point keeps its place, yet Create still reports 1.
    if (point && reference && dx && dy) {
        point->x = reference->x + dx->GetValue();
        point->y = reference->y + dy->GetValue();
    }
    return 1;
}

void KBParamPointSource::SetParamPoint(KPoint* reference) {
    KPoint* point = GetPoint();
    // Sources and constants are cleared first, so a null reference or a missing point leaves the
    // point free with no offsets.
    RemoveAllSrc();
    RemoveAllConstData();
    if (!reference || !point) {
        return;
    }
    AddSrc(reference);
    KData dx(kOffsetX, kDataLength);
    KData dy(kOffsetY, kDataLength);
    // For example, a point at (15, 8) with its reference at (10, 10) gives dx 5 and dy -2; Create
    // then rebuilds (15, 8).
    dx.InitValue(point->x - reference->x, 1);
    dy.InitValue(point->y - reference->y, 1);
    AddConstData(dx);
    AddConstData(dy);
}

int KBParamPointSource::Draging(double dx, double dy) {
    if (GetParamPoint()) {
        return 0;
    }
    MoveDest(dx, dy);
    return 1;
}

void KBParamPointSource::Draw(KDC* dc) const {
    if (GetSrcCount() != 1) {
        DrawDestPoint(dc, kAidRed);
    } else {
        DrawDestPoint(dc);
    }
}

void KBParamPointSource::DrawSelect(KDC* dc) const {
    Draw(dc);
    KPoint* point = GetPoint();
    KPoint* reference = GetParamPoint();
    if (point && reference) {
        dc->DrawLine(point->x, point->y, reference->x, reference->y, KDC::kCapNone,
                     KDC::kCapArrow);
    }
}
