#pragma once

#include "platform/widgets/kpageprinting.h"

class DraftorOutputCommands;
class QWidget;

// Printing the piece layout: its printer pages drawn by the plotting server.
// Printing and preview need a plotter; the PDF file is asked through the
// tools' dialog service.
class DraftorPrinting : public KPagePrinting {
public:
    // 57607 Print(true) with the print dialog, 57608 Print(false) straight to
    // the printer, 57606 PageSetup, 57609 Preview.
    DraftorPrinting(DraftorOutputCommands& commands, QWidget* parent);
};
