#include "plotserver/devices/printeroutput.h"

#include <QPainter>
#include <QPen>

#include <cmath>

#include "platform/surface/kdevicecontexts.h"
#include "platform/text/knumbertext.h"
#include "plotserver/devices/plotui.h"
#include "plotserver/devices/poltobjectarray.h"
#include "plotserver/output/dashline.h"
#include "plotserver/output/plotgeometry.h"
#include "plotserver/output/plotjob.h"
#include "plotserver/server/iprintfile.h"
#include "plotserver/server/ipolyline.h"

namespace {

constexpr double kQuarterTurn = 1.57079632679;
constexpr double kPaperExtra = 40;
constexpr double kCutExtra = 6;
constexpr int kRedPen = 2;

// The file's offsets and the profile's page size, set for the printer page
// and put back when done.
class PrinterPageScope {
public:
    PrinterPageScope(IPrintFile& file, PoltObject& profile, int32_t width, int32_t length)
        : m_file(file), m_profile(profile) {
        file.get_XOffset(&m_xOffset);
        file.get_YOffset(&m_yOffset);
        profile.GetPageSize(m_length, m_width);
        file.put_XOffset(0);
        file.put_YOffset(0);
        profile.SetPageSize(length, width);
    }
    ~PrinterPageScope() {
        m_file.put_XOffset(m_xOffset);
        m_file.put_YOffset(m_yOffset);
        m_profile.SetPageSize(m_length, m_width);
    }
    PrinterPageScope(const PrinterPageScope&) = delete;
    PrinterPageScope& operator=(const PrinterPageScope&) = delete;

private:
    IPrintFile& m_file;
    PoltObject& m_profile;
    int32_t m_xOffset = 0;
    int32_t m_yOffset = 0;
    int32_t m_length = 0;
    int32_t m_width = 0;
};

PoltObject* CurrentProfile(const IPrintFile& file) {
    PoltObjectArray* list = file.GetPoltArray();
    return list ? list->GetCurrentProfile() : nullptr;
}

}  // namespace

const PrinterOutput::Model PrinterOutput::kModel430{"hp430打印", 900, 885};
const PrinterOutput::Model PrinterOutput::kModel500{"hp500打印", 1070, 1030};

const PrinterOutput::Model* PrinterOutput::FindModel(const std::string& deviceName) {
    if (deviceName == kHp430) return &kModel430;
    if (deviceName == kHp500) return &kModel500;
    return nullptr;
}

bool PrinterOutput::PrintRoll(IPrintFile& file, const Model& model) {
    PlotUi* ui = PlotUi::Installed();
    if (!ui) return false;
    double l = 0, t = 0, r = 0, b = 0;
    file.GetRect(&l, &t, &r, &b);
    const double height = b - t;
    const auto cutLength = static_cast<int32_t>(height + kCutExtra);
    PlotPages pages = PreparePrinterPages(file, model.cutWidth, cutLength);
    if (pages.empty()) return false;

    PlotUi::PrintRequest request;
    request.documentName = model.documentName;
    request.paperWidth = model.paperWidth;
    request.paperLength = static_cast<int32_t>(height + kPaperExtra);
    request.pageCount = static_cast<int>(pages.size());
    request.drawPage = [&](int handle, int page) { DrawPrinterPage(file, handle, page, pages); };
    return ui->Print(request);
}

PlotPages PrinterOutput::PreparePrinterPages(IPrintFile& file, int32_t pageWidth, int32_t pageLength,
                                             bool expandLineTypes) {
    PoltObject* profile = CurrentProfile(file);
    if (!profile) return {};
    PrinterPageScope scope(file, *profile, pageWidth, pageLength);
    if (expandLineTypes) file.ExpandLineTypes();
    PlotJob job;
    file.FillPlotJob(job);
    job.MoveToOrigin();
    job.Rotate(-kQuarterTurn);
    PlotPages pages = job.CutPages(true, true);
    PlotJob::SelectPages(pages, "");
    return pages;
}

void PrinterOutput::StraightenPage(PlotPage& page) {
    page.Rotate(-kQuarterTurn);
    page.MirrorUToD();
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    page.GetRect(xmin, ymin, xmax, ymax);
    page.xmin = xmin;
    page.ymin = ymin;
    page.xmax = xmax;
    page.ymax = ymax;
    page.Move(-xmin, -ymin);
}

