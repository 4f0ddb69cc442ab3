#pragma once

#include <filesystem>
#include <string>

#include "plotserver/devices/plotui.h"

class QWidget;

// The server's screen in Qt: its dialogs through the dialog runner, the send
// windows over the main window, printing through Qt Print Support. Installed
// while the library is loaded. Dialogs need a running QApplication: without
// one they count as cancelled and nothing is shown.
class PlotWidgetsUi : public PlotUi {
public:
    // The printer settings: [Printer] Name (empty: the default printer, "PDF":
    // a PDF file) and PdfFolder, the folder of the PDF files, which are named
    // by the document name. With no printer configured a PDF file is made.
    static constexpr const char* kPdfPrinter = "PDF";
    static std::filesystem::path SettingFile();

    bool RunSetupDialog(PoltSetupPresenter& presenter) override;
    bool RunPlotDialog(PlotDlgPresenter& presenter) override;
    void OpenSendWindow(SendRequest request) override;
    bool Print(const PrintRequest& request) override;

    // The calling thread's main window, null when there is none.
    static QWidget* MainWindow();
    // Where the PDF of a document goes under the current settings.
    static std::filesystem::path PdfPath(const std::string& documentName);
};
