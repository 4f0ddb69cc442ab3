/*
 * Builds the chart of pieces to place and draws it. InitData walks each pattern group of every
 * file on the selected bed and keeps pieces with a nonzero PAT count. KArrangeData lays them out
 * with AutoMark, and GetScale then fits the placed outlines to the view. OnDraw rebuilds that
 * layout on every paint, so it follows the bed, and draws only pieces still placeable or
 * over-placed. HitTest reuses the screen boxes from ToScreen and maps a hit back into the piece's
 * unturned layout coordinates.
 */
#include "marker/view/karrangewnd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/model/geometry/kangles.h"
#include "marker/model/maker/kmaker.h"
#include "platform/surface/ksurface.h"

namespace {
// Pieces k of every pattern of the group, size by size.
template <class Visit>
void VisitBySize(const KMPatternGroup& group, Visit visit) {
    // The size count comes from the first pattern. With pattern A of three pieces and B of two,
    // the order is A0, B0, A1, B1, A2; a pattern with more pieces than the first has its extra
    // ones skipped.
    if (group.GetCount() == 0) return;
    const int sizes = group.GetAt(0)->GetCount();
    for (int k = 0; k < sizes; ++k) {
        for (int p = 0; p < group.GetCount(); ++p) {
            KMPattern* pattern = group.GetAt(p);
            if (k < pattern->GetCount()) visit(pattern, pattern->GetAt(k));
        }
    }
}

// Each pattern's pieces in full before the next pattern's; used when no sort is chosen.
template <class Visit>
void VisitInOrder(const KMPatternGroup& group, Visit visit) {
    for (int p = 0; p < group.GetCount(); ++p) {
        KMPattern* pattern = group.GetAt(p);
        for (int k = 0; k < pattern->GetCount(); ++k) visit(pattern, pattern->GetAt(k));
    }
}
}  // namespace

KArrangeWnd::KArrangeWnd(KMaker& maker) : KArrangeBaseWnd(maker) {}

KArrangeWnd::~KArrangeWnd() = default;

KDeviceRect KArrangeWnd::GetViewRect() const {
    const KDeviceSize client = GetClientSize();
    return {kMargin, kMargin, client.cx - kMargin, client.cy - kMargin};
}

void KArrangeWnd::InitData() {
    // The old layout goes first, so every early return below leaves none and OnDraw and HitTest
    // stop; pieces without a PAT count never enter it.
    m_data.reset();
    const KMLayer* layer = Layer();
    const KMBed* bed = SelBed();
    if (!layer || !bed) return;
    auto data = std::make_unique<KArrangeData>();
    for (const auto& file : bed->GetFile()) {
        for (int g = 0; g < file->GetCount(); ++g) {
            KMPatternGroup* group = file->GetAt(g);
            const auto add = [&](KMPattern* pattern, KMMarkEnding* piece) {
                if (piece->GetPATCount() == 0) return;
                auto item = std::make_unique<A_KArrangeData>();
                item->m_group = group;
                item->m_pattern = pattern;
                item->m_piece = piece;
                item->m_outline = piece->GetCoarseOutline();
                item->Zero();
                data->Add(std::move(item));
            };
            if (GetSort() == kSortNone) {
                VisitInOrder(*group, add);
            } else {
                VisitBySize(*group, add);
            }
        }
    }
    if (data->IsEmpty()) return;
    data->AutoMark(GetSort());
    // m_data is set before GetScale, which reads the placed outlines from it and returns 1.0 while
    // it is null; an empty build keeps the previous scale.
    m_data = std::move(data);
    m_scale = GetScale();
}

double KArrangeWnd::GetScale() const {
    const KDeviceRect view = GetViewRect();
    const int width = view.right - view.left;
    const int height = view.bottom - view.top;
    if (!m_data || width <= 0 || height <= 0) return 1.0;
    // The sentinels start the bounding box of every placed point. A bound still at its sentinel,
    // with no point past it, falls back to the first point; with no points at all every bound is
    // 0, so the scale is 0, which OnDraw and HitTest take as no layout.
    constexpr int32_t kLow = 9999, kHigh = -9999;
    int32_t minX = kLow, minY = kLow, maxX = kHigh, maxY = kHigh;
    bool haveFirst = false;
    int32_t firstX = 0, firstY = 0;
    for (const auto& item : m_data->GetItems()) {
        const KIPolygon placed = item->GetPlacedOutline();
        for (size_t i = 0; i < placed.x.size(); ++i) {
            if (!haveFirst) {
                haveFirst = true;
                firstX = placed.x[i];
                firstY = placed.y[i];
            }
            minX = std::min(minX, placed.x[i]);
            minY = std::min(minY, placed.y[i]);
            maxX = std::max(maxX, placed.x[i]);
            maxY = std::max(maxY, placed.y[i]);
        }
    }
    if (minX == kLow) minX = firstX;
    if (minY == kLow) minY = firstY;
    if (maxX == kHigh) maxX = firstX;
    if (maxY == kHigh) maxY = firstY;
    // Units per pixel on the tighter axis, so both fit: an extent of 200000 by 50000 in a 400 by
    // 200 view gives max(500, 250) = 500.
    return std::max((double(maxX) - minX) / width, (double(maxY) - minY) / height);
}

