/*
 * Holds one straight segment as four loose coordinates and does all its geometry through KMath:
 * moving, turning and mirroring change the ends in place, and the hit tests either work in world
 * units (rectangle tests) or turn the ends and the query point into device pixels first (PtIsOn).
 * Drawing hands off to the attached source rule when there is one and draws the bare segment
 * otherwise. The file record is the base fields followed by the four ends, and loading reads
 * everything into temporaries before it changes the object.
 */
#include "core/model/geometry/kline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/draw/kdc.h"
#include "core/draw/kpenoverride.h"
#include "platform/file/kfile.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/ksource.h"

namespace {

const char* const kDefaultLineName = "直线";

// The four flags that put a crossing off one of the two segments. A crossing at an end (t exactly
// 0 or 1) carries none of them, so it still counts.
constexpr int kOffEitherSegment =
    KMath::kBeforeFirst | KMath::kBeyondFirst | KMath::kBeforeSecond | KMath::kBeyondSecond;

// Whether two segments cross, ends of both included.
bool SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4) {
    double ox = 0, oy = 0;
    const int flags = KMath::IntersectPoint(ox, oy, x1, y1, x2, y2, x3, y3, x4, y4);
    // Zero means the lines are parallel. Example: (0,0)-(2,0) against (2,-1)-(2,1) meets at t1 =
    // 1, which is kAtFirstEnd, so the segments cross.
    return flags != 0 && (flags & kOffEitherSegment) == 0;
}

}  // namespace

// The runtime class record names KObject's record as its parent.
const KRuntimeClass KLine::classRecord = {"KLine", &KObject::classRecord};

KLine::KLine() {
    SetName(kDefaultLineName);
}

// The initializers follow the field order x1, x2, y1, y2, not the order of the parameters.
KLine::KLine(double x1, double y1, double x2, double y2) : x1(x1), x2(x2), y1(y1), y2(y2) {
    SetName(kDefaultLineName);
}

// The base is default-constructed, so the copy gets the other line's ends but not its name or any
// other base field.
KLine::KLine(const KLine& other)
    : KObject(), x1(other.x1), x2(other.x2), y1(other.y1), y2(other.y2) {}

// Only the ends are assigned. Copy sets the base part before it calls this.
KLine& KLine::operator=(const KLine& other) {
    x1 = other.x1;
    y1 = other.y1;
    x2 = other.x2;
    y2 = other.y2;
    return *this;
}

KLine::~KLine() = default;

bool KLine::SegmentInRect(double ax, double ay, double bx, double by, double left, double top,
                          double right, double bottom) {
    // Both ends on or beyond the same side means no hit, so a segment lying exactly along an edge
    // is outside.
    if ((ax <= left && bx <= left) || (ax >= right && bx >= right) || (ay <= top && by <= top) ||
        (ay >= bottom && by >= bottom)) {
        return false;
    }
    // A vertical segment has no crossing with the lines x = left and x = right, and skipping it
    // also avoids dividing by zero. Example: (0,5)-(10,5) against x 2..8, y 0..10 gives y = 5 at x
    // = 2, so the segment hits.
    if (ax != bx) {
        for (const double side : {left, right}) {
            const double y = ay + (by - ay) / (bx - ax) * (side - ax);
            if (top <= y && y <= bottom) {
                return true;
            }
        }
    }
    // The same test against y = top and y = bottom, skipped for a horizontal segment.
    if (ay != by) {
        for (const double side : {top, bottom}) {
            const double x = ax + (bx - ax) * (side - ay) / (by - ay);
            if (left <= x && x < right) {
                return true;
            }
        }
    }
    return false;
}

