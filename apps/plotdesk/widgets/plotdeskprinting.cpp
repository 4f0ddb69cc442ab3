#include "apps/plotdesk/widgets/plotdeskprinting.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <string>

#include "apps/plotdesk/commands/plotdeskcommands.h"
#include "platform/surface/kdevicecontexts.h"
#include "platform/ui/kfilechooser.h"
#include "platform/widgets/kdialogrunner.h"

PlotdeskPrinting::PlotdeskPrinting(PlotdeskCommands& commands, QWidget* parent)
    : m_commands(commands),
      m_parent(parent),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PlotdeskPrinting::~PlotdeskPrinting() = default;

bool PlotdeskPrinting::ChoosePdf(QPrinter& printer) {
    std::string path;
    if (!KFileChooser::Save(kPdfFilter, "PDF", std::string(), path)) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    return true;
}

bool PlotdeskPrinting::PrintPages(QPrinter& printer, QPainter& painter) {
    // Whole millimetres of the page, as the printer reports them.
    const QRectF page = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    const long widthMm = static_cast<long>(page.width());
    const long heightMm = static_cast<long>(page.height());
    const int pages = m_commands.BeginPrinting(widthMm, heightMm);
    if (pages <= 0) return false;
    const double unitsPerTenth = printer.resolution() / 254.0;
    const double pageHeight = printer.pageLayout().fullRectPixels(printer.resolution()).height();
    for (int k = 0; k < pages; ++k) {
        if (k > 0 && !printer.newPage()) return false;
        painter.save();
        painter.resetTransform();
        painter.translate(0, -pageHeight * k);
        painter.scale(unitsPerTenth, -unitsPerTenth);
        const KDeviceContexts::Scope handle(&painter);
        const bool printed = m_commands.PrintPage(handle.Handle(), widthMm, heightMm);
        painter.restore();
        if (!printed) return false;
    }
    return true;
}

bool PlotdeskPrinting::Print(bool askFirst) {
    QPrinter& printer = *m_printer;
    printer.setFullPage(true);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        if (!ChoosePdf(printer)) return false;
    } else if (askFirst) {
        QPrintDialog dialog(&printer, m_parent);
        if (KDialogRunner::Exec(dialog) != QDialog::Accepted) return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const bool printed = PrintPages(printer, painter);
    painter.end();
    return printed;
}

void PlotdeskPrinting::PageSetup() {
    QPageSetupDialog dialog(m_printer.get(), m_parent);
    KDialogRunner::Exec(dialog);
}

void PlotdeskPrinting::Preview() {
    QPrintPreviewDialog dialog(m_printer.get(), m_parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* printer) {
                         QPainter painter;
                         if (painter.begin(printer)) {
                             PrintPages(*printer, painter);
                             painter.end();
                         }
                     });
    KDialogRunner::Exec(dialog);
}
