/*
 * Moves a piece's graded points, and the points around them, to one size column. ApplyMPointData
 * first copies the reference line or curve of every typed record. It then shifts type 0 points by
 * their axis offset. Next it places each record of types 1 to 5 in turn, writing all positions
 * back and letting the carrier recompute after each placement, so later records see the moved
 * geometry. Typed placements measure against the copies but land on the live references.
 * GetMLineMove turns a line record's column values into a moved line, and ApplyMLineData carries
 * the points on one side of that line along with it, record by record.
 */
#include "pattern/grading/kgradinggeometry.h"

#include <cmath>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolyline.h"
#include "pattern/grading/kcurvecarrier.h"
#include "pattern/grading/kmarkdata.h"

namespace {

// The reference copies of a record, taken before anything moves.
struct References {
    KPolyline a;
    KPolyline b;
};

// With no reference curve, the copy is a two-point polyline through p and q; with neither, it is
// empty, and HasA and the size checks later reject it.
KPolyline ReferenceCopy(const KPolyline* curve, const KPoint* p, const KPoint* q) {
    KPolyline copy;
    if (curve) {
        copy = *curve;
    } else if (p && q) {
        copy.m_x = {p->x, q->x};
        copy.m_y = {p->y, q->y};
    }
    return copy;
}

bool HasLine(const KPoint* p, const KPoint* q) {
    return p && q;
}

// The direction (x1, y1) -> (x2, y2) of copy A at p: its first two points
// for a reference line, the segment nearest to p for a reference curve.
void Direction(const KMPointData& record, const KPolyline& a, double px, double py, double& x1,
               double& y1, double& x2, double& y2) {
    // Copy A is the reference as it stood before grading, so the direction comes from the old
    // shape, not the moved one.
    if (record.GetPolylineEx1()) {
        a.GetTangent(&x1, &y1, &x2, &y2, px, py);
    } else {
        x1 = a.m_x[0];
        y1 = a.m_y[0];
        x2 = a.m_x[1];
        y2 = a.m_y[1];
    }
}

// Copy A is usable only when the record names a reference curve or both line points, and the copy
// holds at least two points; otherwise the typed move becomes no move.
bool HasA(const KMPointData& record, const KPolyline& a) {
    return (record.GetPolylineEx1() || HasLine(record.GetPointEx1(), record.GetPointEx2())) &&
           a.m_x.size() >= 2 && a.m_y.size() >= 2;
}

// Types 3 and 4: the point slid along its reference; `keepOffset` adds its
// offset from the foot (type 3).
bool Slide(const KMPointData& record, const KPolyline& a, const KPoint& p, double X, double Y,
           bool keepOffset, KPoint& out) {
    if (!HasA(record, a)) {
        return false;
    }
    double fx = p.x;
    double fy = p.y;
    double gx = 0;
    double gy = 0;
    // With a zero offset the placed point is kept as it is; otherwise it is shifted by (X, Y) and
    // mapped back onto the live reference.
    const bool moved = X != 0 || Y != 0;
    if (KPolyline* curve = record.GetPolylineEx1()) {
        // fx, fy becomes the foot of p on copy A and t its fraction there; the point takes the
        // same fraction on the live curve, so it keeps its relative place as the reference
        // changes.
        a.MapPoint(&fx, &fy);
        const double t = a.ScaleMapPoint(fx, fy);
        curve->MapScalePoint(&gx, &gy, t, 1);
        if (moved) {
            gx += X;
            gy += Y;
            curve->MapPoint(&gx, &gy);
        }
    } else {
        const KPoint* e1 = record.GetPointEx1();
        const KPoint* e2 = record.GetPointEx2();
        KMath::MapPoint(fx, fy, p.x, p.y, a.m_x[0], a.m_y[0], a.m_x[1], a.m_y[1]);
        const double t = KMath::Scale(fx, fy, a.m_x[0], a.m_y[0], a.m_x[1], a.m_y[1]);
        KMath::ScalePoint(gx, gy, e1->x, e1->y, e2->x, e2->y, t);
        if (moved) {
            KMath::MapPoint(gx, gy, gx + X, gy + Y, e1->x, e1->y, e2->x, e2->y);
        }
    }
    // For type 3, p minus the foot is p's offset from the old reference: p at (10, 4) with its
    // foot at (10, 0) and a new place at (12, 0) ends at (12, 4).
    out.x = keepOffset ? gx + (p.x - fx) : gx;
    out.y = keepOffset ? gy + (p.y - fy) : gy;
    return true;
}

// Type 5: onto the second reference where a parallel to the first crosses it.
bool OntoSecond(const KMPointData& record, const References& refs, const KPoint& p, double X,
                double Y, KPoint& out) {
    const KPolyline& a = refs.a;
    const KPolyline& b = refs.b;
    const bool hasA = HasA(record, a);
    double sx = p.x;
    double sy = p.y;
    const bool moved = X != 0 || Y != 0;
    // On a second reference curve, S starts at p. When copy A exists, S moves to where the line
    // through p, parallel to A's direction, meets copy B. If they do not meet, S stays at p.
    if (KPolyline* curve = record.GetPolylineEx2()) {
        if (b.m_x.size() < 2) {
            return false;
        }
        if (hasA) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            Direction(record, a, sx, sy, x1, y1, x2, y2);
            double cx = 0;
            double cy = 0;
            if (b.IntersectPoint(&cx, &cy, sx, sy, sx + (x2 - x1), sy + (y2 - y1), 0)) {
                sx = cx;
                sy = cy;
            }
        }
        // S's foot on copy B gives fraction t, which is placed on the live second curve as in
        // Slide.
        b.MapPoint(&sx, &sy);
        const double t = b.ScaleMapPoint(sx, sy);
        double gx = 0;
        double gy = 0;
        curve->MapScalePoint(&gx, &gy, t, 1);
        if (moved) {
            gx += X;
            gy += Y;
            curve->MapPoint(&gx, &gy);
        }
        out.x = gx;
        out.y = gy;
        return true;
    }
    const KPoint* e3 = record.GetPointEx3();
    const KPoint* e4 = record.GetPointEx4();
    // A second reference line needs both its points and a copy of at least two points.
    if (!HasLine(e3, e4) || b.m_x.size() < 2) {
        return false;
    }
    const double b0x = b.m_x[0], b0y = b.m_y[0], b1x = b.m_x[1], b1y = b.m_y[1];
    if (hasA) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Direction(record, a, sx, sy, x1, y1, x2, y2);
        double cx = sx;
        double cy = sy;
        // Lines without end; parallel lines leave S where it is.
        if (KMath::IntersectPoint(cx, cy, sx, sy, sx + (x2 - x1), sy + (y2 - y1), b0x, b0y, b1x,
                                  b1y) != 0) {
            sx = cx;
            sy = cy;
        }
    }
    // S's foot on the old second line and its fraction there are carried to the live line from e3
    // to e4.
    KMath::MapPoint(sx, sy, sx, sy, b0x, b0y, b1x, b1y);
    const double t = KMath::Scale(sx, sy, b0x, b0y, b1x, b1y);
    double gx = 0;
    double gy = 0;
    KMath::ScalePoint(gx, gy, e3->x, e3->y, e4->x, e4->y, t);
    if (moved) {
        KMath::MapPoint(gx, gy, gx + X, gy + Y, e3->x, e3->y, e4->x, e4->y);
    }
    out.x = gx;
    out.y = gy;
    return true;
}

