/*
 * Holds the one installed PlotUi in a function-local atomic slot; installing null empties it
 * again.
 */
#include "plotserver/devices/plotui.h"

#include <atomic>

namespace {

std::atomic<PlotUi*>& Slot() {
    static std::atomic<PlotUi*> ui = nullptr;
    return ui;
}

}  // namespace

PlotUi::~PlotUi() = default;

void PlotUi::Install(PlotUi* ui) { Slot() = ui; }

PlotUi* PlotUi::Installed() { return Slot(); }
