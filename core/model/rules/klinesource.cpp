/*
 * Keeps a line object's two ends on two points. The constructor lists the line as the only
 * destination and the head and tail points as the two sources, then Create copies the points'
 * coordinates onto the line's x1, y1 and x2, y2. Draw uses the two points directly and never reads
 * the line.
 */
#include "core/model/rules/klinesource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"

const KRuntimeClass KLineSource::classRecord = {"KLineSource", &kRootObjectClass};

KLineSource::KLineSource() = default;

KLineSource::KLineSource(KLine* line, KPoint* head, KPoint* tail) : KSource(line) {
    AddSrc(head);
    AddSrc(tail);
    Create();
}

int KLineSource::IsValidate() const {
    return GetDestCount() == 1 && GetSrcCount() == 2 && GetDataCount() == 0 ? 1 : 0;
}

int KLineSource::Create() {
    auto* line = dynamic_cast<KLine*>(GetAtDest(0));
    KPoint* head = GetHeadPoint();
    KPoint* tail = GetTailPoint();
    if (!IsValidate() || !line || !head || !tail) {
        return 0;
    }
    line->x1 = head->x;
    line->y1 = head->y;
    line->x2 = tail->x;
    line->y2 = tail->y;
    return 1;
}

void KLineSource::Draw(KDC* dc) const {
    KPoint* head = GetHeadPoint();
    KPoint* tail = GetTailPoint();
    if (head && tail) {
        dc->DrawLine(head->x, head->y, tail->x, tail->y, KDC::kCapNone, KDC::kCapNone);
    }
}

KPoint* KLineSource::GetHeadPoint() const {
    return dynamic_cast<KPoint*>(GetAtSrc(0));
}

KPoint* KLineSource::GetTailPoint() const {
    return dynamic_cast<KPoint*>(GetAtSrc(1));
}
