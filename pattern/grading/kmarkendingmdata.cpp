#include "pattern/grading/kmarkendingmdata.h"

#include "core/model/geometry/kpoint.h"

KMarkEndingMData::KMarkEndingMData() = default;

KMarkEndingMData::~KMarkEndingMData() {
    m_piece.RemoveAll();
    // The source points are the piece's own: only the references go.
    m_srcPoints.clear();
}
