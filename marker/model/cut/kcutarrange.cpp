/*
 * Cuts the first piece of an arrange group along a line into two pieces, each placed in a new
 * group. Both the outer and the clean outline must split into exactly two parts. The outer parts
 * then gain points moved e across the line in opposite directions, and interior lines are divided
 * segment by segment by side. Texts go to the first half, and each half gets a fresh grain line
 * through its centre at the original angle. Both new groups copy the old group's placement values
 * and share one identifier.
 */
#include "marker/model/cut/kcutarrange.h"

#include <cmath>
#include <memory>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kmath.h"
#include "marker/model/arrange/kmarrange.h"
#include "marker/model/cut/kmsegmentcross.h"

namespace {

using Coords = std::vector<int32_t>;

// The cut line and which side of it a point lies on.
struct CutLine {
    int32_t ax, ay, bx, by;

    // 1 on the first side, -1 or 0 on the other.
    int Side(int32_t px, int32_t py) const {
        // Computes the cross product of b−a with p−a in millimetres, and its sign picks the side.
        // Example: a (0,0), b (1000,0) and p (0,1000) give 1, which is the first side.
        const double v = (bx - double(ax)) * 0.001 * ((py - double(ay)) * 0.001) -
                         (px - double(ax)) * 0.001 * ((by - double(ay)) * 0.001);
        return (v > 0) - (v < 0);
    }
    // Points exactly on the line fall to the second side.
    bool FirstSide(int32_t px, int32_t py) const { return Side(px, py) > 0; }
};

struct Part {
    Coords x, y;
    void Add(int32_t px, int32_t py) {
        x.push_back(px);
        y.push_back(py);
    }
    size_t Count() const { return x.size(); }
};

// Splits a closed outline by the line taken as infinite: exactly two
// crossings strictly inside two different edges, both parts over two
// points, their middle points on opposite sides; part 1 on the first side.
bool SplitOutline(Part& part1, Part& part2, const KMOutline& outline, const CutLine& line) {
    const size_t n = std::min(outline.x.size(), outline.y.size());
    Coords cx, cy;
    std::vector<size_t> edges;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        int32_t px = 0, py = 0;
        const int code = KMSegmentCross(px, py, line.ax, line.ay, line.bx, line.by, outline.x[i],
                                        outline.y[i], outline.x[j], outline.y[j]);
        // Only crossings flagged kCrossUInside count, so each edge contributes at most one entry,
        // in edge order.
        if ((code & kCrossUInside) == 0) continue;
        cx.push_back(px);
        cy.push_back(py);
        edges.push_back(i);
    }
    // Any count other than two crossings rejects the cut, for example a line missing the outline
    // or one crossing it four times.
    if (edges.size() != 2 || edges[0] == edges[1]) return false;
    const size_t i0 = edges[0], i1 = edges[1];
    part1 = Part{};
    part2 = Part{};
    part1.Add(cx[0], cy[0]);
    // Part 1 runs from crossing 0 through vertices i0+1..i1 to crossing 1. Part 2 runs from
    // crossing 1 round the wrap back to crossing 0. Example: six vertices with crossings on edges
    // 1 and 4 give c0,v2,v3,v4,c1 and c1,v5,v0,v1,c0.
    for (size_t k = i0 + 1; k <= i1; ++k) part1.Add(outline.x[k], outline.y[k]);
    part1.Add(cx[1], cy[1]);
    part2.Add(cx[1], cy[1]);
    for (size_t k = i1 + 1; k < n; ++k) part2.Add(outline.x[k], outline.y[k]);
    for (size_t k = 0; k <= i0; ++k) part2.Add(outline.x[k], outline.y[k]);
    part2.Add(cx[0], cy[0]);
    if (part1.Count() <= 2 || part2.Count() <= 2) return false;
    // The middle point of each part (index 2 in that example) must lie strictly on opposite sides,
    // so a middle point on the line rejects the cut.
    const size_t m1 = part1.Count() / 2, m2 = part2.Count() / 2;
    const int s1 = line.Side(part1.x[m1], part1.y[m1]);
    const int s2 = line.Side(part2.x[m2], part2.y[m2]);
    if (s1 * s2 >= 0) return false;
    // Swapping puts the first-side part first, which lets CutPiece pair its halves' outer and
    // clean parts by position.
    if (s1 <= 0) std::swap(part1, part2);
    return true;
}

