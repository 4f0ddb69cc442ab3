/*
 * Builds and maintains an edge line: a polyline set a signed width away from part of a piece's
 * outline. Create clears the stored line and calls CreatePolyline, which handles two cases. When
 * the start and end points are the same, it offsets the whole outline in two overlapping parts and
 * closes them into a ring. Otherwise it takes the stretch of outline between the points, offsets
 * each segment, strips self-loops and optionally fits the ends back onto the outline. The outline
 * and both points are borrowed pointers, which Save and Load turn into indices and back, and which
 * RefersTo and ReplaceObject keep current. Selected and PropertyChanged expose the width and the
 * two end flags, and every edit rebuilds the line.
 */
#include "pattern/model/kzhikoulinedata.h"

#include <utility>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "pattern/model/kannotationsupport.h"
#include "platform/file/kfile.h"

namespace {

using Coords = KZhiKouLineData::Coords;

// Mask for a crossing that lies on the first segment, its two ends included; kOnSecond is the same
// test for the second segment.
constexpr int kOnFirst = KMath::kInsideFirst | KMath::kAtFirstStart | KMath::kAtFirstEnd;
constexpr int kOnSecond = KMath::kInsideSecond | KMath::kAtSecondStart | KMath::kAtSecondEnd;
// The two choices shown in the end-flag property rows; kYes is listed first, so it arrives in
// PropertyChanged as choice 0.
constexpr const char* kYes = "是";
constexpr const char* kNo = "否";

// The first edge, from the first or from the last, whose crossing with the
// line a->b lies on the edge and meets the line mask.
bool CrossOutline(const KPolygon& outline, double ax, double ay, double bx, double by,
                  int lineMask, bool fromLast, double& x, double& y) {
    // Edges run k -> k + 1, with the last vertex wrapping to the first so the closing edge is
    // tested too.
    const int n = KPointList::Count(outline.m_x, outline.m_y);
    for (int step = 0; step < n; ++step) {
        const int k = fromLast ? n - 1 - step : step;
        const int next = (k + 1) % n;
        double cx = 0, cy = 0;
        const int flags = KMath::IntersectPoint(cx, cy, ax, ay, bx, by, outline.m_x[k],
                                                outline.m_y[k], outline.m_x[next],
                                                outline.m_y[next]);
        // The crossing must lie on the outline edge itself, while lineMask picks which positions
        // along a->b count, as KMath::IntersectPoint reports them.
        if ((flags & kOnSecond) != 0 && (flags & lineMask) != 0) {
            x = cx;
            y = cy;
            return true;
        }
    }
    // On failure x and y are left untouched, so callers that preset them keep the original end
    // point.
    return false;
}

// Inclusive range; from > to appends nothing.
void Append(Coords& ox, Coords& oy, const Coords& xs, const Coords& ys, int from, int to) {
    for (int i = from; i <= to; ++i) {
        ox.push_back(xs[i]);
        oy.push_back(ys[i]);
    }
}

}  // namespace

KZhiKouLineData::KZhiKouLineData() {
    m_dest.SetLineType(1);
}

// Members start at their defaults and are then filled through operator=.
KZhiKouLineData::KZhiKouLineData(const KZhiKouLineData& other) : KObject(other) {
    *this = other;
}

KZhiKouLineData& KZhiKouLineData::operator=(const KZhiKouLineData& other) {
    if (this != &other) {
        KObject::operator=(other);
        KAnnotationSupport::CopyStyle(other.m_dest, m_dest);
        m_dest = other.m_dest;
        m_cutStart = other.m_cutStart;
        m_cutEnd = other.m_cutEnd;
        m_outline = other.m_outline;
        m_start = other.m_start;
        m_end = other.m_end;
        m_width = other.m_width;
        m_pattern = other.m_pattern;
    }
    return *this;
}

KZhiKouLineData::~KZhiKouLineData() = default;

// Field order must match Load: polyline, outline, start and end indices, width, then both flags.
// m_pattern is not written.
bool KZhiKouLineData::Save(KFile* file, KReadData* data) const {
    m_dest.Save(file, data);
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_outline));
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_start));
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_end));
    file->WriteDouble(m_width);
    file->WriteInt(m_cutStart);
    file->WriteInt(m_cutEnd);
    return file->ok();
}

