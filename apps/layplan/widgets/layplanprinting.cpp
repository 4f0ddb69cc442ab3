#include "apps/layplan/widgets/layplanprinting.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <string>

#include "apps/layplan/view/layplanview.h"
#include "platform/surface/kdevicecontexts.h"
#include "platform/ui/kfilechooser.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
// Whole millimetres of the physical page, as the printer reports them.
void PageMillimetres(const QPrinter& printer, long& width, long& height) {
    const QRectF page = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    width = static_cast<long>(page.width());
    height = static_cast<long>(page.height());
}
}  // namespace

LayplanPrinting::LayplanPrinting(LayplanView& view, QWidget* parent)
    : m_view(view), m_parent(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    m_printer->setFullPage(true);
}

LayplanPrinting::~LayplanPrinting() = default;

bool LayplanPrinting::PrintPages(QPrinter& printer, QPainter& painter) {
    long widthMm = 0, heightMm = 0;
    PageMillimetres(printer, widthMm, heightMm);
    const int pages = m_view.BeginPrinting(widthMm, heightMm);
    if (pages <= 0) return false;
    const double unitsPerTenth = printer.resolution() / 254.0;
    const double pageHeight = printer.pageLayout().fullRectPixels(printer.resolution()).height();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage()) return false;
        painter.save();
        painter.resetTransform();
        painter.translate(0, -pageHeight * page);
        painter.scale(unitsPerTenth, -unitsPerTenth);
        const KDeviceContexts::Scope handle(&painter);
        m_view.PrintPage(handle.Handle(), widthMm, heightMm);
        painter.restore();
    }
    return true;
}

bool LayplanPrinting::PrintToPdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const bool printed = PrintPages(printer, painter);
    painter.end();
    return printed;
}

bool LayplanPrinting::Print(bool askFirst) {
    if (QPrinterInfo::defaultPrinter().isNull()) {
        std::string path;
        if (!KFileChooser::Save(kPdfFilter, "PDF", std::string(), path)) return false;
        return PrintToPdf(QString::fromStdString(path));
    }
    if (askFirst) {
        QPrintDialog dialog(m_printer.get(), m_parent);
        if (KDialogRunner::Exec(dialog) != QDialog::Accepted) return false;
    }
    QPainter painter;
    if (!painter.begin(m_printer.get())) return false;
    const bool printed = PrintPages(*m_printer, painter);
    painter.end();
    return printed;
}

void LayplanPrinting::Preview() {
    QPrintPreviewDialog dialog(m_printer.get(), m_parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter* printer) {
        QPainter painter;
        if (painter.begin(printer)) {
            PrintPages(*printer, painter);
            painter.end();
        }
    });
    KDialogRunner::Exec(dialog);
}
