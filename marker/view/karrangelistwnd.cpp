/*
 * Shows the bed's pieces as a grid of cells under a filter bar. Each draw and each hit test
 * collects the pieces anew through the file, group and size filters and orders them by the sort.
 * Every piece is fitted into the same cell size with one shared scale and labelled with its
 * counts. The bar is rebuilt on each draw; a left click on it sets the filters, any other goes to
 * the base window's pick.
 */
#include "marker/view/karrangelistwnd.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/model/geometry/kangles.h"
#include "marker/model/maker/kmaker.h"
#include "platform/surface/ksurface.h"

namespace {
bool InRange(int index, int count) { return index >= 0 && index < count; }

// Every piece of the same size name after the first one of it, in order.
void GroupBySize(std::vector<KMMarkEnding*>& list) {
    std::vector<std::string> names;
    std::unordered_map<std::string, std::vector<KMMarkEnding*>> bySize;
    for (KMMarkEnding* piece : list) {
        auto& same = bySize[piece->GetSizeName()];
        if (same.empty()) names.push_back(piece->GetSizeName());
        same.push_back(piece);
    }
    // Groups follow first appearance and keep their inner order: sizes M, S, M, L become M, M, S,
    // L.
    list.clear();
    for (const std::string& name : names) {
        const auto& same = bySize[name];
        list.insert(list.end(), same.begin(), same.end());
    }
}

// The piece's outline box in millimetres and the map of its points into a
// cell.
struct CellMap {
    double left, top, right, bottom;  // mm
    const ViewPort& cell;

    CellMap(const KMOutline& outline, const ViewPort& c)
        : left(outline.m_left * 0.001),
          top(outline.m_top * 0.001),
          right(outline.m_right * 0.001),
          bottom(outline.m_bottom * 0.001),
          cell(c) {}
    double X(double x) const {
        // Centres the scaled box in the cell: with a cell at 10 that is 100 wide, scale 2 and a
        // box from 0 to 40 mm, x = 0 maps to 20 and x = 40 to 100.
        return cell.left + cell.width / 2 - cell.scale * (right - left) / 2 + cell.scale * (x - left);
    }
    double Y(double y) const {
        return cell.top + cell.height / 2 - cell.scale * (bottom - top) / 2 + cell.scale * (y - top);
    }
    double InverseX(double px) const {
        return left + (px - cell.left - cell.width / 2 + cell.scale * (right - left) / 2) / cell.scale;
    }
    double InverseY(double py) const {
        return top + (py - cell.top - cell.height / 2 + cell.scale * (bottom - top) / 2) / cell.scale;
    }
};
}  // namespace

// A null bed yields an empty list. Every pattern of a passing group is taken; the size filter is a
// piece's position within its pattern.
void CollectArrangePieces(const KMBed* bed, std::vector<KMMarkEnding*>& list, KMA_SORT sort,
                          int file, int group, int size) {
    list.clear();
    if (!bed) return;
    const auto& files = bed->GetFile();
    const int fileCount = static_cast<int>(files.size());
    for (int i = 0; i < fileCount; ++i) {
        if (InRange(file, fileCount) && file != i) continue;
        const KMFile& f = *files[i];
        const int groupCount = f.GetCount();
        for (int g = 0; g < groupCount; ++g) {
            // Indexes are checked against each file's own group count, so a file with fewer groups
            // than the filter contributes all of them; patterns with fewer pieces than the size
            // filter likewise give all theirs.
            if (InRange(group, groupCount) && group != g) continue;
            const KMPatternGroup& pg = *f.GetAt(g);
            for (int k = 0; k < pg.GetCount(); ++k) {
                const KMPattern& pattern = *pg.GetAt(k);
                const int pieces = pattern.GetCount();
                for (int l = 0; l < pieces; ++l) {
                    if (InRange(size, pieces) && size != l) continue;
                    list.push_back(pattern.GetAt(l));
                }
            }
        }
    }
    if (sort == kSortArea) {
        // An exchange sort: equal areas are never swapped with each other.
        for (size_t i = 0; i < list.size(); ++i) {
            for (size_t q = i + 1; q < list.size(); ++q) {
                if (list[i]->GetOuterOutline().m_area < list[q]->GetOuterOutline().m_area) {
                    std::swap(list[i], list[q]);
                }
            }
        }
    } else if (sort == kSortSize) {
        GroupBySize(list);
    }
}