// The new position of a record of type 1 to 5; false keeps the old one.
bool TypedPosition(KMPointData& record, const References& refs, const KPoint& p, double dx,
                   double dy, KPoint& out) {
    // Types 3 to 5 use the axis offset; types 1 and 2 pass the raw dx along copy A's direction and
    // ignore dy.
    double X = 0;
    double Y = 0;
    GradingAxisOffset(dx, dy, record.GetXAngle(), record.GetYAngle(), X, Y);
    switch (record.GetType()) {
    case 1:
    case 2: {
        if (!HasA(record, refs.a)) {
            return false;
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Direction(record, refs.a, p.x, p.y, x1, y1, x2, y2);
        if (record.GetType() == 1) {
            KMath::GetExtendPoint(out.x, out.y, x1, y1, x2, y2, p.x, p.y, dx);
        } else {
            KMath::GetVertPoint(out.x, out.y, x1, y1, x2, y2, p.x, p.y, dx);
        }
        return true;
    }
    case 3:
    case 4:
        return Slide(record, refs.a, p, X, Y, record.GetType() == 3, out);
    case 5:
        return OntoSecond(record, refs, p, X, Y, out);
    // Any other type, including 0 handled by the caller, gives no typed move.
    default:
        return false;
    }
}

void WritePositions(KMarkData* markData, const std::vector<KPoint>& positions,
                    KCurveCarrier* carrier) {
    // positions is indexed by record, so record i's point takes positions[i]; every point is
    // rewritten each time, not only the one just placed.
    for (int i = 0; i < markData->GetMPointDataCount(); ++i) {
        if (KPoint* point = markData->GetAtMPointData(i)->GetPoint()) {
            *point = positions[static_cast<size_t>(i)];
        }
    }
    // The carrier recomputes after each write, so the curves on graded points follow before the
    // next record reads them.
    if (carrier) {
        carrier->Update();
    }
}

}  // namespace

// With both angles zero, (dx, dy) = (2, 3) gives X = 2 and Y close to -3: the Y value comes out
// negated, and kGradingQuarterTurn sets the Y axis a quarter turn from its angle.
void GradingAxisOffset(double dx, double dy, double xa, double ya, double& X, double& Y) {
    X = dx * std::cos(xa) + dy * std::cos(ya + kGradingQuarterTurn);
    Y = -dx * std::sin(xa) - dy * std::sin(ya + kGradingQuarterTurn);
}

