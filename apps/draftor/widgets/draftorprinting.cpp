#include "apps/draftor/widgets/draftorprinting.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "apps/draftor/view/draftoroutputcommands.h"
#include "frame/ui/kuiservice.h"
#include "platform/surface/kdevicecontexts.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
// Whole millimetres of the physical page, as the printer reports them.
void PageMillimetres(const QPrinter& printer, long& width, long& height) {
    const QRectF page = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    width = static_cast<long>(page.width());
    height = static_cast<long>(page.height());
}
}  // namespace

DraftorPrinting::DraftorPrinting(DraftorOutputCommands& commands, QWidget* parent)
    : m_commands(commands), m_parent(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

DraftorPrinting::~DraftorPrinting() = default;

bool DraftorPrinting::ChoosePdf(QPrinter& printer) {
    std::string path;
    if (!KUiService::Current().ChooseSaveFile(kPdfFilter, "PDF", std::string(), path)) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    return true;
}

void DraftorPrinting::DrawPage(QPainter& painter, int page, double pageHeightDevice,
                               double unitsPerTenth, long widthMm, long heightMm) {
    painter.save();
    painter.resetTransform();
    // The layout's pages lie one under the other: page n shows the n-th band.
    painter.translate(0, -pageHeightDevice * page);
    painter.scale(unitsPerTenth, -unitsPerTenth);
    const KDeviceContexts::Scope handle(&painter);
    m_commands.PrintPage(handle.Handle(), widthMm, heightMm);
    painter.restore();
}

bool DraftorPrinting::PrintPages(QPrinter& printer, QPainter& painter) {
    long widthMm = 0, heightMm = 0;
    PageMillimetres(printer, widthMm, heightMm);
    const int pages = m_commands.BeginPrinting(widthMm, heightMm);
    if (pages <= 0) {
        return false;
    }
    const double unitsPerTenth = printer.resolution() / 254.0;
    const double pageHeightDevice = printer.pageLayout().fullRectPixels(printer.resolution()).height();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage()) {
            return false;
        }
        DrawPage(painter, page, pageHeightDevice, unitsPerTenth, widthMm, heightMm);
    }
    return true;
}

bool DraftorPrinting::Print(bool askFirst) {
    if (!m_commands.CheckPlotter()) {
        return false;
    }
    QPrinter& printer = *m_printer;
    printer.setFullPage(true);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        if (!ChoosePdf(printer)) {
            return false;
        }
    } else if (askFirst) {
        QPrintDialog dialog(&printer, m_parent);
        if (KDialogRunner::Exec(dialog) != QDialog::Accepted) {
            return false;
        }
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const bool printed = PrintPages(printer, painter);
    painter.end();
    return printed;
}

void DraftorPrinting::PageSetup() {
    QPageSetupDialog dialog(m_printer.get(), m_parent);
    KDialogRunner::Exec(dialog);
}

void DraftorPrinting::Preview() {
    if (!m_commands.CheckPlotter()) {
        return;
    }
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

QImage DraftorPrinting::RenderPage(int page, double widthMm, double heightMm, double dotsPerMm) {
    QImage image(static_cast<int>(widthMm * dotsPerMm), static_cast<int>(heightMm * dotsPerMm),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPage(painter, page, heightMm * dotsPerMm, dotsPerMm / 10.0, static_cast<long>(widthMm),
             static_cast<long>(heightMm));
    return image;
}
