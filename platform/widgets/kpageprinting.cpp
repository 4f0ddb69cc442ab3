#include "platform/widgets/kpageprinting.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <iterator>
#include <utility>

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

// The preview's page setup and orientation actions, known by the texts the
// dialog gives them (translated as it translates them).
void LockPageSetup(QPrintPreviewDialog& dialog) {
    const QString locked[] = {QCoreApplication::translate("QPrintPreviewDialog", "Page setup"),
                              QCoreApplication::translate("QPrintPreviewDialog", "Portrait"),
                              QCoreApplication::translate("QPrintPreviewDialog", "Landscape")};
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (std::find(std::begin(locked), std::end(locked), action->text()) != std::end(locked)) {
            action->setEnabled(false);
        }
    }
}
}  // namespace

KPagePrinting::KPagePrinting(Pages pages, Settings settings, QWidget* parent)
    : m_pages(std::move(pages)),
      m_settings(std::move(settings)),
      m_parent(parent) {}

KPagePrinting::~KPagePrinting() = default;

QPrinter& KPagePrinting::Printer() {
    // Made at the first print command: a printer loads the print back end,
    // which a program that prints nothing need not wait for at start.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setFullPage(true);
    }
    return *m_printer;
}

bool KPagePrinting::ChoosePdf(QPrinter& printer) {
    std::string path;
    const bool chosen = m_settings.choosePdf ? m_settings.choosePdf(path)
                                             : KFileChooser::Save(kPdfFilter, "PDF", std::string(), path);
    if (!chosen) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    return true;
}

bool KPagePrinting::DrawPage(QPainter& painter, int page, double pageHeightDevice,
                             double unitsPerTenth, long widthMm, long heightMm) {
    painter.save();
    painter.resetTransform();
    // The pages lie one under the other: page k shows the k-th band.
    painter.translate(0, -pageHeightDevice * page);
    painter.scale(unitsPerTenth, -unitsPerTenth);
    const KDeviceContexts::Scope handle(&painter);
    const bool drawn = m_pages.draw(handle.Handle(), widthMm, heightMm);
    painter.restore();
    return drawn;
}

bool KPagePrinting::PrintPages(QPrinter& printer, QPainter& painter) {
    long widthMm = 0, heightMm = 0;
    PageMillimetres(printer, widthMm, heightMm);
    return DrawPages(printer, painter, m_pages.begin(widthMm, heightMm), widthMm, heightMm);
}

bool KPagePrinting::DrawPages(QPrinter& printer, QPainter& painter, int pages, long widthMm, long heightMm) {
    if (pages <= 0) return false;
    const double unitsPerTenth = printer.resolution() / 254.0;
    const double pageHeightDevice = printer.pageLayout().fullRectPixels(printer.resolution()).height();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage()) return false;
        const bool drawn = DrawPage(painter, page, pageHeightDevice, unitsPerTenth, widthMm, heightMm);
        if (!drawn && m_settings.stopOnFailedPage) return false;
    }
    return true;
}

KPagePrinting::Count KPagePrinting::CountPages(const QPrinter& printer) {
    Count count;
    PageMillimetres(printer, count.widthMm, count.heightMm);
    count.pages = m_pages.begin(count.widthMm, count.heightMm);
    return count;
}

bool KPagePrinting::PrintOn(QPrinter& printer) {
    // Counted before the printer opens: an opened printer puts out a blank
    // page, and a PDF file of it, even when there is nothing to print.
    return PrintCounted(printer, CountPages(printer));
}

bool KPagePrinting::PrintCounted(QPrinter& printer, const Count& count) {
    if (count.pages <= 0) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const bool printed = DrawPages(printer, painter, count.pages, count.widthMm, count.heightMm);
    painter.end();
    // Nor does a print that failed leave a PDF file of part of it.
    if (!printed && printer.outputFormat() == QPrinter::PdfFormat) QFile::remove(printer.outputFileName());
    return printed;
}

bool KPagePrinting::PrintToPdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return PrintOn(printer);
}

bool KPagePrinting::Print(bool askFirst) {
    if (m_settings.mayPrint && !m_settings.mayPrint()) return false;
    QPrinter& printer = Printer();
    printer.setFullPage(true);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // Counted before the file is named: with nothing to print the
        // drawing says so first, and no file is asked for.
        const Count count = CountPages(printer);
        if (count.pages <= 0 || !ChoosePdf(printer)) return false;
        return PrintCounted(printer, count);
    }
    if (askFirst) {
        QPrintDialog dialog(&printer, m_parent);
        if (KDialogRunner::Exec(dialog) != QDialog::Accepted) return false;
    }
    return PrintOn(printer);
}

bool KPagePrinting::PrintTo(const QString& printerName) {
    if (m_settings.mayPrint && !m_settings.mayPrint()) return false;
    const QPrinterInfo named = QPrinterInfo::printerInfo(printerName);
    if (named.isNull()) return false;
    QPrinter printer(named, QPrinter::HighResolution);
    printer.setFullPage(true);
    return PrintOn(printer);
}

void KPagePrinting::PageSetup() {
    QPageSetupDialog dialog(&Printer(), m_parent);
    KDialogRunner::Exec(dialog);
}

void KPagePrinting::Preview() {
    if (m_settings.mayPrint && !m_settings.mayPrint()) return;
    QPrintPreviewDialog dialog(&Printer(), m_parent);
    if (!m_settings.pageSetupInPreview) LockPageSetup(dialog);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter* printer) {
        QPainter painter;
        if (painter.begin(printer)) {
            PrintPages(*printer, painter);
            painter.end();
        }
    });
    KDialogRunner::Exec(dialog);
}

QImage KPagePrinting::RenderPage(int page, double widthMm, double heightMm, double dotsPerMm) {
    QImage image(static_cast<int>(widthMm * dotsPerMm), static_cast<int>(heightMm * dotsPerMm),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPage(painter, page, heightMm * dotsPerMm, dotsPerMm / 10.0, static_cast<long>(widthMm),
             static_cast<long>(heightMm));
    return image;
}
