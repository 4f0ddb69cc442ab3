/*
 * Runs the view's output commands on the document's KOutputLayout. Each first asks CheckPlotter
 * whether the layout's print manager is valid, showing kNoPlotter when it is not, then hands the
 * work to the layout. The layout dialog opens only through the runner from SetDialogRunner, and
 * only when no two visible pieces share a name.
 */
#include "apps/draftor/view/draftoroutputcommands.h"

#include <unordered_set>

#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/output/koutputlayout.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "frame/ui/kuiservice.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"
#include "platform/ui/kwaitcursor.h"

KOutputLayout& DraftorOutputCommands::Layout() {
    return m_document.GetOutputLayout();
}

bool DraftorOutputCommands::CheckPlotter() {
    if (Layout().GetPrintManage().IsValid()) {
        return true;
    }
    KPrompt::Message(kNoPlotter, DraftorTitles::kAppTitle, KPrompt::IconEnum::None);
    return false;
}

void DraftorOutputCommands::OnPlotSetup() {
    if (CheckPlotter()) {
        Layout().EditPOLT();
    }
}

void DraftorOutputCommands::OnPlot() {
    if (CheckPlotter()) {
        // The wait cursor lasts until Plot returns.
        KWaitCursor wait;
        Layout().Plot(0);
    }
}

void DraftorOutputCommands::OnWritePLT() {
    WritePLTAsked(Layout());
}

// Static, so it checks the print manager itself instead of through CheckPlotter. The dialog starts
// in the setting's PLT folder, or with no folder when there is no setting.
void DraftorOutputCommands::WritePLTAsked(KOutputLayout& layout) {
    if (!layout.GetPrintManage().IsValid()) {
        KPrompt::Message(kNoPlotter, DraftorTitles::kAppTitle, KPrompt::IconEnum::None);
        return;
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    std::string path;
    if (!KUiService::Current().ChooseSaveFile(kPltFilter, kPltExtension,
                                              setting ? setting->PltPath : std::string(), {}, path)) {
        return;
    }
    if (!layout.WritePLT(0, path)) {
        KPrompt::Message(kWriteFailed, DraftorTitles::kAppTitle, KPrompt::IconEnum::Information);
    }
}

// Looks at the top layer, not this document's. Hidden and null pieces are skipped. Visible names
// A, B, A return true at the third, when insert reports the name already there.
bool DraftorOutputCommands::HasSameNames() {
    const KLayer* layer = KDocument::GetTopLayer();
    if (!layer || layer->GetPatternCount() < 2) {
        return false;
    }
    std::unordered_set<std::string> names;
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        const KPattern* piece = layer->GetAtPattern(i);
        if (piece && piece->GetVisible() && !names.insert(piece->GetName()).second) {
            return true;
        }
    }
    return false;
}

void DraftorOutputCommands::OnOutputDialog() {
    if (HasSameNames()) {
        KPrompt::Message(kSameNames, DraftorTitles::kAppTitle, KPrompt::IconEnum::None);
        return;
    }
    // Without a runner the command does nothing.
    if (m_dialog) {
        m_dialog(Layout());
    }
}

int DraftorOutputCommands::BeginPrinting(long pageWidth, long pageHeight) {
    if (!CheckPlotter()) {
        return 0;
    }
    // Without a queue, 0 pages are returned after the message.
    return Layout().GetPrintPageCount(0, pageWidth, pageHeight);
}

void DraftorOutputCommands::PrintPage(long hdc, long pageWidth, long pageHeight) {
    if (CheckPlotter()) {
        Layout().PrintPage(hdc, pageWidth, pageHeight);
    }
}
