/*
 * Builds the printing object by giving KPagePrinting two callbacks into the commands. One begins a
 * print at a page size in millimetres and the other draws each page on a device handle, with
 * settings that stop at a failed page.
 */
#include "apps/plotdesk/widgets/plotdeskprinting.h"

#include "apps/plotdesk/commands/plotdeskcommands.h"

namespace {
KPagePrinting::Settings PlotdeskSettings() {
    KPagePrinting::Settings settings;
    settings.stopOnFailedPage = true;
    return settings;
}
}  // namespace

PlotdeskPrinting::PlotdeskPrinting(PlotdeskCommands& commands, QWidget* parent)
    : KPagePrinting({[&commands](long widthMm, long heightMm) { return commands.BeginPrinting(widthMm, heightMm); },
                     [&commands](long hdc, long widthMm, long heightMm) {
                         return commands.PrintPage(hdc, widthMm, heightMm);
                     }},
                    PlotdeskSettings(), parent) {}
