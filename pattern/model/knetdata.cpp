/*
 * Builds a grid of parallel lines that is clipped to a piece's cleaned outline and kept as
 * segments in m_dest. The lines run parallel to one of two bases: a straight line through two
 * points or a polyline. Their spacing is either one value or a per-size value picked from the
 * current size column, and they repeat up to a count or until they pass the outline's reach.
 * Create clears m_dest and rebuilds it through CreateComline, which draws nothing without the
 * piece and a usable spacing. Save and Load store the three referenced objects as indexes through
 * the read context, and Collect hands those same objects to a context. Selected and
 * PropertyChanged share row numbers: row 1 is spacing and row 2 is count.
 */
#include "pattern/model/knetdata.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/model/kannotationsupport.h"
#include "pattern/model/kpattern.h"
#include "platform/file/kfile.h"

namespace {

// The version from which a grid stores its per-size spacings.
constexpr int kSpaceListVersion = 2;
// A crossing counts when it falls inside the outline edge (the second segment) or at either of its
// ends.
constexpr int kOnEdge = KMath::kInsideSecond | KMath::kAtSecondStart | KMath::kAtSecondEnd;

using Coords = std::vector<double>;

// Joins consecutive points into segments, so three points give two segments and fewer than two
// points add nothing.
void AppendSegments(KComline& target, const Coords& xs, const Coords& ys) {
    const int n = KPointList::Count(xs, ys);
    for (int i = 0; i + 1 < n; ++i) {
        target.AddSegment(xs[i], ys[i], xs[i + 1], ys[i + 1]);
    }
}

// The diagonal of the box around the outline and the base: no line further
// from the base than this can meet the outline, so the build stops there.
double Reach(const KPolygon& outline, const Coords& bx, const Coords& by) {
    // With no points at all the box stays (0,0,0,0) and the reach is 0. For example, an outline
    // spanning (0,0) to (30,40) with the base inside it gives a reach of 50.
    double l = 0, t = 0, r = 0, b = 0;
    bool any = false;
    auto widen = [&](const Coords& xs, const Coords& ys) {
        const int n = KPointList::Count(xs, ys);
        for (int i = 0; i < n; ++i) {
            // The first point seeds the box; starting from the zeros would pull the box toward the
            // origin.
            if (!any) {
                l = r = xs[i];
                t = b = ys[i];
                any = true;
            }
            l = std::min(l, xs[i]);
            r = std::max(r, xs[i]);
            t = std::min(t, ys[i]);
            b = std::max(b, ys[i]);
        }
    };
    widen(outline.m_x, outline.m_y);
    widen(bx, by);
    return KMath::Distance(l, t, r, b);
}

// The first edge of the outline, in edge order, whose crossing with the line
// a->b has flags meeting both masks.
bool CrossEdges(const KPolygon& outline, double ax, double ay, double bx, double by,
                int lineMask, int edgeMask, double& x, double& y) {
    const int n = KPointList::Count(outline.m_x, outline.m_y);
    for (int j = 0; j < n; ++j) {
        // The modulo closes the outline, so the last edge runs from the last point back to the
        // first.
        const int k = (j + 1) % n;
        double cx = 0, cy = 0;
        const int flags = KMath::IntersectPoint(cx, cy, ax, ay, bx, by, outline.m_x[j],
                                                outline.m_y[j], outline.m_x[k], outline.m_y[k]);
        if ((flags & lineMask) != 0 && (flags & edgeMask) != 0) {
            x = cx;
            y = cy;
            return true;
        }
    }
    return false;
}

}  // namespace

KNetData::KNetData() = default;

KNetData::~KNetData() = default;

bool KNetData::Save(KFile* file, KReadData* data) const {
    // Fields are written in the order that Load reads them back. The three references are written
    // as indexes, not as objects.
    m_dest.Save(file, data);
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_first));
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_second));
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_curve));
    file->WriteDouble(m_space);
    file->WriteInt(m_count);
    file->WriteInt(m_side);
    file->WriteInt(static_cast<int32_t>(m_spaces.size()));
    for (double space : m_spaces) {
        file->WriteDouble(space);
    }
    return file->ok();
}

