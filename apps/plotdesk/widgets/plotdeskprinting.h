#pragma once

#include <memory>

class PlotdeskCommands;
class QPainter;
class QPrinter;
class QWidget;

// Printing the current job through Qt Print Support: the plotting server
// draws page k on a painter registered as a device context (0.1 mm a unit,
// y up), shifted up by k - 1 printable heights. With no printer installed
// the pages go to a PDF file the user names.
class PlotdeskPrinting {
public:
    static constexpr const char* kPdfFilter = "PDF文件(*.PDF)|*.PDF|所有文件(*.*)|*.*||";

    PlotdeskPrinting(PlotdeskCommands& commands, QWidget* parent);
    ~PlotdeskPrinting();

    // 57607 with the print dialog, 57608 straight to the printer.
    bool Print(bool askFirst);
    void PageSetup();
    void Preview();

private:
    bool ChoosePdf(QPrinter& printer);
    bool PrintPages(QPrinter& printer, QPainter& painter);

    PlotdeskCommands& m_commands;
    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
};
