/*
 * Keeps a plot job's polylines, scale and offsets, and turns them into plotter pages and spool
 * files. Page counts and cutting read the page size and resolutions of the current profile.
 * CutPages scales the drawing and clips it into strips along x. When it is taller than one page
 * width, it also cuts cells along y and lays the rows one after another along x. Spool picks the
 * output form from the profile, and the writers it reaches move the job to the origin before
 * cutting.
 */
#include "plotserver/output/plotjob.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/kprompt.h"
#include "plotserver/output/hpglwriters.h"
#include "plotserver/output/plotgeometry.h"
#include "plotserver/output/spoolfile.h"
#include "plotserver/output/vectorfont.h"
#include "plotserver/settings/poltobject.h"
#include "plotserver/settings/poltobjectarray.h"
#include "plotserver/settings/programfolder.h"

namespace {

// Counts beyond this are treated as no page: they come only from absurd
// scales or offsets and would exhaust memory.
constexpr double kMaxPages = 100000;

// v rounded up: the integer part, plus one when v has a fraction.
int32_t RoundUpCount(double v) {
    // NaN, infinities and magnitudes beyond kMaxPages count as no page. Examples: 2.3 gives 3, 2.0
    // gives 2, and -1.5 truncates to -1 and, having a fraction, gives 0.
    if (!std::isfinite(v) || v > kMaxPages || v < -kMaxPages) return 0;
    const double whole = std::trunc(v);
    const auto n = static_cast<int32_t>(whole);
    return whole != v ? n + 1 : n;
}

void RemoveRepeatedPoints(GPolyline& polyline) {
    // Walking backwards keeps the indices still to visit valid after an erase; a run of equal
    // points shrinks to its first.
    for (size_t i = polyline.X.size(); i-- > 1;) {
        if (polyline.X[i] == polyline.X[i - 1] && polyline.Y[i] == polyline.Y[i - 1]) {
            polyline.X.erase(polyline.X.begin() + static_cast<std::ptrdiff_t>(i));
            polyline.Y.erase(polyline.Y.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void NormaliseDirection(GPolyline& polyline) {
    const size_t n = polyline.X.size();
    if (n < 2) return;
    // A closed ring (first point equals last) is turned to start at its leftmost point; the strict
    // < keeps the first of equally leftmost points.
    if (polyline.X[0] == polyline.X[n - 1] && polyline.Y[0] == polyline.Y[n - 1]) {
        size_t k = 0;
        for (size_t i = 1; i < n; ++i) {
            if (polyline.X[i] < polyline.X[k]) k = i;
        }
        // The new order is k..n-1 then 0..k, so point n-1 and point 0 meet as a repeated pair and
        // point k closes the ring, one point longer. AddPolyline's later RemoveRepeatedPoints
        // drops the repeat.
        std::vector<double> x(polyline.X.begin() + static_cast<std::ptrdiff_t>(k), polyline.X.end());
        std::vector<double> y(polyline.Y.begin() + static_cast<std::ptrdiff_t>(k), polyline.Y.end());
        x.insert(x.end(), polyline.X.begin(), polyline.X.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        y.insert(y.end(), polyline.Y.begin(), polyline.Y.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        polyline.X.swap(x);
        polyline.Y.swap(y);
    } else if (polyline.X[0] > polyline.X[1]) {
        std::reverse(polyline.X.begin(), polyline.X.end());
        std::reverse(polyline.Y.begin(), polyline.Y.end());
    }
}

// Page index and clipping along one axis: x uses the pages' x ranges, y their
// y ranges.
struct Axis {
    bool alongX;
    double Low(const PlotPage& page) const { return alongX ? page.xmin : page.ymin; }
    double High(const PlotPage& page) const { return alongX ? page.xmax : page.ymax; }
};

// The first page also takes values below its range, and the last page values above its range.
// Middle pages are half-open, so a border value goes to the higher page, except at page 0's top.
// -1 comes from NaN, from a value above a single page, or from one between ranges.
int PageIndex(const PlotPages& pages, double value, Axis axis) {
    const int n = static_cast<int>(pages.size());
    for (int i = 0; i < n; ++i) {
        const PlotPage& page = pages[static_cast<size_t>(i)];
        if (i == 0) {
            if (value <= axis.High(page)) return 0;
        } else if (i == n - 1) {
            if (value >= axis.Low(page)) return i;
        } else if (value >= axis.Low(page) && value < axis.High(page)) {
            return i;
        }
    }
    return -1;
}

// The piece is copied into the page, so the caller can keep reusing it; an index of -1 or fewer
// than two distinct points drops it.
void AddPiece(PlotPages& pages, int index, GPolyline& piece) {
    RemoveRepeatedPoints(piece);
    if (index >= 0 && piece.GetCount() >= 2) pages[static_cast<size_t>(index)].polylines.push_back(piece);
}

void ClipPages(PlotPages& pages, const GPolyline& polyline, Axis axis) {
    const size_t n = polyline.X.size();
    if (n == 0 || pages.empty()) return;
    std::vector<int> index(n);
    for (size_t i = 0; i < n; ++i) {
        index[i] = PageIndex(pages, axis.alongX ? polyline.X[i] : polyline.Y[i], axis);
    }
    GPolyline piece;
    piece.SetName(polyline.GetName());
    piece.AddPoint(polyline.X[0], polyline.Y[0]);
    auto restart = [&](double x, double y) {
        piece.Clear();
        piece.AddPoint(x, y);
    };
    for (size_t i = 1; i < n; ++i) {
        const int from = index[i - 1];
        const int to = index[i];
        if (from != to) {
            const double x1 = polyline.X[i - 1], y1 = polyline.Y[i - 1];
            const double x2 = polyline.X[i], y2 = polyline.Y[i];
            // When either end lies outside every page, the piece so far goes to the start's page,
            // and a new piece begins at the current point, so the segment across the gap is not
            // drawn.
            if (from < 0 || to < 0) {
                // A point outside every page ends the piece there.
                AddPiece(pages, from, piece);
                piece.Clear();
            } else {
                const int step = to > from ? 1 : -1;
                // A segment spanning several pages is split at every border it passes: the high
                // edge going right, the low edge going left. Example: with pages over x 0–100,
                // 100–200 and 200–300, a segment from (50, 0) to (250, 20) splits at (100, 5) and
                // (200, 15).
                for (int b = from; b != to; b += step) {
                    const PlotPage& page = pages[static_cast<size_t>(b)];
                    const double border = step > 0 ? axis.High(page) : axis.Low(page);
                    // The border's axis keeps the border value and the other coordinate is
                    // computed. from ≠ to means the two ends' values differ, so the helpers never
                    // meet their parallel case here.
                    double cx = border;
                    double cy = border;
                    if (axis.alongX) {
                        PlotGeometry::LineYAtX(cy, x1, y1, x2, y2, border);
                    } else {
                        PlotGeometry::LineXAtY(cx, x1, y1, x2, y2, border);
                    }
                    piece.AddPoint(cx, cy);
                    AddPiece(pages, b, piece);
                    restart(cx, cy);
                }
            }
        }
        piece.AddPoint(polyline.X[i], polyline.Y[i]);
    }
    AddPiece(pages, index[n - 1], piece);
}

// Decimal integer as the range text holds it: blanks skipped, an optional
// sign, digits up to the first other character; none read as 0. Saturates.
int ReadInteger(std::string_view text) {
    // Example: " 12abc" gives 12, "-" gives 0, and any longer digit run saturates at 1000000.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), 1000000L);
    }
    return static_cast<int>(negative ? -value : value);
}

void MarkRange(PlotJob::RangeFlags& flags, int first, int last) {
    // The range is clamped to 1..kRangeFlags - 1; a first above last marks nothing.
    for (int n = std::max(first, 1); n <= std::min(last, PlotJob::kRangeFlags - 1); ++n) {
        flags.set(static_cast<size_t>(n));
    }
}

}  // namespace

PlotJob::~PlotJob() = default;

const PoltObject* PlotJob::UsableProfile() const {
    // There is no usable profile when the array is missing, when it has no current profile, or
    // when the page size or a resolution is non-positive (NaN resolutions included).
    const PoltObject* profile = m_poltArray ? m_poltArray->GetCurrentProfile() : nullptr;
    if (!profile || profile->PageLength <= 0 || profile->PageWidth <= 0 ||
        !(profile->ResolutionX > 0) || !(profile->ResolutionY > 0)) {
        return nullptr;
    }
    return profile;
}

void PlotJob::AddPolyline(std::unique_ptr<GPolyline> polyline) {
    if (!polyline) return;
    // Normalising comes first because turning a closed ring repeats a point, which the dedup then
    // removes; polylines left with fewer than two points are dropped.
    NormaliseDirection(*polyline);
    RemoveRepeatedPoints(*polyline);
    if (polyline->GetCount() >= 2) m_polylines.push_back(std::move(polyline));
}

void PlotJob::GetRect(double& xmin, double& ymin, double& xmax, double& ymax) const {
    xmin = ymin = xmax = ymax = 0;
    bool first = true;
    for (const auto& polyline : m_polylines) {
        for (size_t i = 0; i < polyline->X.size(); ++i) {
            const double x = polyline->X[i];
            const double y = polyline->Y[i];
            if (first) {
                xmin = xmax = x;
                ymin = ymax = y;
                first = false;
                continue;
            }
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
        }
    }
}

void PlotJob::MoveToOrigin() {
    double xmin, ymin, xmax, ymax;
    GetRect(xmin, ymin, xmax, ymax);
    for (auto& polyline : m_polylines) {
        for (double& x : polyline->X) x -= xmin;
        for (double& y : polyline->Y) y -= ymin;
    }
}

void PlotJob::Move(double dx, double dy) {
    for (auto& polyline : m_polylines) polyline->Move(dx, dy);
}

void PlotJob::Rotate(double angle) {
    double xmin, ymin, xmax, ymax;
    GetRect(xmin, ymin, xmax, ymax);
    // The turn is about the centre of the bounds, and the result goes back to the origin.
    const double cx = (xmin + xmax) * 0.5;
    const double cy = (ymin + ymax) * 0.5;
    for (auto& polyline : m_polylines) {
        for (size_t i = 0; i < polyline->X.size(); ++i) {
            // px and py are value parameters, so the same point can be both input and output.
            PlotGeometry::RotatePoint(polyline->X[i], polyline->Y[i], polyline->X[i],
                                      polyline->Y[i], cx, cy, angle);
        }
    }
    MoveToOrigin();
}

void PlotJob::MirrorUToD() {
    double xmin, ymin, xmax, ymax;
    GetRect(xmin, ymin, xmax, ymax);
    for (auto& polyline : m_polylines) {
        for (double& y : polyline->Y) y = ymin + ymax - y;
    }
    MoveToOrigin();
}

int32_t PlotJob::GetPageCountX() const {
    const PoltObject* profile = UsableProfile();
    if (!profile) return 0;
    double xmin, ymin, xmax, ymax;
    GetRect(xmin, ymin, xmax, ymax);
    // The x offset widens the area to cover: 2500 mm wide, scale 1, offset 100 and page length
    // 1000 give 2.6, so 3 pages.
    return RoundUpCount(((xmax - xmin) * m_scale + m_xOffset) / profile->PageLength);
}

int32_t PlotJob::GetPageCountY() const {
    const PoltObject* profile = UsableProfile();
    if (!profile) return 0;
    double xmin, ymin, xmax, ymax;
    GetRect(xmin, ymin, xmax, ymax);
    return RoundUpCount(((ymax - ymin) * m_scale) / profile->PageWidth);
}

PlotPages PlotJob::CutPages(bool mirror, bool seamMarks) const {
    PlotPages pages;
    const PoltObject* profile = UsableProfile();
    if (!profile) return pages;
    const double length = profile->PageLength;
    const double width = profile->PageWidth;
    const double s = m_scale;
    const double ox = m_xOffset;
    const double oy = m_yOffset;

    double xmin, ymin, xmax, ymax;
    GetRect(xmin, ymin, xmax, ymax);
    // Strips start at the unscaled xmin and span the scaled width, while points are scaled about
    // the origin. The two agree when the bounds start at (0, 0), as after MoveToOrigin.
    const double endX = (xmax - xmin) * s + xmin;
    const double endY = (ymax - ymin) * s + ymin;
    const int32_t nx = RoundUpCount((endX - xmin) / length);
    const int32_t ny = RoundUpCount((endY - ymin) / width);
    if (nx <= 0 || ny <= 0) return pages;
    if (static_cast<double>(nx) * ny > kMaxPages) return pages;

    PlotPages strips(static_cast<size_t>(nx));
    for (int32_t i = 0; i < nx; ++i) {
        PlotPage& strip = strips[static_cast<size_t>(i)];
        strip.xmin = xmin + i * length;
        strip.xmax = xmin + (i + 1) * length;
        strip.ymin = ymin;
        strip.ymax = endY;
    }
    for (const auto& polyline : m_polylines) {
        if (polyline->GetCount() < 2) continue;
        GPolyline scaled;
        scaled.SetName(polyline->GetName());
        for (size_t k = 0; k < polyline->X.size(); ++k) {
            scaled.AddPoint(polyline->X[k] * s, polyline->Y[k] * s);
        }
        ClipPagesX(strips, scaled);
    }

    if (ny == 1) {
        pages = std::move(strips);
        // With one row, the offsets move the pages; unlike in GetPageCountX, the x offset adds no
        // page here.
        for (PlotPage& page : pages) page.Move(ox, oy);
    } else {
        pages.resize(static_cast<size_t>(nx) * static_cast<size_t>(ny));
        const double slack = nx * length - (endX - xmin);
        for (int32_t i = 0; i < nx; ++i) {
            PlotPages cells(static_cast<size_t>(ny));
            for (int32_t r = 0; r < ny; ++r) {
                PlotPage& cell = cells[static_cast<size_t>(r)];
                cell.xmin = strips[static_cast<size_t>(i)].xmin;
                cell.xmax = strips[static_cast<size_t>(i)].xmax;
                cell.ymin = ymin + r * width;
                cell.ymax = ymin + (r + 1) * width;
            }
            for (const GPolyline& piece : strips[static_cast<size_t>(i)].polylines) {
                ClipPagesY(cells, piece);
            }
            if (seamMarks) {
                for (int32_t r = 1; r < ny; ++r) {
                    // Each row border gets marks on both of its sides, numbered r.
                    AddSeamMarks(cells[static_cast<size_t>(r - 1)], true, r);
                    AddSeamMarks(cells[static_cast<size_t>(r)], false, r);
                }
            }
            for (int32_t r = 0; r < ny; ++r) {
                PlotPage& page = pages[static_cast<size_t>(r) * static_cast<size_t>(nx) +
                                       static_cast<size_t>(i)];
                page = std::move(cells[static_cast<size_t>(r)]);
                // Rows are laid end to end along x and brought down to row 0's band, with slack
                // being what the last strip leaves unused. So row r starts kRowGap after the
                // previous row's drawing ends. Example: nx 3, length 1000, scaled width 2500 give
                // slack 500, and row 1 moves 2500 + kRowGap + ox.
                const double dx = r * nx * length + ox - r * (slack - kRowGap);
                const double dy = oy - r * width;
                for (GPolyline& polyline : page.polylines) polyline.Move(dx, dy);
            }
        }
    }

    if (mirror) {
        // Mirroring flips y across the joint band of all pages' drawings, found from the pages
        // that report bounds.
        bool found = false;
        double low = 0, high = 0;
        for (const PlotPage& page : pages) {
            double x0, y0, x1, y1;
            if (!page.GetRect(x0, y0, x1, y1)) continue;
            low = found ? std::min(low, y0) : y0;
            high = found ? std::max(high, y1) : y1;
            found = true;
        }
        for (PlotPage& page : pages) {
            for (GPolyline& polyline : page.polylines) {
                for (double& y : polyline.Y) y = low + high - y;
            }
        }
    }
    return pages;
}

PlotJob::RangeFlags PlotJob::ParseRange(const std::string& range) {
    RangeFlags flags;
    constexpr int kLast = kRangeFlags - 1;
    size_t start = 0;
    // The <= lets the text after the last comma be read; an empty text reads one empty item and
    // marks no pages.
    while (start <= range.size()) {
        size_t end = range.find(',', start);
        if (end == std::string::npos) end = range.size();
        const std::string_view item(range.data() + start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        const size_t dash = item.find('-');
        // Items: "3" marks 3, "-5" marks 1–5, "7-" marks 7 to the last flag, and "2-4" and "4-2"
        // both mark 2–4.
        if (dash == std::string_view::npos) {
            const int n = ReadInteger(item);
            if (n >= 1 && n <= kLast) flags.set(static_cast<size_t>(n));
            continue;
        }
        auto upTo = [&](int b) {
            if (b >= 1 && b <= kLast) MarkRange(flags, 1, b);
        };
        auto from = [&](int a) {
            if (a >= 1 && a <= kLast) MarkRange(flags, a, kLast);
        };
        if (dash == 0) {
            upTo(ReadInteger(item.substr(1)));
        } else if (dash == item.size() - 1) {
            from(ReadInteger(item.substr(0, dash)));
        } else {
            const int a = ReadInteger(item.substr(0, dash));
            const int b = ReadInteger(item.substr(dash + 1));
            // An out-of-range end turns the item into an open range from the other end: "0-3"
            // marks 1–3, and "5-0" marks 5 onward.
            if (a <= 0 || a >= kRangeFlags) {
                upTo(b);
            } else if (b <= 0 || b >= kRangeFlags) {
                from(a);
            } else {
                MarkRange(flags, std::min(a, b), std::max(a, b));
            }
        }
    }
    return flags;
}

void PlotJob::SelectPages(PlotPages& pages, const std::string& range) {
    if (range.empty()) return;
    const RangeFlags flags = ParseRange(range);
    auto kept = [&](size_t number) { return number < kRangeFlags && flags.test(number); };
    bool all = true;
    for (size_t number = 1; number <= pages.size() && all; ++number) all = kept(number);
    if (all) return;

    PlotPages selected;
    double offset = 0;
    // Kept pages are packed left, with kSkippedPagesGap after each kept page whose successor is
    // not kept. Example: with four 1000 mm pages and "1,3-4", page 1 sits at 0, page 3 at 1000 +
    // gap and page 4 at 2000 + gap.
    for (size_t number = 1; number <= pages.size(); ++number) {
        if (!kept(number)) continue;
        PlotPage page = std::move(pages[number - 1]);
        page.Move(offset - page.xmin, 0);
        offset += page.xmax - page.xmin;
        if (!kept(number + 1)) offset += kSkippedPagesGap;
        selected.push_back(std::move(page));
    }
    pages = std::move(selected);
}

int PlotJob::PageIndexX(const PlotPages& pages, double x) { return PageIndex(pages, x, {true}); }

int PlotJob::PageIndexY(const PlotPages& pages, double y) { return PageIndex(pages, y, {false}); }

void PlotJob::ClipPagesX(PlotPages& pages, const GPolyline& polyline) {
    ClipPages(pages, polyline, {true});
}

void PlotJob::ClipPagesY(PlotPages& pages, const GPolyline& polyline) {
    ClipPages(pages, polyline, {false});
}

void PlotJob::AddSeamMarks(PlotPage& cell, bool upperEdge, int row) {
    bool found = false;
    double x0 = 0, x1 = 0;
    for (const GPolyline& polyline : cell.polylines) {
        for (double x : polyline.X) {
            x0 = found ? std::min(x0, x) : x;
            x1 = found ? std::max(x1, x) : x;
            found = true;
        }
    }
    if (!found) return;
    const double e = upperEdge ? cell.ymax : cell.ymin;
    const double toward = upperEdge ? -1 : 1;  // arrows point into the cell
    // Cells narrower than 100 mm get two marks and wider ones three, spread evenly: three marks
    // sit at a quarter, a half and three quarters of the width.
    const int positions = x1 - x0 < 100 ? 2 : 3;
    std::vector<GPolyline> marks;
    auto segment = [&](double ax, double ay, double bx, double by) {
        GPolyline dash;
        dash.AddPoint(ax, ay);
        dash.AddPoint(bx, by);
        marks.push_back(std::move(dash));
    };
    for (int s = 0; s < positions; ++s) {
        const double cx = x0 + (x1 - x0) * (s + 1) / (positions + 1);
        GPolyline arrow;
        // Each arrow is a closed outline: a 10 mm stem 10 mm wide, then a head 20 mm wide whose
        // tip is 20 mm from the edge, inside the cell.
        arrow.AddPoint(cx - 5, e);
        arrow.AddPoint(cx - 5, e + toward * 10);
        arrow.AddPoint(cx - 10, e + toward * 10);
        arrow.AddPoint(cx, e + toward * 20);
        arrow.AddPoint(cx + 10, e + toward * 10);
        arrow.AddPoint(cx + 5, e + toward * 10);
        arrow.AddPoint(cx + 5, e);
        arrow.AddPoint(cx - 5, e);
        marks.push_back(std::move(arrow));
    }
    const auto m = static_cast<long>((x1 - x0) * 0.1);
    // The edge gets a 10 mm dash every 20 mm from x0, (m + 1)/2 of them, plus a last dash ending
    // at x1. Example: a width of 95 gives m 9, dashes starting at 0, 20, 40, 60 and 80, and one
    // from 85 to 95.
    for (long k = 0; k <= (m + 1) / 2 - 1; ++k) {
        segment(x0 + 20.0 * k, e, x0 + 20.0 * k + 10, e);
    }
    segment(x1 - 10, e, x1, e);
    const std::string number = std::to_string(row);
    const std::filesystem::path font = ProgramFolder() / "HxrCCvec.lib";
    for (int s = 0; s < positions; ++s) {
        const double cx = x0 + (x1 - x0) * (s + 1) / (positions + 1);
        GPolyline strokes;
        // The row number, 8 mm high, is drawn at each arrow 10 mm from the edge; TextToStrokes
        // gives point pairs, and each pair becomes a two-point mark.
        TextToStrokes(font, strokes, cx, e + toward * 10, 8, 8, 0, number);
        for (size_t k = 0; k + 1 < strokes.X.size(); k += 2) {
            segment(strokes.X[k], strokes.Y[k], strokes.X[k + 1], strokes.Y[k + 1]);
        }
    }
    for (GPolyline& mark : marks) {
        // The marks are named "0", so the writers draw them in pass 0.
        mark.SetName("0");
        cell.polylines.push_back(std::move(mark));
    }
}

void PlotJob::WritePlot(SpoolFile* file, const PoltObject* profile, const std::string& range) {
    if (!file || !profile) return;
    std::string model = profile->DeviceName;
    for (char& c : model) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    // The tests run in this order and the first match wins, so a name holding both PT and WUTUN
    // gets the PT writer.
    if (model.find("IOLINE28AE") != std::string::npos) {
        HpglWriters::WriteIoline28(*this, file, profile, range);
    } else if (model.find("IOLINE60AE") != std::string::npos) {
        HpglWriters::WriteIoline60(*this, file, profile, range);
    } else if (model.find("PT") != std::string::npos) {
        HpglWriters::WritePT(*this, file, profile, range);
    } else if (model.find("WUTUN") != std::string::npos) {
        HpglWriters::WriteWutun(*this, file, profile);
    } else {
        HpglWriters::WriteGeneric(*this, file, profile, range);
    }
}

void PlotJob::WriteSingle(const std::string& /*model*/, SpoolFile* file, const PoltObject* profile) {
    HpglWriters::WriteProfileSingle(*this, file, profile);
}

void PlotJob::WritePages(const std::string& /*model*/, const std::vector<SpoolFile*>& files,
                         const PoltObject* profile) {
    HpglWriters::WriteProfilePages(*this, files, profile);
}

int PlotJob::Spool(const std::string& range, std::vector<std::filesystem::path>& files) {
    // Returns 1 with the written paths in files, or 0; files is cleared first and filled only on
    // success, so a failure leaves it empty.
    files.clear();
    const PoltObject* profile = UsableProfile();
    if (!profile) return 0;
    const std::filesystem::path folder = SpoolFile::Folder();
    const std::string stamp = SpoolFile::TimeStampName();

    auto writeOne = [&](auto write) {
        const std::filesystem::path base = SpoolFile::FreeBaseName(folder, stamp, 0);
        std::unique_ptr<SpoolFile> file = SpoolFile::Create(base);
        if (!file) return 0;
        write(file.get());
        if (!file->Close()) return 0;
        // A file is listed only after it closes without error.
        files.push_back(base);
        return 1;
    };

    // OutputKind 0 uses the model-specific writer, and 1 uses the profile's own commands, in one
    // file or one per page; any other kind writes nothing.
    if (profile->OutputKind == 0) {
        return writeOne([&](SpoolFile* file) { WritePlot(file, profile, range); });
    }
    if (profile->OutputKind != 1) return 0;
    if (profile->SingleFile != 0 || profile->PageFiles == 0) {
        return writeOne([&](SpoolFile* file) { WriteSingle(profile->DeviceName, file, profile); });
    }

    const int32_t nx = GetPageCountX();
    if (nx <= 0) return 0;
    if (GetPageCountY() != 1) {
        // Per-page files need a single row of pages; otherwise a prompt is shown and nothing is
        // written.
        KPrompt::Message("绘图机页面宽度设置错误,请重新设置!", "页面宽度设置错误");
        return 0;
    }
    // The file count follows the x offset, the cutting does not: a negative
    // offset can cut more pages than that, so each cut page gets a file too.
    MoveToOrigin();
    const size_t cut = CutPages(true, false).size();
    const int count = std::max(nx, static_cast<int32_t>(cut));
    const std::filesystem::path base = SpoolFile::FreeBaseName(folder, stamp, count);
    std::vector<std::unique_ptr<SpoolFile>> made;
    std::vector<SpoolFile*> targets;
    for (int page = 1; page <= count; ++page) {
        std::unique_ptr<SpoolFile> file = SpoolFile::Create(SpoolFile::PageFileName(base, page));
        if (!file) return 0;
        targets.push_back(file.get());
        made.push_back(std::move(file));
    }
    WritePages(profile->DeviceName, targets, profile);
    bool ok = true;
    // Close is the left operand, so every file is closed even after one has failed.
    for (auto& file : made) ok = file->Close() && ok;
    if (!ok) return 0;
    for (auto& file : made) files.push_back(file->GetPath());
    return 1;
}
