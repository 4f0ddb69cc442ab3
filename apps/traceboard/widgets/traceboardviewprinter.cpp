/*
 * Renders the view into an off-screen surface the size of its client area, then draws that image
 * onto the printer. Print and PrintDirect differ only in how KTextPrinter sets up its printer.
 * Preview calls PrintView each time the preview window asks for pages.
 */
#include "apps/traceboard/widgets/traceboardviewprinter.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "apps/traceboard/view/chxrinputmanagerview.h"
#include "core/widgets/print/ktextprinter.h"
#include "platform/surface/ksurface.h"
#include "platform/widgets/kdialogrunner.h"

namespace TraceboardViewPrinter {

bool PrintView(CHXRInputManagerView& view, QPrinter& printer) {
    const KDeviceSize client = view.GetClientSize();
    // Both sides are clamped to at least 1, so a view with no client area still gives a surface,
    // white under the view's drawing.
    KSurface page(std::max(client.cx, 1), std::max(client.cy, 1), kColorWhite);
    view.DrawPage(page);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QImage& image = page.GetImage();
    const QRect area = painter.viewport();
    // For example, an 800 x 600 image on a 4800 x 6800 viewport becomes 4800 x 3600, placed at the
    // viewport's top-left.
    const QSize fitted = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(area.topLeft(), fitted), image);
    return painter.end();
}

bool Print(CHXRInputManagerView& view) {
    KTextPrinter printer;
    // When InitPrint fails, && stops before PrintView.
    return printer.InitPrint() && PrintView(view, *printer.GetPrinter());
}

bool PrintDirect(CHXRInputManagerView& view) {
    KTextPrinter printer;
    return printer.InitDefault() && PrintView(view, *printer.GetPrinter());
}

void Preview(CHXRInputManagerView& view) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&view](QPrinter* target) { PrintView(view, *target); });
    KDialogRunner::Exec(preview);
}

}  // namespace TraceboardViewPrinter