// Appends the crossing points moved e mm across the line, last then first.
void AddAllowance(Part& part, const CutLine& line, double e) {
    // The last and first points are the two crossings. Appending last then first continues the
    // open part from its end back toward its start.
    const size_t last = part.Count() - 1;
    const int32_t ends[2][2] = {{part.x[last], part.y[last]}, {part.x[0], part.y[0]}};
    for (const auto& end : ends) {
        double ox = 0, oy = 0;
        KMath::Displacement(ox, oy, end[0] * 0.001, end[1] * 0.001, line.ax * 0.001,
                            line.ay * 0.001, line.bx * 0.001, line.by * 0.001, 0, e);
        // KMath::Displacement works in millimetres, so the results are converted back to
        // thousandths here.
        part.Add(KIPoint::Trunc(std::trunc(ox * 1000)), KIPoint::Trunc(std::trunc(oy * 1000)));
    }
}

void TakePart(KMOutline& target, const Part& part, const KMOutline& style) {
    target.x = part.x;
    target.y = part.y;
    target.m_lineType = style.m_lineType;
    target.m_cutType = style.m_cutType;
    // Parts of three or more points are closed by repeating the first point.
    if (target.x.size() >= 3) target.AddPoint(target.x[0], target.y[0]);
}

template <class Line>
std::unique_ptr<KMPolyline> Segment(const Line& source, int32_t x1, int32_t y1, int32_t x2,
                                    int32_t y2) {
    auto line = std::make_unique<KMPolyline>();
    line->AddPoint(x1, y1);
    line->AddPoint(x2, y2);
    line->m_lineType = source.m_lineType;
    line->m_cutType = source.m_cutType;
    return line;
}

// Divides the segments of a line between the halves; step 2 walks the
// point pairs of a compound line, 1 the segments of a polyline.
template <class Line, class Add>
void CutSegments(const Line& source, size_t step, const CutLine& line, KMMarkEnding& q1,
                 KMMarkEnding& q2, Add add) {
    const size_t n = std::min(source.x.size(), source.y.size());
    // Step 2 takes points in disjoint pairs (0,1), (2,3), while step 1 takes every consecutive
    // pair. The first endpoint's side picks the owning half. A segment that the line crosses
    // strictly inside is split at the crossing, and its far end goes to the other half.
    for (size_t i = 0; i + 1 < n; i += step) {
        const int32_t x1 = source.x[i], y1 = source.y[i];
        const int32_t x2 = source.x[i + 1], y2 = source.y[i + 1];
        const bool first = line.FirstSide(x1, y1);
        KMMarkEnding& own = first ? q1 : q2;
        KMMarkEnding& other = first ? q2 : q1;
        int32_t px = 0, py = 0;
        const int code =
            KMSegmentCross(px, py, x1, y1, x2, y2, line.ax, line.ay, line.bx, line.by);
        if (code & kCrossTInside) {
            add(own, Segment(source, x1, y1, px, py));
            add(other, Segment(source, px, py, x2, y2));
        } else {
            add(own, Segment(source, x1, y1, x2, y2));
        }
    }
}

void SetGrainLine(KMMarkEnding& piece, double theta) {
    KMOutline& outer = piece.GetOuterOutline();
    outer._InitRect();
    // The grain line is centred on the refreshed box, with a half-length of (width + height) / 8;
    // for example, width 800 and height 400 give h 150. The first end is the centre plus h along
    // (cos θ, −sin θ), and the second end is its mirror.
    const int64_t cx = (int64_t{outer.m_left} + outer.m_right) / 2;
    const int64_t cy = (int64_t{outer.m_top} + outer.m_bottom) / 2;
    const int64_t h =
        ((int64_t{outer.m_right} - outer.m_left) + (int64_t{outer.m_bottom} - outer.m_top)) / 8;
    KMComline& grain = piece.GetSiliuLine();
    grain.x.clear();
    grain.y.clear();
    grain.AddPoint(KIPoint::Trunc(std::trunc(cx + h * std::cos(theta))),
                   KIPoint::Trunc(std::trunc(cy - h * std::sin(theta))));
    grain.AddPoint(KIPoint::Trunc(std::trunc(cx - h * std::cos(theta))),
                   KIPoint::Trunc(std::trunc(cy + h * std::sin(theta))));
}