bool KZhiKouLineData::Load(KFile* file, KReadData* data) {
    KPolyline line;
    // Everything is read into locals first, so a failed read returns false with the object
    // unchanged.
    int32_t outline = -1, start = -1, end = -1, cutStart = 1, cutEnd = 1;
    double width = 0;
    if (!line.Load(file, data) || !file->ReadInt(outline) || !file->ReadInt(start) ||
        !file->ReadInt(end) || !file->ReadDouble(width) || !file->ReadInt(cutStart) ||
        !file->ReadInt(cutEnd)) {
        return false;
    }
    KAnnotationSupport::CopyStyle(line, m_dest);
    m_dest = line;
    m_outline = KAnnotationSupport::Resolve<KPolygon>(data, outline);
    m_start = KAnnotationSupport::Resolve<KPoint>(data, start);
    m_end = KAnnotationSupport::Resolve<KPoint>(data, end);
    m_width = width;
    m_cutStart = cutStart;
    m_cutEnd = cutEnd;
    return true;
}

void KZhiKouLineData::CreatePolyline(KPolyline& out) const {
    // Only the style is written before the early returns; Create clears out's points so a failed
    // build leaves an empty line.
    KAnnotationSupport::CopyStyle(m_dest, out);
    if (!m_outline || !m_start || !m_end || m_width == 0) {
        return;
    }
    const Coords& vx = m_outline->m_x;
    const Coords& vy = m_outline->m_y;
    if (m_start == m_end) {
        const int n = KPointList::Count(vx, vy);
        if (n == 0) {
            return;
        }
        // The outline is split at k = n / 3 and both parts share vertex k so their offsets meet
        // there; for n = 9 the parts are vertices 0..3 and 3..8.
        const int k = n / 3;
        Coords ax(vx.begin(), vx.begin() + k + 1), ay(vy.begin(), vy.begin() + k + 1);
        Coords bx(vx.begin() + k, vx.begin() + n), by(vy.begin() + k, vy.begin() + n);
        Coords ox, oy, px, py;
        OffsetSegments(ax, ay, m_width, ox, oy);
        OffsetSegments(bx, by, m_width, px, py);
        // Repeats until RemoveFirstLoop reports that no loop is left.
        while (CutFirstLoop(ox, oy)) {
        }
        while (CutFirstLoop(px, py)) {
        }
        ox.insert(ox.end(), px.begin(), px.end());
        oy.insert(oy.end(), py.begin(), py.end());
        // After joining, the tail of the second part is cut where it crosses the head of the
        // first, which closes the ring.
        CloseAtCrossing(ox, oy);
        KMath::Trim(ox, oy);
        out.m_x = std::move(ox);
        out.m_y = std::move(oy);
        return;
    }
    Coords sx, sy;
    // A non-positive result from InterceptPolyline means no stretch in that direction, so the
    // partial output is discarded and the reverse walk is tried.
    if (m_outline->InterceptPolyline(m_start->x, m_start->y, m_end->x, m_end->y, sx, sy) <= 0) {
        sx.clear();
        sy.clear();
        m_outline->RevrseInterceptPolyline(m_start->x, m_start->y, m_end->x, m_end->y, sx, sy);
    }
    KMath::Trim(sx, sy);
    if (KPointList::Count(sx, sy) < 2) {
        return;
    }
    Coords ox, oy;
    OffsetSegments(sx, sy, m_width, ox, oy);
    if (KPointList::Count(ox, oy) < 2) {
        return;
    }
    KMath::Trim(ox, oy);
    while (CutFirstLoop(ox, oy)) {
    }
    KMath::Trim(ox, oy);
    // Fitting happens only when a flag is exactly 1.
    if (m_cutStart == 1 || m_cutEnd == 1) {
        Coords fx, fy;
        FitEndsToOutline(ox, oy, *m_outline, m_cutStart == 1, m_cutEnd == 1, fx, fy);
        out.m_x = std::move(fx);
        out.m_y = std::move(fy);
    } else {
        out.m_x = std::move(ox);
        out.m_y = std::move(oy);
    }
}

// Each segment is offset on its own, giving 2(n - 1) points with nothing joined at the corners;
// for n = 3 that is 4 points. Overlaps at the joins become loops, which CutFirstLoop removes
// later.
void KZhiKouLineData::OffsetSegments(const Coords& xs, const Coords& ys, double width,
                                     Coords& ox, Coords& oy) {
    const int n = KPointList::Count(xs, ys);
    ox.clear();
    oy.clear();
    if (n < 2) {
        return;
    }
    if (width == 0) {
        ox.assign(xs.begin(), xs.begin() + n);
        oy.assign(ys.begin(), ys.begin() + n);
        return;
    }
    for (int i = 0; i + 1 < n; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The perpendicular point at distance width from the segment's start, and on the next line
        // from its end, as KMath::GetVertPoint computes them.
        KMath::GetVertPoint(x1, y1, xs[i], ys[i], xs[i + 1], ys[i + 1], xs[i], ys[i], width);
        KMath::GetVertPoint(x2, y2, xs[i], ys[i], xs[i + 1], ys[i + 1], xs[i + 1], ys[i + 1],
                            width);
        ox.insert(ox.end(), {x1, x2});
        oy.insert(oy.end(), {y1, y2});
    }
}