// One scale for every cell, the smaller of cell width over the widest piece and cell height over
// the tallest, in millimetres: a 100 by 80 cell with pieces up to 200 by 100 mm gives 0.5.
double GetArrangeScale(const std::vector<KMMarkEnding*>& list) {
    if (list.empty()) return 1.0;
    double widest = 0, tallest = 0;
    for (const KMMarkEnding* piece : list) {
        const KMOutline& o = piece->GetOuterOutline();
        widest = std::max(widest, (double(o.m_right) - o.m_left) * 0.001);
        tallest = std::max(tallest, (double(o.m_bottom) - o.m_top) * 0.001);
    }
    const double across = widest == 0 ? 1.0 : KArrangeListWnd::kCellWidth / widest;
    const double down = tallest == 0 ? 1.0 : KArrangeListWnd::kCellHeight / tallest;
    return std::min(across, down);
}

KArrangeListWnd::KArrangeListWnd(KMaker& maker)
    : KArrangeBaseWnd(maker),
      m_bar(std::make_unique<KArrangeFilterBar>()),
      m_measure(std::make_unique<KSurface>(1, 1)) {
    // The 1 by 1 surface carries the window font so label heights can be measured outside a draw;
    // the vertical range is then set from the pieces collected now.
    m_measure->SelectObject(WindowFont());
    InitScroll();
}

KArrangeListWnd::~KArrangeListWnd() = default;

KFont KArrangeListWnd::WindowFont() const { return KFont{kFontName, -12, KFont::kNormal}; }

void KArrangeListWnd::SetFilters(int file, int group, int size) {
    m_fileFilter = file;
    m_groupFilter = group;
    m_sizeFilter = size;
    Invalidate();
}

std::vector<KMMarkEnding*> KArrangeListWnd::Collect() const {
    std::vector<KMMarkEnding*> list;
    if (Layer()) CollectArrangePieces(SelBed(), list, GetSort(), m_fileFilter, m_groupFilter, m_sizeFilter);
    return list;
}

void KArrangeListWnd::GetColRow(int count, int& cols, int& rows) const {
    // With margin 10, gap 20, cell 100 and a 500-pixel client, (10 + 500 - 10) / 120 = 4 columns;
    // at least one, and rows round up, so 9 pieces take 3 rows.
    cols = std::max(1, (kGapX / 2 + GetClientSize().cx - kMarginX) / (kGapX + kCellWidth));
    rows = std::max(1, (count + cols - 1) / cols);
}

// How far the grid reaches past the client each way, each row counted with a 12-pixel label;
// results under an eighth of a cell become 0.
void KArrangeListWnd::GetDocumentSize(int count, int& width, int& height) const {
    const KDeviceSize client = GetClientSize();
    int cols = (kGapX / 2 + client.cx - kMarginX) / (kGapX + kCellWidth);
    int rows = 0;
    if (cols <= 0) {
        cols = 1;
    } else {
        rows = (count + cols - 1) / cols;
    }
    width = (kGapX + kCellWidth) * cols + 2 * kMarginX - kGapX - client.cx;
    height = std::max(rows, 1) * (kGapY + kCellHeight + 12) + kCellHeight / 2 + 2 * kMarginY -
             client.cy;
    if (width < kCellWidth / 8) width = 0;
    if (height < kCellHeight / 8) height = 0;
}

void KArrangeListWnd::InitScroll() {
    int width = 0, height = 0;
    GetDocumentSize(static_cast<int>(Collect().size()), width, height);
    m_vScroll = {0, height, 0};
    // The horizontal range is a fixed 0 to 2000 and moves only the filter bar.
    m_hScroll = {0, 2000, 0};
}