bool KNetData::Load(KFile* file, KReadData* data) {
    KComline shape;
    // Everything is read into locals first and assigned only after every read has succeeded, so a
    // failed load leaves this grid unchanged.
    int32_t first = -1, second = -1, curve = -1, count = 0, side = 1;
    double space = 0;
    if (!shape.Load(file, data) || !file->ReadInt(first) || !file->ReadInt(second) ||
        !file->ReadInt(curve) || !file->ReadDouble(space) || !file->ReadInt(count) ||
        !file->ReadInt(side)) {
        return false;
    }
    // Files older than kSpaceListVersion carry no list, so the current per-size spacings stay. The
    // list is also skipped when there is no context.
    std::vector<double> spaces = m_spaces;
    if (data && data->GetVersion() >= kSpaceListVersion) {
        int32_t n = 0;
        if (!file->ReadCount(n, sizeof(double))) {
            return false;
        }
        spaces.assign(static_cast<size_t>(n), 0.0);
        for (double& value : spaces) {
            file->ReadDouble(value);
        }
        if (!file->ok()) {
            return false;
        }
    }
    KAnnotationSupport::CopyStyle(shape, m_dest);
    m_dest = shape;
    m_first = KAnnotationSupport::Resolve<KPoint>(data, first);
    m_second = KAnnotationSupport::Resolve<KPoint>(data, second);
    m_curve = KAnnotationSupport::Resolve<KPolyline>(data, curve);
    m_space = space;
    m_count = count;
    m_side = side;
    m_spaces = std::move(spaces);
    return true;
}

void KNetData::Create() {
    // CreateComline only appends, so the old segments must be cleared first or they would be kept
    // alongside the new ones.
    m_dest.m_x.clear();
    m_dest.m_y.clear();
    CreateComline(m_dest);
}

void KNetData::Draw(KDC* dc) const {
    m_dest.Draw(dc);
}

void KNetData::DrawSelect(KDC* dc) const {
    m_dest.DrawSelect(dc);
}

void KNetData::DrawUnActive(KDC* dc) const {
    m_dest.DrawUnActive(dc);
}

void KNetData::DrawDelete(KDC* dc) const {
    m_dest.DrawDelete(dc);
}

bool KNetData::ChooseSpace(double& space) const {
    // Example: with m_spaces {1.5, 2, 2.5}, column 1 gives 2 and column 3 gives false. With no
    // size table or group, the column is -1 and m_space is used.
    space = m_space;
    if (!m_spaces.empty()) {
        KSizeTable* table = KGlobalData::GetSysSizeTable();
        KSizeGroup* group = table ? table->GetCurrGroup() : nullptr;
        const int column = group ? group->GetCurrColIndex() : -1;
        if (column >= 0) {
            if (static_cast<size_t>(column) >= m_spaces.size()) {
                return false;
            }
            space = m_spaces[static_cast<size_t>(column)];
        }
    }
    // A zero or non-finite spacing, or a grid with no piece, means there is nothing to build.
    return space != 0 && std::isfinite(space) && m_pattern;
}

void KNetData::CreateComline(KComline& target) const {
    KAnnotationSupport::CopyStyle(m_dest, target);
    double space = 0;
    const KPolygon* outline = m_pattern ? m_pattern->GetCleanOutline() : nullptr;
    if (!ChooseSpace(space) || !outline) {
        return;
    }
    // The two bases are independent: a grid with both the points and the curve gets both sets of
    // lines.
    if (m_first && m_second) {
        CreateComline_line(target, *outline, space);
    }
    if (m_curve) {
        CreateComline_curve(target, *outline, space);
    }
}