bool KZhiKouLineData::CutFirstLoop(Coords& xs, Coords& ys) {
    return KPointList::RemoveFirstLoop(xs, ys);
}

// Returns true when the list is a ring. Three points count as a ring without any change.
bool KZhiKouLineData::CloseAtCrossing(Coords& xs, Coords& ys) {
    const int n = KPointList::Count(xs, ys);
    if (n <= 2) {
        return false;
    }
    if (n == 3) {
        return true;
    }
    // Segments in the front half are tested against segments in the back half, the back half
    // walked from its end. For n = 10, h = 5: i runs 0..3 and m runs 8 down to 6.
    const int h = n / 2;
    for (int i = 0; i <= h - 2; ++i) {
        for (int m = n - 2; m >= h + 1; --m) {
            double x = 0, y = 0;
            const int flags = KMath::IntersectPoint(x, y, xs[i], ys[i], xs[i + 1], ys[i + 1],
                                                    xs[m], ys[m], xs[m + 1], ys[m + 1]);
            if ((flags & kOnFirst) == 0 || (flags & kOnSecond) == 0) {
                continue;
            }
            // Points 0..i and m+1..n-1 all collapse onto the crossing, so both ends meet there and
            // the list keeps its length.
            for (int k = 0; k <= i; ++k) {
                xs[k] = x;
                ys[k] = y;
            }
            for (int k = m + 1; k < n; ++k) {
                xs[k] = x;
                ys[k] = y;
            }
            return true;
        }
    }
    return false;
}

void KZhiKouLineData::FitEndsToOutline(const Coords& xs, const Coords& ys,
                                       const KPolygon& outline, bool cutStart, bool cutEnd,
                                       Coords& ox, Coords& oy) {
    const int count = KPointList::Count(xs, ys);
    ox.clear();
    oy.clear();
    // With one segment, the start is moved back along the line and the end forward, to the first
    // matching outline edge counted from the first edge and from the last edge respectively.
    if (count == 2) {
        double sx = xs[0], sy = ys[0], ex = xs[1], ey = ys[1];
        if (cutStart) {
            CrossOutline(outline, xs[0], ys[0], xs[1], ys[1],
                         KMath::kInsideFirst | KMath::kBeforeFirst, false, sx, sy);
        }
        if (cutEnd) {
            CrossOutline(outline, xs[0], ys[0], xs[1], ys[1],
                         KMath::kInsideFirst | KMath::kBeyondFirst, true, ex, ey);
        }
        ox = {sx, ex};
        oy = {sy, ey};
        return;
    }
    const int last = count - 1;
    double x = 0, y = 0, xsx = 0, xsy = 0, yx = 0, yy = 0, yex = 0, yey = 0;
    int r = -1, h = -1;
    bool hasXs = false, hasYe = false;
    if (cutStart) {
        for (int i = 0; i + 1 < count; ++i) {
            // r is the first segment, counted from the start, whose own span crosses the outline.
            if (CrossOutline(outline, xs[i], ys[i], xs[i + 1], ys[i + 1], kOnFirst, false, x, y)) {
                r = i;
                break;
            }
        }
        // Xs is where the first segment, extended beyond P0 (or ending at P0), meets the outline.
        // When found it takes precedence over r.
        hasXs = CrossOutline(outline, xs[1], ys[1], xs[0], ys[0],
                             KMath::kBeyondFirst | KMath::kAtFirstEnd, false, xsx, xsy);
    }
    if (cutEnd) {
        for (int i = last; i >= 1; --i) {
            // The same search from the end, walking segments backwards; h is the index of the last
            // point kept before Y.
            if (CrossOutline(outline, xs[i], ys[i], xs[i - 1], ys[i - 1], kOnFirst, false, yx,
                             yy)) {
                h = i - 1;
                break;
            }
        }
        hasYe = CrossOutline(outline, xs[last - 1], ys[last - 1], xs[last], ys[last],
                             KMath::kBeyondFirst | KMath::kAtFirstEnd, false, yex, yey);
    }
    // The head: Xs before the whole line, or X in place of P0 .. Pr.
    int from = 0;
    if (hasXs) {
        ox.push_back(xsx);
        oy.push_back(xsy);
    } else if (r >= 0) {
        ox.push_back(x);
        oy.push_back(y);
        from = r + 1;
    }
    // The tail: Ye after the whole line, or Y in place of Ph+1 .. PN-1.
    int to = last;
    bool tailY = false;
    if (!hasYe && h >= 0) {
        to = h;
        tailY = true;
    }
    // For count = 5, r = 1 and h = 2 with neither extension found, the output is X, P2, Y.
    Append(ox, oy, xs, ys, from, to);
    if (hasYe) {
        ox.push_back(yex);
        oy.push_back(yey);
    } else if (tailY) {
        ox.push_back(yx);
        oy.push_back(yy);
    }
}