bool KArrangeListWnd::GetScrollInfo(bool vertical, int& low, int& high, int& position) const {
    const ScrollBar& bar = vertical ? m_vScroll : m_hScroll;
    low = bar.low;
    high = bar.high;
    position = bar.position;
    return true;
}

void KArrangeListWnd::OnScroll(bool vertical, int code, int track) {
    ScrollBar& bar = vertical ? m_vScroll : m_hScroll;
    // Steps in pixels; top and bottom move by a small step rather than to an end.
    const int line = vertical ? 64 : 128;
    const int page = vertical ? 128 : 256;
    const int end = vertical ? 32 : 64;
    int position = bar.position;
    switch (code) {
    case kLineUp:
        position -= line;
        break;
    case kLineDown:
        position += line;
        break;
    case kPageUp:
        position -= page;
        break;
    case kPageDown:
        position += page;
        break;
    case kTop:
        position -= end;
        break;
    case kBottom:
        position += end;
        break;
    case kThumbTrack:
        position = track;
        break;
    default:
        return;
    }
    // Clamped to the range, an inverted range collapsing to its low end: at 100, a vertical page
    // down with a high of 200 ends at 200.
    bar.position = std::clamp(position, bar.low, std::max(bar.low, bar.high));
    Invalidate();
}

ViewPort KArrangeListWnd::GetCell(int index, int cols, int labelHeight) const {
    ViewPort cell;
    const int row = index / cols;
    const int col = index % cols;
    cell.left = kMarginX + col * (kCellWidth + kGapX);
    // Cells move with the vertical position only; each row is a cell, its label and the vertical
    // gap tall.
    cell.top = kMarginY - m_vScroll.position + row * (kCellHeight + labelHeight + kGapY);
    cell.width = kCellWidth;
    cell.height = kCellHeight;
    cell.widthEx = kCellWidth + kCellWidth / 8;
    cell.heightEx = kCellHeight + kCellHeight / 8;
    cell.scale = m_scale;
    return cell;
}

std::string KArrangeListWnd::FirstLabel(const KMMarkEnding& piece) const {
    int n1 = 0, n2 = 0;
    if (const KMBed* bed = SelBed()) bed->ComputerAPATPieceCount(&piece, &n1, &n2);
    std::string label = piece.GetName();
    if (!label.empty()) label += ": ";
    return label + std::to_string(n1) + "|" + std::to_string(n2);
}

std::string KArrangeListWnd::SecondLabel(const KMMarkEnding& piece) const {
    int n1 = 0, n2 = 0;
    if (const KMBed* bed = SelBed()) bed->ComputerAPATPieceCount(&piece, &n1, &n2);
    // Left and right copies times the suits, less what is placed: 1 and 1 over 3 suits with 2 and
    // 1 placed leaves 3; the result can go below 0.
    const int wanted = (piece.GetLDouble() + piece.GetRDouble()) * piece.GetPATCount();
    return piece.GetSizeName() + "  " + std::to_string(wanted - n1 - n2);
}

int KArrangeListWnd::GetLabelHeight(const std::vector<KMMarkEnding*>& list) const {
    // Measured once on the first piece's label and used for every row.
    return list.empty() ? 0 : m_measure->GetTextExtent(FirstLabel(*list.front())).cy;
}