void KNetData::CreateComline_line(KComline& target, const KPolygon& outline,
                                  double space) const {
    const double angle = KMath::Angle(m_first->x, m_first->y, m_second->x, m_second->y);
    double l = 0, t = 0, r = 0, b = 0;
    outline.Rect(l, t, r, b);
    const double cx = (l + r) / 2, cy = (t + b) / 2;
    const double reach = Reach(outline, {m_first->x, m_second->x}, {m_first->y, m_second->y});
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The base line and the outline are turned by -angle about the outline's box centre, so the
    // base and each parallel run along constant y. The box is then measured again in the turned
    // frame.
    KMath::Rotate(x1, y1, m_first->x, m_first->y, cx, cy, -angle);
    KMath::Rotate(x2, y2, m_second->x, m_second->y, cx, cy, -angle);
    KPolygon turned(outline);
    turned.Rotate(cx, cy, -angle);
    turned.Rect(l, t, r, b);
    const int n = KPointList::Count(turned.m_x, turned.m_y);

    KComline built;
    // The base line itself is kept as the first segment and is turned back along with the
    // parallels.
    built.AddSegment(x1, y1, x2, y2);
    // A count of 0 means no set count: lines go on up to kUnlimitedCount, still cut off by the
    // reach.
    const int lines = m_count == 0 ? kUnlimitedCount : m_count;
    for (int k = 1; k <= lines; ++k) {
        // k * space only grows, so once one line lies beyond the reach, every later line does too.
        // Example: with space 2 and reach 10, lines k=1..5 are built and k=6 (12) stops the loop.
        if (std::fabs(k * space) > reach) {
            break;
        }
        const double d = k * space * m_side;
        const double level = y1 - d;
        // m_side sets which side of the base the lines go. A level outside the turned box cannot
        // meet the outline.
        if (level < t || level > b) {
            continue;
        }
        Coords xs, ys;
        for (int j = 0; j < n; ++j) {
            const int next = (j + 1) % n;
            double x = 0, y = 0;
            const int flags = KMath::IntersectPoint(x, y, x1, y1 - d, x2, y2 - d, turned.m_x[j],
                                                    turned.m_y[j], turned.m_x[next],
                                                    turned.m_y[next]);
            if ((flags & kOnEdge) != 0) {
                xs.push_back(x);
                ys.push_back(y);
            }
        }
        KMath::Trim(xs, ys);
        // An odd number of crossings cannot be split into entry/exit pairs, so that line is
        // dropped rather than filled wrongly.
        if (xs.size() < 2 || xs.size() % 2 != 0) {
            continue;
        }
        // Every crossing lies on the line: its x values alone give the order.
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            built.AddSegment(xs[i], ys[i], xs[i + 1], ys[i + 1]);
        }
    }
    // Turning by +angle brings the segments back into the piece's coordinates.
    built.Rotate(cx, cy, angle);
    target.m_x.insert(target.m_x.end(), built.m_x.begin(), built.m_x.end());
    target.m_y.insert(target.m_y.end(), built.m_y.begin(), built.m_y.end());
}