namespace {
struct ScreenOutline {
    std::vector<KDevicePoint> points;
    KDeviceRect box;
};

// Divides by the scale in units per pixel, rounds and shifts by the view's top left: x = 10000 at
// scale 500 with view.left 8 lands on pixel 28. An empty outline leaves the box at its default.
ScreenOutline ToScreen(const KIPolygon& outline, double scale, const KDeviceRect& view) {
    ScreenOutline shown;
    shown.points.reserve(outline.x.size());
    for (size_t i = 0; i < outline.x.size(); ++i) {
        const KDevicePoint p{KIPoint::Trunc(std::round(outline.x[i] / scale) + view.left),
                             KIPoint::Trunc(std::round(outline.y[i] / scale) + view.top)};
        if (i == 0) {
            shown.box = {p.x, p.y, p.x, p.y};
        } else {
            shown.box.left = std::min(shown.box.left, p.x);
            shown.box.top = std::min(shown.box.top, p.y);
            shown.box.right = std::max(shown.box.right, p.x);
            shown.box.bottom = std::max(shown.box.bottom, p.y);
        }
        shown.points.push_back(p);
    }
    return shown;
}
}  // namespace

void KArrangeWnd::OnDraw(KSurface& dc) {
    const KDeviceRect view = GetViewRect();
    // Views of 5 pixels or less draw nothing; otherwise the layout is rebuilt on each paint, so it
    // reflects the bed's current counts.
    if (view.right - view.left <= 5 || view.bottom - view.top <= 5) return;
    InitData();
    const KMLayer* layer = Layer();
    const KMBed* bed = SelBed();
    if (!m_data || m_scale == 0 || !layer || !bed) return;
    dc.SelectObject(KFont{"", -12, KFont::kNormal});
    dc.SetBkMode(KSurface::kTransparent);
    for (const auto& item : m_data->GetItems()) {
        const KMMarkEnding* piece = item->m_piece;
        const int suits = piece->GetPATCount();
        int n1 = 0, n2 = 0;
        bed->ComputerAPATPieceCount(piece, &n1, &n2);
        // Over-placed means the counts the bed reports for the piece exceed its left or right
        // count times its PAT count; a piece neither over-placed nor placeable is skipped.
        const bool overPlaced = piece->GetLDouble() * suits < n1 || piece->GetRDouble() * suits < n2;
        const bool canPlace = bed->CanMarked(piece);
        if (!overPlaced && !canPlace) continue;
        KIPolygon outline = item->m_outline;
        int32_t cx = 0, cy = 0;
        item->GetCenter(cx, cy);
        // The layer's 180-degree flag adds a half turn to the item's own rotation about its
        // centre, before the offset moves it.
        const double turn = item->m_rotation + (layer->GetTRANS180() ? kPi : 0.0);
        if (turn != 0) outline.Rotate(cx, cy, turn);
        outline.Move(item->m_offset.x, item->m_offset.y);
        const ScreenOutline shown = ToScreen(outline, m_scale, view);
        if (shown.points.empty()) continue;
        // Placeable pieces fill in their own colour, the rest in kDoneFill; the size names of
        // over-placed pieces use kOverPlacedText.
        const KColorRef fill = canPlace ? static_cast<KColorRef>(piece->GetFillColor()) : kDoneFill;
        dc.FillPolygon(shown.points, KSurface::kWinding, KBrush{KBrush::kSolid, fill});
        // The outline is drawn over the fill and closed back to its first point.
        dc.MoveTo(shown.points[0].x, shown.points[0].y);
        for (size_t i = 1; i < shown.points.size(); ++i) dc.LineTo(shown.points[i].x, shown.points[i].y);
        dc.LineTo(shown.points[0].x, shown.points[0].y);
        const std::string& size = piece->GetSizeName();
        const KDeviceSize extent = dc.GetTextExtent(size);
        dc.SetTextColor(overPlaced ? kOverPlacedText : kColorBlack);
        // The size name is centred on the outline's screen box.
        dc.TextOut((shown.box.left + shown.box.right) / 2 - extent.cx / 2,
                   (shown.box.top + shown.box.bottom) / 2 - extent.cy / 2, size);
    }
}

KMMarkEnding* KArrangeWnd::HitTest(KDevicePoint point, int32_t& px, int32_t& py) {
    if (!m_data || m_scale == 0) return nullptr;
    const KDeviceRect view = GetViewRect();
    // Items are tried in layout order, and the first whose screen box strictly holds the point
    // wins; a point on a box edge misses.
    for (const auto& item : m_data->GetItems()) {
        const KDeviceRect box = ToScreen(item->GetPlacedOutline(), m_scale, view).box;
        if (point.x <= box.left || point.x >= box.right || point.y <= box.top ||
            point.y >= box.bottom) {
            continue;
        }
        // This inverts ToScreen without the rounding: back to layout units, less the item's
        // offset, then a turned item is turned back about its centre. px and py are written only
        // on a hit.
        int32_t x = KIPoint::Trunc((point.x - view.left) * m_scale - item->m_offset.x);
        int32_t y = KIPoint::Trunc((point.y - view.top) * m_scale - item->m_offset.y);
        if (item->m_rotation != 0) {
            int32_t cx = 0, cy = 0;
            item->GetCenter(cx, cy);
            KIPoint turned(x, y);
            turned.Rotate(cx, cy, -item->m_rotation);
            x = turned.x;
            y = turned.y;
        }
        px = x;
        py = y;
        return item->m_piece;
    }
    return nullptr;
}
