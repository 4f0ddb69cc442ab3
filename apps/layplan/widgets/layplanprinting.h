#pragma once

#include "platform/widgets/kpageprinting.h"

class LayplanView;
class QWidget;

// Printing the selected bed: the view counts its printer pages and draws
// them; a page the view fails to draw leaves the others printing.
class LayplanPrinting : public KPagePrinting {
public:
    // 57607 Print(true) with the print dialog, 57608 Print(false) straight to
    // the printer, 57609 Preview.
    LayplanPrinting(LayplanView& view, QWidget* parent);
};