void KZhiKouLineData::Create() {
    m_dest.m_x.clear();
    m_dest.m_y.clear();
    CreatePolyline(m_dest);
}

void KZhiKouLineData::Draw(KDC* dc) const {
    m_dest.Draw(dc);
}

void KZhiKouLineData::DrawSelect(KDC* dc) const {
    m_dest.DrawSelect(dc);
}

void KZhiKouLineData::DrawUnActive(KDC* dc) const {
    m_dest.DrawUnActive(dc);
}

void KZhiKouLineData::DrawDelete(KDC* dc) const {
    m_dest.DrawDelete(dc);
}

// The mirror arguments are not used here.
void KZhiKouLineData::_Symmetry(double, double, double, double) {
    std::swap(m_start, m_end);
    std::swap(m_cutStart, m_cutEnd);
}

// Row order gives entries 0 to 3: name, width, start flag, end flag. PropertyChanged switches on
// entries 1 to 3.
int KZhiKouLineData::Selected(int group) {
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = KAnnotationSupport::OpenGroup(group, this, created);
    if (!target) {
        return 0;
    }
    KAnnotationSupport::AddRow(target, "名称", "止口线", 1, 0);
    KAnnotationSupport::AddRow(target, "宽度", KAnnotationSupport::LengthText(m_width, "宽度"), 1,
                               1);
    KAnnotationSupport::AddRow(target, "首段截取", m_cutStart != 0 ? kYes : kNo, 0, 1,
                               {kYes, kNo});
    KAnnotationSupport::AddRow(target, "尾段截取", m_cutEnd != 0 ? kYes : kNo, 0, 1, {kYes, kNo});
    KAnnotationSupport::CloseGroup(created);
    return 1;
}

int KZhiKouLineData::PropertyChanged(int group, int entry, int choice) {
    KProperty* edited = KAnnotationSupport::EditedRow(group, entry);
    if (!edited) {
        return 0;
    }
    switch (entry) {
        case 1:
            m_width = KAnnotationSupport::UserLength(edited->GetValue(), "宽度");
            break;
        case 2:
            // Choice 0 is kYes, so it maps to flag 1.
            m_cutStart = choice == 0 ? 1 : 0;
            break;
        case 3:
            m_cutEnd = choice == 0 ? 1 : 0;
            break;
        default:
            return 0;
    }
    Create();
    return 1;
}

// The referenced objects are mapped through CloneOf to their copies; m_pattern is not carried
// over.
std::unique_ptr<KZhiKouLineData> KZhiKouLineData::CloneItem(KReadCopyData* copy) const {
    auto clone = std::make_unique<KZhiKouLineData>();
    KAnnotationSupport::CopyStyle(m_dest, clone->m_dest);
    clone->m_dest = m_dest;
    clone->m_outline = KAnnotationSupport::CloneOf(copy, m_outline);
    clone->m_start = KAnnotationSupport::CloneOf(copy, m_start);
    clone->m_end = KAnnotationSupport::CloneOf(copy, m_end);
    clone->m_width = m_width;
    clone->m_cutStart = m_cutStart;
    clone->m_cutEnd = m_cutEnd;
    return clone;
}

bool KZhiKouLineData::RefersTo(const KObject* object) const {
    // A null object never matches, even when members are null.
    return object && (object == m_outline || object == m_start || object == m_end);
}

void KZhiKouLineData::ReplaceObject(const KObject* from, KObject* to) {
    if (m_outline == from) {
        // If the replacement has the wrong type, dynamic_cast yields null and CreatePolyline then
        // builds nothing.
        m_outline = dynamic_cast<KPolygon*>(to);
    }
    if (m_start == from) {
        m_start = dynamic_cast<KPoint*>(to);
    }
    if (m_end == from) {
        m_end = dynamic_cast<KPoint*>(to);
    }
}

void KZhiKouLineData::Collect(KReadData* data) const {
    data->AddObject(m_start);
    data->AddObject(m_end);
}