bool KLine::SegmentOnBox(double ax, double ay, double bx, double by, double left, double top,
                         double right, double bottom) {
    // The reject test is strict here, so a segment that lies on a side is kept and goes on to the
    // end and edge tests.
    if ((ax < left && bx < left) || (ax > right && bx > right) || (ay < top && by < top) ||
        (ay > bottom && by > bottom)) {
        return false;
    }
    if (KMath::PtIsInRect(ax, ay, left, top, right, bottom) ||
        KMath::PtIsInRect(bx, by, left, top, right, bottom)) {
        return true;
    }
    // Neither end is inside, so the segment touches the box only if it crosses one of the four
    // edges, walked corner to corner.
    return SegmentsCross(ax, ay, bx, by, left, top, right, top) ||
           SegmentsCross(ax, ay, bx, by, right, top, right, bottom) ||
           SegmentsCross(ax, ay, bx, by, right, bottom, left, bottom) ||
           SegmentsCross(ax, ay, bx, by, left, bottom, left, top);
}

bool KLine::DeviceSegmentHit(double qx, double qy, double ax, double ay, double bx, double by,
                             double tolerance) {
    // KMath::Distance is signed, hence the fabs. PtInLine with 1 also needs the foot of Q to fall
    // between A and B, so a point beyond an end fails even when it lies on the extension.
    return std::fabs(KMath::Distance(qx, qy, ax, ay, bx, by)) < tolerance &&
           KMath::PtInLine(qx, qy, ax, ay, bx, by, 1) != 0;
}

const KRuntimeClass* KLine::GetRuntimeClass() const {
    return &classRecord;
}

KObject& KLine::Copy(const KObject& other) {
    // The base part is always copied. The ends are copied only when other is a KLine.
    KObject::Copy(other);
    if (const auto* line = dynamic_cast<const KLine*>(&other)) {
        *this = *line;
    }
    return *this;
}

int KLine::GetObjectID() const {
    return kObjectID;
}

void KLine::Move(double dx, double dy) {
    x1 += dx;
    x2 += dx;
    y1 += dy;
    y2 += dy;
}

void KLine::Rotate(double cx, double cy, double angle) {
    KMath::Rotate(x1, y1, x1, y1, cx, cy, angle);
    KMath::Rotate(x2, y2, x2, y2, cx, cy, angle);
}

void KLine::Rect(double& left, double& top, double& right, double& bottom) const {
    left = std::min(x1, x2);
    right = std::max(x1, x2);
    top = std::min(y1, y2);
    bottom = std::max(y1, y2);
}

bool KLine::PtInRect(double left, double top, double right, double bottom) const {
    return SegmentInRect(x1, y1, x2, y2, left, top, right, bottom);
}

bool KLine::IsOnBox(double left, double top, double right, double bottom) const {
    return SegmentOnBox(x1, y1, x2, y2, left, top, right, bottom);
}

bool KLine::PtIsOn(KDC* dc, double x, double y, double tolerance) const {
    // Without a device context there is no pixel scale, so nothing is hit.
    if (!dc) {
        return false;
    }
    const double xs[] = {x1, x2, x};
    const double ys[] = {y1, y2, y};
    double dx[3], dy[3];
    // The ends and the query point are converted in one call, so the tolerance is measured in
    // device pixels.
    dc->LPtoDP(dx, dy, xs, ys, 3);
    return DeviceSegmentHit(dx[2], dy[2], dx[0], dy[0], dx[1], dy[1], tolerance);
}

bool KLine::IsLenUsable() const {
    return true;
}

double KLine::GetLength() const {
    return KMath::Distance(x1, y1, x2, y2);
}

void KLine::Swap() {
    std::swap(x1, x2);
    std::swap(y1, y2);
}

int KLine::FindPoint(double x, double y) const {
    // Coordinates must match exactly. When both ends coincide, 0 wins.
    if (x == x1 && y == y1) {
        return 0;
    }
    if (x == x2 && y == y2) {
        return 1;
    }
    return -1;
}

void KLine::Symmetry(double ax, double ay, double bx, double by) {
    KPoint::MirrorPoint(x1, y1, ax, ay, bx, by);
    KPoint::MirrorPoint(x2, y2, ax, ay, bx, by);
}