void ApplyMPointData(KCurveCarrier* carrier, KMarkData* markData,
                     const std::vector<KPoint>& snapshot, int column) {
    if (!markData) {
        return;
    }
    // A snapshot shorter than the record list leaves every point where it is.
    const int count = markData->GetMPointDataCount();
    if (static_cast<int>(snapshot.size()) < count) {
        return;
    }
    // References are copied before any point moves, because live reference points may themselves
    // be graded points that move below; the typed moves measure against these copies.
    std::vector<References> refs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const KMPointData* record = markData->GetAtMPointData(i);
        if (record->GetType() >= 1 && record->GetType() <= 5) {
            References& r = refs[static_cast<size_t>(i)];
            r.a = ReferenceCopy(record->GetPolylineEx1(), record->GetPointEx1(),
                                record->GetPointEx2());
            r.b = ReferenceCopy(record->GetPolylineEx2(), record->GetPointEx3(),
                                record->GetPointEx4());
        }
    }
    // positions starts from the snapshot, not from the points' present places.
    std::vector<KPoint> positions(snapshot.begin(), snapshot.begin() + count);
    for (int i = 0; i < count; ++i) {
        KMPointData* record = markData->GetAtMPointData(i);
        if (record->GetType() == 0 && record->GetPoint()) {
            double dx = 0;
            double dy = 0;
            record->GetDataValue(dx, dy, column);
            double X = 0;
            double Y = 0;
            GradingAxisOffset(dx, dy, record->GetXAngle(), record->GetYAngle(), X, Y);
            positions[static_cast<size_t>(i)].x += X;
            positions[static_cast<size_t>(i)].y += Y;
        }
    }
    // All type 0 moves are written together before any typed record reads its references.
    WritePositions(markData, positions, carrier);
    for (int i = 0; i < count; ++i) {
        KMPointData* record = markData->GetAtMPointData(i);
        if (record->GetType() < 1 || record->GetType() > 5 || !record->GetPoint()) {
            continue;
        }
        double dx = 0;
        double dy = 0;
        record->GetDataValue(dx, dy, column);
        // p is read after the writes above, so it holds the value positions had for this record.
        const KPoint p = *record->GetPoint();
        KPoint moved;
        // When TypedPosition fails, the record keeps its snapshot position, yet the positions are
        // still written and the carrier updated.
        if (TypedPosition(*record, refs[static_cast<size_t>(i)], p, dx, dy, moved)) {
            positions[static_cast<size_t>(i)] = moved;
        }
        WritePositions(markData, positions, carrier);
    }
}

KMLineMove GetMLineMove(KMLineData& record, int base, int column) {
    // N1 and N2 start at P1 and P2; when both values are zero, the line and side 1 stay as they
    // are.
    KMLineMove move;
    move.P1 = record.GetPoint1();
    move.P2 = record.GetPoint2();
    record.GetDataValue(move.vh, move.vt, column);
    const KPoint& p1 = move.P1;
    const KPoint& p2 = move.P2;
    move.N1 = p1;
    move.N2 = p2;
    // Beyond the base column the sign of vh picks the moving side; at or before it, the sign of vt
    // does, reversed.
    if (move.vh != 0) {
        if (column > base) {
            move.side = move.vh > 0 ? 1 : -1;
        } else {
            move.side = move.vt > 0 ? -1 : 1;
        }
        // vt keeps its size but takes vh's sign, so vh = -2 and vt = 3 give vt = -3, and both ends
        // go to the same side of the line.
        move.vt = std::copysign(std::fabs(move.vt), move.vh);
        KMath::GetVertPoint(move.N1.x, move.N1.y, p1.x, p1.y, p2.x, p2.y, p1.x, p1.y, move.vh);
        KMath::GetVertPoint(move.N2.x, move.N2.y, p1.x, p1.y, p2.x, p2.y, p2.x, p2.y, move.vt);
    } else if (move.vt != 0) {
        // With vh zero, only the P2 end moves, and every column past the base moves side -1.
        move.side = column > base ? -1 : (move.vt > 0 ? -1 : 1);
        KMath::GetVertPoint(move.N2.x, move.N2.y, p1.x, p1.y, p2.x, p2.y, p2.x, p2.y, move.vt);
    }
    return move;
}

void ApplyMLineData(KMarkData* markData, const std::vector<KPoint*>& points, int base,
                    int column) {
    if (!markData) {
        return;
    }
    for (int i = 0; i < markData->GetMLineDataCount(); ++i) {
        const KMLineMove move = GetMLineMove(*markData->GetAtMLineData(i), base, column);
        // A record with no move is skipped.
        if (move.vh == 0 && move.vt == 0) {
            continue;
        }
        for (KPoint* q : points) {
            // A point moves only when Direct times side is negative, so points on the line (Direct
            // 0) and on the other side stay. Each record works on points already moved by earlier
            // records.
            if (KMath::Direct(move.P1.x, move.P1.y, move.P2.x, move.P2.y, q->x, q->y) *
                    move.side < 0) {
                double x = q->x;
                double y = q->y;
                // The point keeps its place relative to the line, carried from P1–P2 to N1–N2.
                KMath::RelativePoint(x, y, move.P1.x, move.P1.y, move.P2.x, move.P2.y, move.N1.x,
                                     move.N1.y, move.N2.x, move.N2.y, q->x, q->y);
                q->x = x;
                q->y = y;
            }
        }
    }
}
