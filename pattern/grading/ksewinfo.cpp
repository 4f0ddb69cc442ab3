/*
 * Builds seam records whose perpendicular and extension amounts start as zero lengths, and matches
 * a record to an edge in either point order.
 */
#include "pattern/grading/ksewinfo.h"

KSewInfo::KSewInfo() {
    for (KData* value : {&startVert, &endVert, &extend1, &extend2}) {
        value->SetDataType(kDataLength);
        value->InitValue(0, 1);
    }
}

bool KSewInfo::IsEdge(const KPoint* p1, const KPoint* p2, int curveFlag) const {
    const bool samePoints = (point1 == p1 && point2 == p2) || (point1 == p2 && point2 == p1);
    return samePoints && curve == curveFlag;
}
