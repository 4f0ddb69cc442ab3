#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QPainter;
class QPrinter;
class QWidget;

// Printing a drawing that the plotting side cuts into printer pages, through
// Qt Print Support: the pages are counted for the printer's page in whole
// millimetres, then each is drawn in 0.1 mm units (y up) on a painter
// registered as a device context, page k shifted up by k - 1 page heights.
// With no printer installed the pages go to a PDF file the user names, once
// the drawing has pages to print.
class KPagePrinting {
public:
    static constexpr const char* kPdfFilter = "PDF文件(*.PDF)|*.PDF|所有文件(*.*)|*.*||";

    // The drawing: how many printer pages of that size it needs (0 or less:
    // nothing to print), and the drawing on a page's device context handle,
    // whose transform already shows that page's band (false when it failed).
    struct Pages {
        std::function<int(long widthMm, long heightMm)> begin;
        std::function<bool(long hdc, long widthMm, long heightMm)> draw;
    };

    // What differs between the programs.
    struct Settings {
        // Asked before printing or previewing; false stops both (say, no
        // plotter). None: always allowed.
        std::function<bool()> mayPrint;
        // A page that fails to draw ends the print as failed; otherwise the
        // remaining pages still print.
        bool stopOnFailedPage = false;
        // The PDF file's path when no printer is installed; false when
        // cancelled. None: the installed file chooser with kPdfFilter.
        std::function<bool(std::string& path)> choosePdf;
        // Whether the preview lets the user change the page setup and the
        // orientation.
        bool pageSetupInPreview = true;
    };

    KPagePrinting(Pages pages, Settings settings, QWidget* parent);
    KPagePrinting(const KPagePrinting&) = delete;
    KPagePrinting& operator=(const KPagePrinting&) = delete;
    ~KPagePrinting();

    // With the print dialog first when askFirst; false when nothing printed.
    bool Print(bool askFirst);
    // Straight to the named printer, with no dialog; false when no printer
    // has that name or nothing printed.
    bool PrintTo(const QString& printerName);
    // The page setup of the printer the next print uses.
    void PageSetup();
    void Preview();

    // Every page into the PDF file; false when there was nothing to print.
    bool PrintToPdf(const QString& path);
    // Draws every page on a started painter of the printer; false when the
    // drawing has no page (or, when set so, a page failed).
    bool PrintPages(QPrinter& printer, QPainter& painter);
    // One page as an image at the given resolution.
    QImage RenderPage(int page, double widthMm, double heightMm, double dotsPerMm);

private:
    // The printer the commands share, its page settings kept between them.
    QPrinter& Printer();
    bool ChoosePdf(QPrinter& printer);
    bool DrawPage(QPainter& painter, int page, double pageHeightDevice, double unitsPerTenth,
                  long widthMm, long heightMm);
    // The counted pages of the given size; false when there are none (or,
    // when set so, a page failed).
    bool DrawPages(QPrinter& printer, QPainter& painter, int pages, long widthMm, long heightMm);
    // The pages the drawing needs on the printer's page.
    struct Count {
        int pages = 0;
        long widthMm = 0;
        long heightMm = 0;
    };
    Count CountPages(const QPrinter& printer);
    // The pages on a printer whose output is set; false when nothing printed,
    // which then leaves no PDF file behind.
    bool PrintOn(QPrinter& printer);
    bool PrintCounted(QPrinter& printer, const Count& count);

    Pages m_pages;
    Settings m_settings;
    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
};