void KNetData::CreateComline_curve(KComline& target, const KPolygon& outline,
                                   double space) const {
    const Coords& bx = m_curve->m_x;
    const Coords& by = m_curve->m_y;
    if (KPointList::Count(bx, by) < 2) {
        return;
    }
    // Unlike the straight case, the curve base goes into target directly.
    AppendSegments(target, bx, by);
    const double reach = Reach(outline, bx, by);
    constexpr int kOnSegment = KMath::kInsideFirst | KMath::kAtFirstStart | KMath::kAtFirstEnd;
    const int lines = m_count == 0 ? kUnlimitedCount : m_count;
    for (int k = 1; k <= lines; ++k) {
        if (std::fabs(k * space) > reach) {
            break;
        }
        Coords wx, wy;
        // Each parallel is the base curve moved k spacings to the side chosen by m_side.
        OffsetPolyline(bx, by, k * space * m_side, wx, wy);
        const int m = KPointList::Count(wx, wy);
        if (m < 2) {
            continue;
        }
        double sx = 0, sy = 0, ex = 0, ey = 0;
        // Prolongs the first moved segment past its first point (wx[0]) to find where it meets the
        // outline. The call for end does the same past the last point.
        const bool start = CrossEdges(outline, wx[1], wy[1], wx[0], wy[0], KMath::kBeyondFirst,
                                      kOnEdge, sx, sy);
        const bool end = CrossEdges(outline, wx[m - 2], wy[m - 2], wx[m - 1], wy[m - 1],
                                    KMath::kBeyondFirst, kOnEdge, ex, ey);
        std::vector<std::pair<Coords, Coords>> pieces;
        // Both ends reach the outline: the whole moved curve is kept, with the two outline
        // crossings added at the ends.
        if (start && end) {
            Coords px{sx}, py{sy};
            px.insert(px.end(), wx.begin(), wx.end());
            py.insert(py.end(), wy.begin(), wy.end());
            px.push_back(ex);
            py.push_back(ey);
            pieces.emplace_back(std::move(px), std::move(py));
        } else if (start) {
            // Only the start reaches the outline: segments are searched from the end, and the
            // curve is cut at the last segment that meets an edge.
            for (int i = m - 1; i >= 1; --i) {
                double x = 0, y = 0;
                if (CrossEdges(outline, wx[i], wy[i], wx[i - 1], wy[i - 1], kOnSegment, kOnEdge,
                               x, y)) {
                    Coords px{sx}, py{sy};
                    px.insert(px.end(), wx.begin(), wx.begin() + i);
                    py.insert(py.end(), wy.begin(), wy.begin() + i);
                    px.push_back(x);
                    py.push_back(y);
                    pieces.emplace_back(std::move(px), std::move(py));
                    break;
                }
            }
        } else if (end) {
            // Only the end reaches the outline: the curve is cut at the first segment that meets
            // an edge and kept from there on.
            for (int q = 0; q + 1 < m; ++q) {
                double x = 0, y = 0;
                if (CrossEdges(outline, wx[q], wy[q], wx[q + 1], wy[q + 1], kOnSegment, kOnEdge,
                               x, y)) {
                    Coords px{x}, py{y};
                    px.insert(px.end(), wx.begin() + q + 1, wx.end());
                    py.insert(py.end(), wy.begin() + q + 1, wy.end());
                    px.push_back(ex);
                    py.push_back(ey);
                    pieces.emplace_back(std::move(px), std::move(py));
                    break;
                }
            }
        } else {
            struct Crossing {
                double x, y;
                int segment;
            };
            std::vector<Crossing> crossings;
            for (int q = 0; q + 1 < m; ++q) {
                double x = 0, y = 0;
                // The masks accept a crossing inside a segment or at its start but not at its end,
                // so a crossing at a vertex shared by two segments is counted once. CrossEdges
                // gives at most one crossing per segment.
                if (CrossEdges(outline, wx[q], wy[q], wx[q + 1], wy[q + 1],
                               KMath::kInsideFirst | KMath::kAtFirstStart,
                               KMath::kInsideSecond | KMath::kAtSecondStart, x, y)) {
                    crossings.push_back({x, y, q});
                }
            }
            // Consecutive crossings are paired as entry and exit. An odd number cannot be paired,
            // so that parallel is dropped.
            if (crossings.size() % 2 == 0) {
                for (size_t c = 0; c + 1 < crossings.size(); c += 2) {
                    const Crossing& a = crossings[c];
                    const Crossing& b = crossings[c + 1];
                    Coords px{a.x}, py{a.y};
                    // The vertices between the two crossings are a.segment+1 through b.segment.
                    // For example, crossings on segments 1 and 3 keep vertices 2 and 3.
                    for (int v = a.segment + 1; v <= b.segment; ++v) {
                        px.push_back(wx[v]);
                        py.push_back(wy[v]);
                    }
                    px.push_back(b.x);
                    py.push_back(b.y);
                    pieces.emplace_back(std::move(px), std::move(py));
                }
            }
        }
        for (auto& [px, py] : pieces) {
            KPointList::RemoveFirstLoop(px, py);
            AppendSegments(target, px, py);
        }
    }
}

