/*
 * Prints a plot job on a page printer through the installed PlotUi and draws plot lines on
 * painters looked up by device-context handle. PreparePrinterPages cuts the job into pages while a
 * scope object keeps the job's offsets at zero and the profile's page size at the printer's,
 * putting both back afterwards. PrintRoll hands the pages to PlotUi::Print, which draws each one
 * through DrawPrinterPage. LayoutPrinterPages straightens every page instead, stacks them down
 * printer pages of a given height and can draw them at once. DrawPiece scales by ten and negates
 * y; DrawOnDC draws scaled polylines with dash patterns.
 */
#include "plotserver/devices/printeroutput.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

#include "platform/surface/kdevicecontexts.h"
#include "platform/text/knumbertext.h"
#include "plotserver/devices/plotui.h"
#include "plotserver/output/dashline.h"
#include "plotserver/output/plotjob.h"
#include "plotserver/settings/poltobject.h"

namespace {

constexpr double kQuarterTurn = 1.57079632679;
constexpr double kPaperExtra = 40;
constexpr double kCutExtra = 6;
// Pen number 2 draws red; every other pen number draws black.
constexpr int kRedPen = 2;

// The job's offsets and the profile's page size, set for the printer page
// and put back when done.
class PrinterPageScope {
public:
    // The constructor takes width before length, but the profile's size calls take length first.
    PrinterPageScope(PlotJob& job, PoltObject& profile, int32_t width, int32_t length)
        : m_job(job), m_profile(profile), m_xOffset(job.GetXOffset()), m_yOffset(job.GetYOffset()) {
        profile.GetPageSize(m_length, m_width);
        job.SetOffsets(0, 0);
        profile.SetPageSize(length, width);
    }
    // Restores the job and profile on every exit, including when cutting throws.
    ~PrinterPageScope() {
        m_job.SetOffsets(m_xOffset, m_yOffset);
        m_profile.SetPageSize(m_length, m_width);
    }
    PrinterPageScope(const PrinterPageScope&) = delete;
    PrinterPageScope& operator=(const PrinterPageScope&) = delete;

private:
    PlotJob& m_job;
    PoltObject& m_profile;
    int32_t m_xOffset = 0;
    int32_t m_yOffset = 0;
    int32_t m_length = 0;
    int32_t m_width = 0;
};

// A pen one unit wide in the pen's colour; like a printer's pen, it never
// draws thinner than a device pixel.
QPen UnitPen(const QPainter& painter, int pen, Qt::PenStyle style) {
    QPen line(pen == kRedPen ? QColor(255, 0, 0) : QColor(0, 0, 0));
    line.setWidth(1);
    // When one unit maps to less than one device pixel, a cosmetic pen keeps lines one pixel wide;
    // otherwise the width scales with the transform.
    if (painter.transform().map(QLineF(0, 0, 1, 0)).length() < 1) line.setCosmetic(true);
    line.setStyle(style);
    // Flat caps make each line end exactly at its points.
    line.setCapStyle(Qt::FlatCap);
    return line;
}

// The printer pen style a line type names: solid, dash, dot, dash-dot,
// dash-dot-dot, none, inside frame (solid); any other value draws solid.
Qt::PenStyle LineTypeStyle(int32_t lineType) {
    switch (lineType) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        case 5: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

// Each consecutive pair of points from (x, -y) to (x', -y'), truncated.
void DrawPairs(QPainter& painter, const GComLine& strokes) {
    // An odd final point has no partner and is not drawn.
    for (size_t k = 0; k + 1 < strokes.X.size(); k += 2) {
        painter.drawLine(QPoint(static_cast<int>(strokes.X[k]), static_cast<int>(-strokes.Y[k])),
                         QPoint(static_cast<int>(strokes.X[k + 1]), static_cast<int>(-strokes.Y[k + 1])));
    }
}

}  // namespace

const PrinterOutput::Model PrinterOutput::kModel430{"hp430打印", 900, 885};
const PrinterOutput::Model PrinterOutput::kModel500{"hp500打印", 1070, 1030};

// Only these two exact device names have a model; any other name gives null.
const PrinterOutput::Model* PrinterOutput::FindModel(const std::string& deviceName) {
    if (deviceName == kHp430) return &kModel430;
    if (deviceName == kHp500) return &kModel500;
    return nullptr;
}

bool PrinterOutput::PrintRoll(PlotJob& job, PoltObject& profile, const Model& model,
                              double plotHeight) {
    PlotUi* ui = PlotUi::Installed();
    if (!ui) return false;
    // Truncated after adding the extra: a plot height of 1000.5 gives a cut length of 1006.
    const auto cutLength = static_cast<int32_t>(plotHeight + kCutExtra);
    PlotPages pages = PreparePrinterPages(job, profile, model.cutWidth, cutLength);
    // A job that yields no pages prints nothing and returns false.
    if (pages.empty()) return false;

    PlotUi::PrintRequest request;
    request.documentName = model.documentName;
    request.paperWidth = model.paperWidth;
    // The paper length is truncated to a whole number before it is stored as a double.
    request.paperLength = static_cast<int32_t>(plotHeight + kPaperExtra);
    request.pageCount = static_cast<int>(pages.size());
    // The lambda holds job and pages by reference, so they last only as long as this call.
    request.drawPage = [&](int handle, int page) { DrawPrinterPage(job, handle, page, pages); };
    return ui->Print(request);
}

PlotPages PrinterOutput::PreparePrinterPages(PlotJob& job, PoltObject& profile, int32_t pageWidth,
                                             int32_t pageLength) {
    // The scope's destructor runs after the pages are built, so callers get cut pages while the
    // job and profile are back to their own offsets and size.
    PrinterPageScope scope(job, profile, pageWidth, pageLength);
    job.MoveToOrigin();
    job.Rotate(-kQuarterTurn);
    PlotPages pages = job.CutPages(true, true);
    PlotJob::SelectPages(pages, "");
    return pages;
}

void PrinterOutput::StraightenPage(PlotPage& page) {
    // Turns the page the same way as the job, then flips it top to bottom.
    page.Rotate(-kQuarterTurn);
    page.MirrorUToD();
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    page.GetRect(xmin, ymin, xmax, ymax);
    // The bounds are stored before the move, so these fields keep the bounds as they were before
    // the corner is moved to 0,0.
    page.xmin = xmin;
    page.ymin = ymin;
    page.xmax = xmax;
    page.ymax = ymax;
    // Moves the lower-left corner to 0,0: bounds (-50, 20)-(300, 400) become (0, 0)-(350, 380).
    page.Move(-xmin, -ymin);
}

void PrinterOutput::DrawPiece(QPainter& painter, const std::vector<double>& x,
                              const std::vector<double>& y, int pen, double ox, double oy) {
    painter.save();
    painter.setPen(UnitPen(painter, pen, Qt::SolidLine));
    // Stops at the shorter of the two coordinate lists.
    for (size_t k = 0; k + 1 < x.size() && k + 1 < y.size(); ++k) {
        // Offsets are added before ×10 and y is negated: (12.5, 4.5) with zero offsets becomes
        // (125, -45).
        const QPoint from(static_cast<int>((x[k] + ox) * 10), static_cast<int>(-(y[k] + oy) * 10));
        const QPoint to(static_cast<int>((x[k + 1] + ox) * 10),
                        static_cast<int>(-(y[k + 1] + oy) * 10));
        painter.drawLine(from, to);
    }
    painter.restore();
}

void PrinterOutput::DrawPrinterPage(const PlotJob& job, int hDC, int index, PlotPages& pages) {
    // An index outside the pages draws nothing.
    if (index < 0 || static_cast<size_t>(index) >= pages.size()) return;
    PlotPage& page = pages[static_cast<size_t>(index)];
    // The page stored in pages is straightened in place.
    StraightenPage(page);
    QPainter* painter = KDeviceContexts::Find(hDC);
    if (!painter) return;
    for (const GPolyline& piece : page.polylines) {
        // The piece's name holds its pen number as text.
        DrawPiece(*painter, piece.X, piece.Y, KNumberText::ParseInt(piece.GetName()),
                  job.GetXOffset(), job.GetYOffset());
    }
}

void PrinterOutput::DrawOnDC(const std::vector<PenPolyline>& polylines, double scale,
                             int32_t xOffset, int32_t yOffset, int hDC) {
    QPainter* painter = KDeviceContexts::Find(hDC);
    if (!painter) return;
    for (const PenPolyline& polyline : polylines) {
        // A negative pen value becomes pen 0, which draws black.
        const int pen = std::max(0, static_cast<int>(polyline.data));
        GPolyline points = polyline.points;
        for (size_t k = 0; k < points.X.size(); ++k) {
            // No ×10 here: scaled, offset values go to the painter as they are, with y negated
            // only in DrawPairs.
            points.X[k] = points.X[k] * scale + xOffset;
            points.Y[k] = points.Y[k] * scale + yOffset;
        }
        const int n = points.GetCount();
        // Dashes (and dots) are drawn, gaps are not.
        GComLine drawn, dots, gaps;
        switch (polyline.lineType) {
            case 1:
                // Types 1 to 3 are split into pieces by DashLine, and the pen style from
                // LineTypeStyle still applies to each piece.
                DashLine::DashPolyline(drawn, gaps, points.X.data(), points.Y.data(), n, 4, 4);
                break;
            case 2:
                DashLine::DashPolyline(drawn, gaps, points.X.data(), points.Y.data(), n, 3, 3);
                break;
            case 3:
                DashLine::DashDotPolyline(drawn, dots, gaps, points.X.data(), points.Y.data(), n, 5,
                                          2, 2);
                break;
            default:
                // Every other type, 4 and 5 included, becomes one pair per segment; for type 5 the
                // NoPen style then draws nothing.
                for (int k = 0; k + 1 < n; ++k) {
                    drawn.AddPoint(points.X[static_cast<size_t>(k)], points.Y[static_cast<size_t>(k)]);
                    drawn.AddPoint(points.X[static_cast<size_t>(k + 1)],
                                   points.Y[static_cast<size_t>(k + 1)]);
                }
                break;
        }
        painter->save();
        painter->setPen(UnitPen(*painter, pen, LineTypeStyle(polyline.lineType)));
        DrawPairs(*painter, drawn);
        DrawPairs(*painter, dots);
        painter->restore();
    }
}

int PrinterOutput::StackPages(PlotPages& pages, int32_t pageHeight) {
    // k is the printer page whose bottom limits the current page; count is the number of page
    // breaks made.
    int k = 1;
    int count = 0;
    // The first page stays where it is.
    for (size_t i = 1; i < pages.size(); ++i) {
        PlotPage& page = pages[i];
        const double before = pages[i - 1].ymax;
        const double height = page.ymax - page.ymin;
        // Example with pageHeight 1000 and gap g: previous ymax 700 and height 400 give 1100 + g >
        // 1000, so the page moves down 1000, count becomes 1 and k becomes 2.
        if (height + before + kStackGap > static_cast<double>(k) * pageHeight) {
            page.Move(0, static_cast<double>(k) * pageHeight);
            ++count;
            ++k;
        } else {
            // Otherwise the page follows the previous one after kStackGap.
            page.Move(0, before + kStackGap);
        }
    }
    return count;
}

int PrinterOutput::LayoutPrinterPages(PlotJob& job, PoltObject& profile, int32_t pageWidth,
                                      int32_t pageHeight, const int* hDC) {
    PlotPages pages = PreparePrinterPages(job, profile, pageWidth, pageHeight);
    for (PlotPage& page : pages) StraightenPage(page);
    const int count = StackPages(pages, pageHeight);
    if (hDC) {
        // An unknown handle draws nothing, but the page count is still returned.
        if (QPainter* painter = KDeviceContexts::Find(*hDC)) {
            // The offsets are 0 while the pages are laid out.
            for (const PlotPage& page : pages) {
                for (const GPolyline& piece : page.polylines) {
                    DrawPiece(*painter, piece.X, piece.Y, KNumberText::ParseInt(piece.GetName()), 0, 0);
                }
            }
        }
    }
    // Breaks plus one is the number of printer pages used.
    return count + 1;
}
