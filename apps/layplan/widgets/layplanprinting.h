#pragma once

#include <QString>

#include <memory>

class LayplanView;
class QPainter;
class QPrinter;
class QWidget;

// Printing the selected bed through Qt Print Support: the view counts the
// printer pages and draws each in 0.1 mm units (y up) on a painter
// registered as a device context, page k shifted up by k - 1 page heights.
// With no printer installed the pages go to a PDF file the user names.
class LayplanPrinting {
public:
    static constexpr const char* kPdfFilter = "PDF文件(*.PDF)|*.PDF|所有文件(*.*)|*.*||";

    LayplanPrinting(LayplanView& view, QWidget* parent);
    ~LayplanPrinting();

    // 57607 with the print dialog, 57608 straight to the printer.
    bool Print(bool askFirst);
    // 57609.
    void Preview();
    // Every page into the PDF file; false when there was nothing to print.
    bool PrintToPdf(const QString& path);
    // Draws every page on a started painter of the printer; false when the
    // bed has no page.
    bool PrintPages(QPrinter& printer, QPainter& painter);

private:
    LayplanView& m_view;
    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
};