void KNetData::OffsetPolyline(const Coords& xs, const Coords& ys, double d, Coords& ox,
                              Coords& oy) {
    const int n = KPointList::Count(xs, ys);
    ox.clear();
    oy.clear();
    // A zero offset is a plain copy; no perpendicular is taken.
    if (d == 0) {
        ox.assign(xs.begin(), xs.begin() + n);
        oy.assign(ys.begin(), ys.begin() + n);
        return;
    }
    if (n < 2) {
        return;
    }
    ox.assign(static_cast<size_t>(n), 0.0);
    oy.assign(static_cast<size_t>(n), 0.0);
    // Segment i moved across itself: (sx[i], sy[i]) to (ex[i], ey[i]).
    Coords sx(static_cast<size_t>(n - 1)), sy(sx.size()), ex(sx.size()), ey(sx.size());
    for (int i = 0; i + 1 < n; ++i) {
        // Both ends of segment i are moved perpendicular to that segment by d, which gives a
        // parallel copy of the segment.
        KMath::GetVertPoint(sx[i], sy[i], xs[i], ys[i], xs[i + 1], ys[i + 1], xs[i], ys[i], d);
        KMath::GetVertPoint(ex[i], ey[i], xs[i], ys[i], xs[i + 1], ys[i + 1], xs[i + 1],
                            ys[i + 1], d);
    }
    ox[0] = sx[0];
    oy[0] = sy[0];
    // Each inner vertex goes where the two neighbouring moved segments meet, so the offset corners
    // stay joined.
    for (int v = 1; v + 1 < n; ++v) {
        double x = 0, y = 0;
        if (KMath::IntersectPoint(x, y, sx[v - 1], sy[v - 1], ex[v - 1], ey[v - 1], sx[v], sy[v],
                                  ex[v], ey[v]) == 0) {
            x = ex[v - 1];
            y = ey[v - 1];
        }
        ox[v] = x;
        oy[v] = y;
    }
    // The ends simply take the moved segments' own ends, since they have no neighbour to meet.
    ox[n - 1] = ex[n - 2];
    oy[n - 1] = ey[n - 2];
}

int KNetData::Selected(int group) {
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = KAnnotationSupport::OpenGroup(group, this, created);
    if (!target) {
        return 0;
    }
    // The row order here fixes the row numbers that PropertyChanged tests: 0 is the name, 1 the
    // spacing and 2 the count.
    KAnnotationSupport::AddRow(target, "名称", "网格", 1, 0);
    KAnnotationSupport::AddRow(target, "间隔", KAnnotationSupport::LengthText(m_space, "间隔"),
                               1, 1);
    KAnnotationSupport::AddRow(target, "条格数", std::to_string(m_count), 1, 1);
    KAnnotationSupport::CloseGroup(created);
    return 1;
}

int KNetData::PropertyChanged(int group, int row, int) {
    KProperty* edited = KAnnotationSupport::EditedRow(group, row);
    if (!edited) {
        return 0;
    }
    if (row == 1) {
        // A spacing typed by the user replaces the per-size list. Clearing the list makes
        // ChooseSpace use m_space for every size.
        m_space = KAnnotationSupport::UserLength(edited->GetValue(), "宽度");
        m_spaces.clear();
        return 1;
    }
    if (row == 2) {
        // Only the leading integer of the text is taken as the count.
        m_count = KAnnotationSupport::LeadingInteger(edited->GetValue());
        return 1;
    }
    return 0;
}

std::unique_ptr<KNetData> KNetData::CloneItem(KReadCopyData* copy) const {
    auto clone = std::make_unique<KNetData>();
    KAnnotationSupport::CopyStyle(m_dest, clone->m_dest);
    clone->m_dest = m_dest;
    // References are mapped through the copy context to their clones rather than shared with the
    // source.
    clone->m_first = KAnnotationSupport::CloneOf(copy, m_first);
    clone->m_second = KAnnotationSupport::CloneOf(copy, m_second);
    clone->m_curve = KAnnotationSupport::CloneOf(copy, m_curve);
    clone->m_space = m_space;
    clone->m_count = m_count;
    clone->m_side = m_side;
    clone->m_spaces = m_spaces;
    return clone;
}

bool KNetData::RefersTo(const KObject* object) const {
    // A null object never counts as referred to, even when the grid's own references are null.
    return object && (object == m_first || object == m_second || object == m_curve);
}

void KNetData::ReplaceObject(const KObject* from, KObject* to) {
    if (m_first == from) {
        // The dynamic_cast leaves a reference null when the replacement is not of the right type.
        // CreateComline then skips that base.
        m_first = dynamic_cast<KPoint*>(to);
    }
    if (m_second == from) {
        m_second = dynamic_cast<KPoint*>(to);
    }
    if (m_curve == from) {
        m_curve = dynamic_cast<KPolyline*>(to);
    }
}

void KNetData::Collect(KReadData* data) const {
    // These are the three objects that Save writes by index.
    data->AddObject(m_first);
    data->AddObject(m_second);
    data->AddObject(m_curve);
}
