#pragma once

#include <QImage>
#include <memory>
#include <string>

class DraftorOutputCommands;
class QPainter;
class QPrinter;
class QWidget;

// Printing the piece layout through Qt Print Support: the layout's printer
// pages drawn by the plotting server on a painter registered as a device
// context (0.1 mm a unit, y up), page n shifted by n - 1 page heights. With
// no printer installed the pages go to a PDF file the user names.
class DraftorPrinting {
public:
    static constexpr const char* kPdfFilter = "PDF文件(*.PDF)|*.PDF|所有文件(*.*)|*.*||";

    DraftorPrinting(DraftorOutputCommands& commands, QWidget* parent);
    ~DraftorPrinting();

    // 57607 with the print dialog, 57608 straight to the printer.
    bool Print(bool askFirst);
    // 57606: the page setup of the printer the next print uses.
    void PageSetup();
    // 57609.
    void Preview();

    // Draws every page on a started painter of the printer; false when the
    // layout has no page.
    bool PrintPages(QPrinter& printer, QPainter& painter);
    // One page of the layout as an image at the given resolution.
    QImage RenderPage(int page, double widthMm, double heightMm, double dotsPerMm);

private:
    // Without a printer: the PDF file the pages go to; false when cancelled.
    bool ChoosePdf(QPrinter& printer);
    void DrawPage(QPainter& painter, int page, double pageHeightDevice, double unitsPerTenth,
                  long widthMm, long heightMm);

    DraftorOutputCommands& m_commands;
    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
};
