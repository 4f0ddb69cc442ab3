/*
 * Draws, moves and hit-tests a grain line held as two borrowed points of its piece. Move and
 * Rotate act on the points themselves, so every other reference the piece holds to them follows.
 * The file methods read and write nothing; the piece record stores the ends as point indexes.
 */
#include "digitizer/piece/kdline.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/piece/kdpointrefs.h"

const KRuntimeClass KDLine::classRecord = {"KDLine", &KObject::classRecord};

KDLine::~KDLine() = default;

std::vector<KDPoint*> KDLine::Ends() const {
    std::vector<KDPoint*> ends;
    // Null ends are skipped, so the shared point helpers receive zero, one or two points.
    if (m_head) ends.push_back(m_head);
    if (m_tail) ends.push_back(m_tail);
    return ends;
}

void KDLine::Move(double dx, double dy) {
    KDPointRefs::Move(Ends(), dx, dy);
}

void KDLine::Rotate(double cx, double cy, double angle) {
    KDPointRefs::Rotate(Ends(), cx, cy, angle);
}

// A line with an end missing draws nothing: DrawChain wants two points.
void KDLine::Draw(KDC* dc) const {
    KDPointRefs::DrawChain(dc, Ends());
}

void KDLine::DrawSelect(KDC* dc) const {
    KDPointRefs::DrawChainSelected(dc, Ends());
}

void KDLine::DrawDelete(KDC* dc) const {
    // Both ends are needed to erase; a half-set line has no segment to erase.
    if (!m_head || !m_tail) return;
    KLine(m_head->x, m_head->y, m_tail->x, m_tail->y).DrawDelete(dc);
}

KDLine& KDLine::operator=(const KDLine&) {
    return *this;
}

bool KDLine::PtIsOn(KDC* dc, double x, double y) const {
    if (!m_head || !m_tail) return false;
    return KLine(m_head->x, m_head->y, m_tail->x, m_tail->y)
        .PtIsOn(dc, x, y, KDPoint::kPickTolerance);
}

bool KDLine::Save(KFile*) const {
    return true;
}

bool KDLine::Load(KFile*, double) {
    return true;
}