bool CutPiece(std::unique_ptr<KMMarkEnding>& out1, std::unique_ptr<KMMarkEnding>& out2,
              const KMMarkEnding& p, const CutLine& line, double e) {
    Part o1, o2, c1, c2;
    // Both outlines must split. On any failure the outputs are left as they were.
    if (!SplitOutline(o1, o2, p.GetOuterOutline(), line)) return false;
    if (!SplitOutline(c1, c2, p.GetCleanOutline(), line)) return false;
    AddAllowance(o1, line, e);
    AddAllowance(o2, line, -e);
    auto q1 = std::make_unique<KMMarkEnding>();
    auto q2 = std::make_unique<KMMarkEnding>();
    TakePart(q1->GetOuterOutline(), o1, p.GetOuterOutline());
    TakePart(q2->GetOuterOutline(), o2, p.GetOuterOutline());
    TakePart(q1->GetCleanOutline(), c1, p.GetCleanOutline());
    TakePart(q2->GetCleanOutline(), c2, p.GetCleanOutline());

    // Inner flags, outer flags and flag lines all become flag lines in the halves; the other kinds
    // keep their own list.
    const auto asMark = [](KMMarkEnding& q, std::unique_ptr<KMPolyline> s) {
        q.AddFlagLine(std::move(s));
    };
    for (int i = 0; i < p.GetInnerFlagCount(); ++i)
        CutSegments(*p.GetAtInnerFlag(i), 2, line, *q1, *q2, asMark);
    for (int i = 0; i < p.GetOuterFlagCount(); ++i)
        CutSegments(*p.GetAtOuterFlag(i), 2, line, *q1, *q2, asMark);
    for (int i = 0; i < p.GetFlagLineCount(); ++i)
        CutSegments(*p.GetAtFlagLine(i), 1, line, *q1, *q2, asMark);
    for (int i = 0; i < p.GetFillLineCount(); ++i) {
        CutSegments(*p.GetAtFillLine(i), 1, line, *q1, *q2,
                    [](KMMarkEnding& q, std::unique_ptr<KMPolyline> s) {
                        q.AddFillLine(std::move(s));
                    });
    }
    for (int i = 0; i < p.GetZhikouLineCount(); ++i) {
        CutSegments(*p.GetAtZhikouLine(i), 1, line, *q1, *q2,
                    [](KMMarkEnding& q, std::unique_ptr<KMPolyline> s) {
                        q.AddZhikouLine(std::move(s));
                    });
    }
    for (int i = 0; i < p.GetNetLineCount(); ++i) {
        CutSegments(*p.GetAtNetLine(i), 1, line, *q1, *q2,
                    [](KMMarkEnding& q, std::unique_ptr<KMPolyline> s) {
                        q.AddNetLine(std::move(s));
                    });
    }
    // All texts are copied into the first half only.
    for (int i = 0; i < p.GetTextCount(); ++i) {
        q1->AddText(std::make_unique<KMText>(*p.GetAtText(i)));
    }

    const KMComline& grain = p.GetSiliuLine();
    double theta = 0;
    // The grain angle comes from the first two grain points, or is 0 when there are fewer.
    if (grain.GetPointCount() >= 2) {
        theta = KMath::Angle(grain.x[0] * 0.001, grain.y[0] * 0.001, grain.x[1] * 0.001,
                             grain.y[1] * 0.001);
    }
    for (KMMarkEnding* q : {q1.get(), q2.get()}) {
        SetGrainLine(*q, theta);
        q->SetName(p.GetName());
        q->SetSizeName(p.GetSizeName());
        q->SetDirect(p.GetDirect());
        q->SetPATRevCount(p.GetPATRevCount());
        q->SetFillColor(p.GetFillColor());
        q->SetSpace(p.GetSpace());
    }
    out1 = std::move(q1);
    out2 = std::move(q2);
    return true;
}

}  // namespace

bool CutArrange(std::unique_ptr<KMArrange>& half1, std::unique_ptr<KMArrange>& half2,
                const KMArrange* g, int32_t ax, int32_t ay,
                int32_t bx, int32_t by, double e) {
    half1.reset();
    half2.reset();
    // Outputs are cleared first, so any failure leaves both null. An empty group fails at once,
    // and only the first piece is ever cut.
    if (g->GetCount() == 0) return false;
    const KMMarkEnding& p = *g->GetAt(0);
    std::unique_ptr<KMMarkEnding> q1, q2;
    if (!CutPiece(q1, q2, p, CutLine{ax, ay, bx, by}, e)) return false;
    // A group already marked split passes its identifier on, so repeated cuts of one piece share
    // it; otherwise a new identifier is made.
    const double uuid = g->IsSplit() ? g->GetUUID() : KMArrange::CreateUUID();
    auto g1 = std::make_unique<KMArrange>();
    auto g2 = std::make_unique<KMArrange>();
    for (auto* pair : {&q1, &q2}) {
        KMMarkEnding& q = **pair;
        // Box and area are recomputed for the new outer outlines, and the suit and part numbers
        // are carried over.
        q.GetOuterOutline()._InitRect();
        q.GetOuterOutline()._InitArea();
        q.SetSuitNumber(p.GetSuitNumber());
        q.SetPartNumber(p.GetPartNumber());
    }
    for (KMArrange* half : {g1.get(), g2.get()}) {
        half->SetPATLeft(g->GetPATLeft());
        half->SetPATRev(g->GetPATRev());
        half->SetRotateA(g->GetRotateA());
        half->SetUUID(uuid);
    }
    g1->Add(std::move(q1));
    g2->Add(std::move(q2));
    half1 = std::move(g1);
    half2 = std::move(g2);
    return true;
}
