#pragma once

#include "core/model/plot/kprinting.h"

// The output layout's hold on the plot queue: the program's plot-queue
// client under the name the layout code uses.
class KPrintManagePtr : public KPrinting {
public:
    bool IsValid() const { return IsUsable(); }
};