void KLine::GetCenter(double* x, double* y) const {
    *x = (x1 + x2) / 2;
    *y = (y1 + y2) / 2;
}

int KLine::MapPoint(double* x, double* y) const {
    // When the foot falls outside the segment, the point is left as it was and 0 is returned.
    // Otherwise it is replaced by its perpendicular foot.
    if (KMath::PtInLine(*x, *y, x1, y1, x2, y2, 1) == 0) {
        return 0;
    }
    KMath::MapPoint(*x, *y, *x, *y, x1, y1, x2, y2);
    return 1;
}

bool KLine::PtInLine(double x, double y) const {
    // The point must be within kOnLineTolerance of the infinite line and its foot must lie on the
    // segment, ends included.
    return std::fabs(KMath::Distance(x, y, x1, y1, x2, y2)) < kOnLineTolerance &&
           KMath::PtInLine(x, y, x1, y1, x2, y2, 1) != 0;
}

bool KLine::IntersectPoint(double* x, double* y, double ax, double ay, double bx, double by,
                           int mode) const {
    *x = 0;
    *y = 0;
    double ox = 0, oy = 0;
    // The given points are the first segment of the KMath call and this line is the second. Only
    // the first segment's flags are checked against mode, so this line counts as unbounded.
    const int flags = KMath::IntersectPoint(ox, oy, ax, ay, bx, by, x1, y1, x2, y2);
    if (flags == 0) {
        return false;
    }
    if (mode == 0 && (flags & (KMath::kBeforeFirst | KMath::kBeyondFirst)) != 0) {
        return false;
    }
    if (mode == 1 && (flags & KMath::kBeforeFirst) != 0) {
        return false;
    }
    *x = ox;
    *y = oy;
    return true;
}

bool KLine::Save(KFile* file, KReadData* data) const {
    KObject::Save(file, data);
    file->WriteDouble(x1);
    file->WriteDouble(y1);
    file->WriteDouble(x2);
    file->WriteDouble(y2);
    // The writes are not checked one by one; the file's state after all of them is the result.
    return file->ok();
}

bool KLine::Load(KFile* file, KReadData*) {
    // Everything goes into locals first, so a short record leaves the object unchanged.
    CommonFields fields;
    double ends[4] = {};
    if (!ReadCommonFields(file, fields)) {
        return false;
    }
    for (double& end : ends) {
        file->ReadDouble(end);
    }
    if (!file->ok()) {
        return false;
    }
    // The object is changed only after every read has succeeded.
    TakeCommonFields(std::move(fields));
    x1 = ends[0];
    y1 = ends[1];
    x2 = ends[2];
    y2 = ends[3];
    return true;
}

void KLine::Draw(KDC* dc) const {
    // The pen override lasts for this scope, so the source rule also draws with the line's type
    // and colour.
    KPenOverride pen(dc, GetLineType(), GetLineColor());
    if (GetSource()) {
        GetSource()->Draw(dc);
    } else {
        dc->DrawLine(x1, y1, x2, y2, KDC::kCapNone, KDC::kCapNone);
    }
}

void KLine::DrawSelect(KDC* dc) const {
    // The pen takes the line type but not the line's colour.
    KPenOverride pen(dc, GetLineType(), -1);
    if (GetSource()) {
        GetSource()->DrawSelect(dc);
    } else {
        dc->DrawLine(x1, y1, x2, y2, KDC::kCapNone, KDC::kCapNone);
    }
}

void KLine::DrawUnActive(KDC* dc) const {
    // No pen override here, so whatever pen is current is used.
    if (GetSource()) {
        GetSource()->Draw(dc);
    } else {
        dc->DrawLine(x1, y1, x2, y2, KDC::kCapNone, KDC::kCapNone);
    }
}

void KLine::DrawDelete(KDC* dc) const {
    // The delete mark sits at the midpoint.
    dc->DrawDelete((x1 + x2) / 2, (y1 + y2) / 2, 0);
}