void PrinterOutput::DrawPiece(QPainter& painter, const std::vector<double>& x,
                              const std::vector<double>& y, int pen, double ox, double oy) {
    QPen line(pen == kRedPen ? QColor(255, 0, 0) : QColor(0, 0, 0));
    line.setWidth(1);
    // Like a printer's pen, one unit never draws thinner than a device pixel.
    if (painter.transform().map(QLineF(0, 0, 1, 0)).length() < 1) line.setCosmetic(true);
    line.setStyle(Qt::SolidLine);
    line.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setPen(line);
    for (size_t k = 0; k + 1 < x.size() && k + 1 < y.size(); ++k) {
        const QPoint from(static_cast<int>((x[k] + ox) * 10), static_cast<int>(-(y[k] + oy) * 10));
        const QPoint to(static_cast<int>((x[k + 1] + ox) * 10),
                        static_cast<int>(-(y[k + 1] + oy) * 10));
        painter.drawLine(from, to);
    }
    painter.restore();
}

void PrinterOutput::DrawStrokes(QPainter& painter, const GPolyline& strokes, int pen) {
    for (size_t k = 0; k + 1 < strokes.X.size(); k += 2) {
        DrawPiece(painter, {strokes.X[k], strokes.X[k + 1]}, {strokes.Y[k], strokes.Y[k + 1]}, pen, 0, 0);
    }
}

void PrinterOutput::DrawPrinterPage(const IPrintFile& file, int hDC, int index, PlotPages& pages) {
    if (index < 0 || static_cast<size_t>(index) >= pages.size()) return;
    PlotPage& page = pages[static_cast<size_t>(index)];
    StraightenPage(page);
    QPainter* painter = KDeviceContexts::Find(hDC);
    if (!painter) return;
    int32_t ox = 0, oy = 0;
    const_cast<IPrintFile&>(file).get_XOffset(&ox);
    const_cast<IPrintFile&>(file).get_YOffset(&oy);
    for (const GPolyline& piece : page.polylines) {
        DrawPiece(*painter, piece.X, piece.Y, KNumberText::ParseInt(piece.GetName()), ox, oy);
    }
}

void PrinterOutput::DrawOnDC(IPrintFile& file, int hDC) {
    QPainter* painter = KDeviceContexts::Find(hDC);
    if (!painter) return;
    double scale = 0;
    int32_t ox = 0, oy = 0, count = 0;
    file.get_Scale(&scale);
    file.get_XOffset(&ox);
    file.get_YOffset(&oy);
    file.get_Count(&count);
    for (int32_t i = 0; i < count; ++i) {
        IUnknown* object = nullptr;
        file.GetAt(i, &object);
        IPolyline* polyline = IPrintFile::AsPolyline(object);
        if (!polyline) continue;
        const int pen = std::max(0, static_cast<int>(polyline->GetData()));
        GPolyline points = polyline->Points();
        for (size_t k = 0; k < points.X.size(); ++k) {
            points.X[k] = points.X[k] * scale + ox;
            points.Y[k] = points.Y[k] * scale + oy;
        }
        const int n = points.GetCount();
        GComLine first, second, third;
        switch (polyline->GetLineType()) {
            case 1:
                DashLine::DashPolyline(first, second, points.X.data(), points.Y.data(), n, 4, 4);
                break;
            case 2:
                DashLine::DashPolyline(first, second, points.X.data(), points.Y.data(), n, 3, 3);
                break;
            case 3:
                DashLine::DashDotPolyline(first, second, third, points.X.data(), points.Y.data(), n, 5,
                                          2, 2);
                // The gaps are the third list here; dashes and dots are drawn.
                DrawStrokes(*painter, second, pen);
                break;
            default:
                DrawPiece(*painter, points.X, points.Y, pen, 0, 0);
                continue;
        }
        DrawStrokes(*painter, first, pen);
    }
}

int PrinterOutput::StackPages(PlotPages& pages, int32_t pageHeight) {
    int k = 1;
    int count = 0;
    for (size_t i = 1; i < pages.size(); ++i) {
        PlotPage& page = pages[i];
        const double before = pages[i - 1].ymax;
        const double height = page.ymax - page.ymin;
        if (height + before + kStackGap > static_cast<double>(k) * pageHeight) {
            page.Move(0, static_cast<double>(k) * pageHeight);
            ++count;
            ++k;
        } else {
            page.Move(0, before + kStackGap);
        }
    }
    return count;
}

int PrinterOutput::LayoutPrinterPages(IPrintFile& file, int32_t pageWidth, int32_t pageHeight,
                                      const int* hDC) {
    PoltObject* profile = CurrentProfile(file);
    if (!profile) return 0;
    PlotPages pages = PreparePrinterPages(file, pageWidth, pageHeight, hDC != nullptr);
    for (PlotPage& page : pages) StraightenPage(page);
    const int count = StackPages(pages, pageHeight);
    if (hDC) {
        if (QPainter* painter = KDeviceContexts::Find(*hDC)) {
            // The offsets are 0 while the pages are laid out.
            for (const PlotPage& page : pages) {
                for (const GPolyline& piece : page.polylines) {
                    DrawPiece(*painter, piece.X, piece.Y, KNumberText::ParseInt(piece.GetName()), 0, 0);
                }
            }
        }
    }
    return count + 1;
}
