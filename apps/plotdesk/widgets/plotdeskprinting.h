#pragma once

#include "platform/widgets/kpageprinting.h"

class PlotdeskCommands;
class QWidget;

// Printing the current job: the plotting server draws its printer pages; a
// page the server fails to draw ends the print as failed.
class PlotdeskPrinting : public KPagePrinting {
public:
    // 57607 Print(true) with the print dialog, 57608 Print(false) straight to
    // the printer.
    PlotdeskPrinting(PlotdeskCommands& commands, QWidget* parent);
};
