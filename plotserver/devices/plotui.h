#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plotserver/devices/plotsender.h"
#include "plotserver/output/plotpage.h"
#include "plotserver/settings/poltobject.h"

class IIPrintFile;
class PlotDlgPresenter;
class PlotJob;
class PoltSetupPresenter;

// What the plotting server shows on screen: its modal dialogs, the send
// windows and the printer. The server's widgets install the Qt form when the
// library is loaded; without one the dialogs count as cancelled and nothing
// is sent or printed.
class PlotUi {
public:
    // A send for a window to own and start.
    struct SendRequest {
        PlotSender::Kind kind = PlotSender::Kind::Port;
        PortSetting setting;
        IIPrintFile* file = nullptr;  // the sender takes its own reference
        std::vector<std::pair<std::shared_ptr<PlotJob>, std::string>> files;
    };

    // A print job of pages already laid out: page i is drawn by the callback
    // on a painter in 0.1 mm units, y up, with the page's top left corner at
    // the origin.
    struct PrintRequest {
        std::string documentName;
        double paperWidth = 0;   // millimetres
        double paperLength = 0;  // millimetres
        int pageCount = 0;
        std::function<void(int handle, int page)> drawPage;
    };

    virtual ~PlotUi();

    // True when closed with OK.
    virtual bool RunSetupDialog(PoltSetupPresenter& presenter) = 0;
    virtual bool RunPlotDialog(PlotDlgPresenter& presenter) = 0;
    // Shows the modeless send window of the request and starts the send; it
    // returns at once.
    virtual void OpenSendWindow(SendRequest request) = 0;
    // Prints on the printer the settings choose (a PDF file when none is
    // configured); false when nothing was printed.
    virtual bool Print(const PrintRequest& request) = 0;

    // Not owned.
    static void Install(PlotUi* ui);
    static PlotUi* Installed();
};