void KArrangeListWnd::Draw(KSurface& dc, const ViewPort& cell, const KMMarkEnding& piece) const {
    KMOutline outline = piece.GetOuterOutline();
    const KMLayer* layer = Layer();
    if (layer && layer->GetTRANS180()) {
        outline.Rotate(static_cast<int32_t>((int64_t{outline.m_left} + outline.m_right) / 2),
                       static_cast<int32_t>((int64_t{outline.m_top} + outline.m_bottom) / 2), kPi);
    }
    // The map uses the unturned box; a half turn about the box centre leaves that box in place, so
    // a turned piece stays centred.
    const CellMap map(piece.GetOuterOutline(), cell);
    std::vector<KDevicePoint> points;
    points.reserve(outline.x.size());
    for (size_t i = 0; i < outline.x.size(); ++i) {
        points.push_back({KIPoint::Trunc(std::round(map.X(outline.x[i] * 0.001))),
                          KIPoint::Trunc(std::round(map.Y(outline.y[i] * 0.001)))});
    }
    if (points.empty()) return;
    const KMBed* bed = SelBed();
    // A piece the bed takes no more of, or any piece without a bed, is filled with kDoneFill.
    const bool canPlace = bed && bed->CanMarked(&piece);
    const KColorRef fill = canPlace ? static_cast<KColorRef>(piece.GetFillColor()) : kDoneFill;
    dc.FillPolygon(points, KSurface::kWinding, KBrush{KBrush::kSolid, fill});
    const KPen pen = dc.SelectObject(KPen{KPen::kSolid, 1, kColorBlack});
    dc.MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) dc.LineTo(points[i].x, points[i].y);
    dc.LineTo(points[0].x, points[0].y);
    dc.SelectObject(pen);
}

void KArrangeListWnd::OnDraw(KSurface& dc) {
    dc.SelectObject(WindowFont());
    dc.SetBkMode(KSurface::kTransparent);
    const std::vector<KMMarkEnding*> list = Collect();
    const KMBed* bed = SelBed();
    int cols = 1, rows = 1;
    GetColRow(static_cast<int>(list.size()), cols, rows);
    m_scale = GetArrangeScale(list);
    const int labelHeight = GetLabelHeight(list);
    const KDeviceSize client = GetClientSize();
    for (size_t i = 0; i < list.size(); ++i) {
        const KMMarkEnding& piece = *list[i];
        const int suits = piece.GetPATCount();
        int n1 = 0, n2 = 0;
        if (bed) bed->ComputerAPATPieceCount(&piece, &n1, &n2);
        const ViewPort cell = GetCell(static_cast<int>(i), cols, labelHeight);
        const int left = static_cast<int>(cell.left);
        const int top = static_cast<int>(cell.top);
        // Cells wholly off the left or top, or starting past the right edge or past the bottom
        // edge widened by the scroll position, are skipped.
        if (left + kCellWidth < 0 || top + kCellHeight < 0 || left > client.cx ||
            top > client.cy + m_vScroll.position) {
            continue;
        }
        Draw(dc, cell, piece);
        const std::string first = FirstLabel(piece);
        const KDeviceSize firstSize = dc.GetTextExtent(first);
        // Red when either side has more placed than its copies times the suits: 1 left copy over 2
        // suits with 3 placed on the left is over.
        const bool overPlaced = piece.GetLDouble() * suits < n1 || piece.GetRDouble() * suits < n2;
        dc.SetTextColor(overPlaced ? kOverPlacedText : kColorBlack);
        // The first label sits centred under the cell, half a text height below it; the second is
        // centred across and down the cell, over the piece.
        dc.TextOut(left - (firstSize.cx - kCellWidth) / 2, top + kCellHeight + firstSize.cy / 2, first);
        // The second label keeps the colour of the first.
        const std::string second = SecondLabel(piece);
        const KDeviceSize secondSize = dc.GetTextExtent(second);
        dc.TextOut(left - (secondSize.cx - kCellWidth) / 2, top + kCellHeight / 2 - secondSize.cy / 2,
                   second);
    }
    BuildFilterBar(dc);
    m_bar->Draw(dc);
}

