/*
 * Adapts the output commands to the generic page printing. Page setup and drawing go to
 * DraftorOutputCommands, printing is allowed only when its plotter check passes, and the PDF path
 * comes from the current UI service's save dialog. Every callback holds a reference to the
 * commands, so they must outlive this object.
 */
#include "apps/draftor/widgets/draftorprinting.h"

#include "apps/draftor/view/draftoroutputcommands.h"
#include "frame/ui/kuiservice.h"

namespace {
KPagePrinting::Pages LayoutPages(DraftorOutputCommands& commands) {
    return {[&commands](long widthMm, long heightMm) { return commands.BeginPrinting(widthMm, heightMm); },
            [&commands](long hdc, long widthMm, long heightMm) {
                commands.PrintPage(hdc, widthMm, heightMm);
                // Drawing a page is never reported as failed.
                return true;
            }};
}

KPagePrinting::Settings DraftorSettings(DraftorOutputCommands& commands) {
    KPagePrinting::Settings settings;
    settings.mayPrint = [&commands] { return commands.CheckPlotter(); };
    settings.choosePdf = [](std::string& path) {
        return KUiService::Current().ChooseSaveFile(KPagePrinting::kPdfFilter, "PDF", {}, {}, path);
    };
    return settings;
}
}  // namespace

DraftorPrinting::DraftorPrinting(DraftorOutputCommands& commands, QWidget* parent)
    : KPagePrinting(LayoutPages(commands), DraftorSettings(commands), parent) {}