void KArrangeListWnd::BuildFilterBar(const KSurface& dc) {
    m_bar->RemoveAll();
    const KMBed* bed = SelBed();
    // No layer, bed or file leaves the bar empty, so every left click falls through to the pick.
    if (!Layer() || !bed || bed->GetFile().empty()) return;
    const auto& files = bed->GetFile();
    const int fileCount = static_cast<int>(files.size());
    // An out-of-range file filter shows the first file's groups and sizes, though every file's
    // pieces are collected.
    const KMFile* current = files[InRange(m_fileFilter, fileCount) ? m_fileFilter : 0].get();
    const KMPatternGroup* group =
        InRange(m_groupFilter, current->GetCount()) ? current->GetAt(m_groupFilter) : nullptr;
    const std::string size =
        InRange(m_sizeFilter, current->GetSizeCount()) ? current->GetAtSizeName(m_sizeFilter) : "";

    // The rows shift left with the horizontal scroll and follow each other with kBarGap between
    // them.
    KArrangeButtonRow* fileRow = m_bar->AddRow(-m_hScroll.position, 0);
    for (const auto& file : files) fileRow->Add(file->GetName(), file.get() == current);
    fileRow->Measure(dc);

    const KDeviceRect r1 = fileRow->GetRect();
    KArrangeButtonRow* groupRow = m_bar->AddRow(r1.right + kBarGap, r1.top);
    // Group and size rows start with an all button, so a button's index is its filter index plus
    // one.
    groupRow->Add(kAllText, group == nullptr);
    for (int g = 0; g < current->GetCount(); ++g) {
        groupRow->Add(current->GetAt(g)->GetName(), current->GetAt(g) == group);
    }
    groupRow->Measure(dc);

    const KDeviceRect r2 = groupRow->GetRect();
    KArrangeButtonRow* sizeRow = m_bar->AddRow(r2.right + kBarGap, r2.top);
    sizeRow->Add(kAllText, size.empty());
    for (int k = 0; k < current->GetSizeCount(); ++k) {
        const std::string name = current->GetAtSizeName(k);
        sizeRow->Add(name, name == size);
    }
    sizeRow->Measure(dc);
}

void KArrangeListWnd::OnLButtonDown(KDevicePoint point) {
    for (const auto& row : m_bar->m_rows) {
        const int hit = row->HitButton(point);
        if (hit < 0) continue;
        row->Select(hit);
        // Reads each row's selection, -1 for a missing row; the file row maps straight, the other
        // two lose one for their all button, which therefore means no filter.
        const auto selected = [&](size_t r) {
            return r < m_bar->m_rows.size() ? m_bar->m_rows[r]->GetSelected() : -1;
        };
        m_fileFilter = selected(0);
        m_groupFilter = selected(1) - 1;
        m_sizeFilter = selected(2) - 1;
        Invalidate();
        return;
    }
    KArrangeBaseWnd::OnLButtonDown(point);
}

void KArrangeListWnd::OnRButtonDown(KDevicePoint) { CancelDrag(); }

KMMarkEnding* KArrangeListWnd::HitTest(KDevicePoint point, int32_t& px, int32_t& py) {
    const std::vector<KMMarkEnding*> list = Collect();
    int cols = 1, rows = 1;
    GetColRow(static_cast<int>(list.size()), cols, rows);
    const int labelHeight = GetLabelHeight(list);
    // Recomputed rather than read from the last draw, so hits work before the first draw and after
    // the pieces change.
    const double scale = GetArrangeScale(list);
    for (size_t i = 0; i < list.size(); ++i) {
        ViewPort cell = GetCell(static_cast<int>(i), cols, labelHeight);
        cell.scale = scale;
        const int left = static_cast<int>(cell.left);
        const int top = static_cast<int>(cell.top);
        // Only the cell square counts, its right and bottom edges excluded; a point beside the
        // piece inside the cell still picks it, a label never does.
        if (point.x < left || point.x >= left + kCellWidth || point.y < top ||
            point.y >= top + kCellHeight) {
            continue;
        }
        const CellMap map(list[i]->GetOuterOutline(), cell);
        // The grab point in thousandths: in a cell at 10, 100 wide, scale 2, box from 0 to 40 mm,
        // pixel 60 gives (60 - 10 - 50 + 40) / 2 = 20 mm, so 20000.
        px = KIPoint::Trunc(std::trunc(map.InverseX(point.x) * 1000));
        py = KIPoint::Trunc(std::trunc(map.InverseY(point.y) * 1000));
        return list[i];
    }
    return nullptr;
}
