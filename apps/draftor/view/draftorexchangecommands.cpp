/*
 * Runs the document's file-exchange commands. Each checks for a frame host and, for the imports, a
 * selected design frame through CheckTargetFrame. It then asks the user for a path and hands the
 * file to the digitizer or DXF reader or to the DXF writer. Only after a successful import does
 * AfterImport mark the document modified and refresh the view.
 */
#include "apps/draftor/view/draftorexchangecommands.h"

#include <string>

#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/exchange/kdxfexport.h"
#include "apps/draftor/exchange/kdxfimport.h"
#include "apps/draftor/import/kdigitfileimport.h"
#include "apps/draftor/view/draftorview.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/view/kviewhost.h"
#include "frame/command/kcommand.h"
#include "frame/ui/kuiservice.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"
#include "platform/ui/kprompt.h"

namespace {
// Empty without a system setting; both imports start their file dialog here.
std::string DigitizerFolder() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    return setting ? setting->DigitizerPath : std::string();
}
}  // namespace

// A frame ID of 0 counts as a design frame; a missing layer or selection also shows the message.
bool DraftorExchangeCommands::CheckTargetFrame(const char* caption) const {
    const KLayer* layer = m_document.GetLayer();
    const KFrame* frame = layer ? layer->GetSelFrame() : nullptr;
    if (frame && frame->GetFrameID() == 0) {
        return true;
    }
    KPrompt::Message(kNoTargetFrame, caption, KPrompt::IconEnum::Information);
    return false;
}

// Only reached after CheckTargetFrame passed, so the layer is there. Arranging and redrawing come
// after the commands have gone out.
void DraftorExchangeCommands::AfterImport() {
    m_document.SetModifiedFlag(1);
    m_document.GetLayer()->RemoveAllSelObject();
    if (KDataLib* library = KGlobalData::GetSysDataLib()) {
        library->CreateSimpleDataList();
    }
    KCommand::SendCommand(KCommandEnum::PatternsAdded);
    KCommand::SendCommand(KCommandEnum::SelectionChanged);
    KCommand::SendCommand(KCommandEnum::LayerReplaced);
    m_view.OnCommand(DraftorView::kCmdAutoArrange);
    m_view.DelayEraseBkgnd(1);
    if (KViewHost* host = m_view.GetHost()) {
        host->InvalidateAll();
    }
}

bool DraftorExchangeCommands::OnImportDigitizer() {
    if (!m_document.GetFrameHost() || !CheckTargetFrame(kOpenCaption)) {
        return false;
    }
    std::string path;
    if (!KUiService::Current().ChooseOpenFile(kDigitFilter, kDigitExtension, DigitizerFolder(), path)) {
        return false;
    }
    KFile file;
    // A file that fails to open and one that fails to import get the same message.
    if (!file.Open(path)) {
        KPrompt::Message(kOpenFailed, kOpenCaption, KPrompt::IconEnum::Information);
        return false;
    }
    KDigitFileImport import;
    import.SetLayer(m_document.GetLayer());
    if (!import.Import(&file)) {
        KPrompt::Message(kOpenFailed, kOpenCaption, KPrompt::IconEnum::Information);
        return false;
    }
    AfterImport();
    return true;
}

bool DraftorExchangeCommands::OnExportDxf() {
    KLayer* layer = m_document.GetLayer();
    // Unlike the imports, any selected frame will do, and a refusal shows no message.
    if (!m_document.GetFrameHost() || !layer || !layer->GetSelFrame() || !KGlobalData::GetSysSizeTable()) {
        return false;
    }
    std::string path;
    if (!KUiService::Current().ChooseSaveFile(kDxfSaveFilter, kDxfExtension, {}, {}, path)) {
        return false;
    }
    // Only a result of 1 counts as written.
    return KDxfExport::ExportDxf(path, layer) == 1;
}

bool DraftorExchangeCommands::OnImportDxf() {
    if (!m_document.GetFrameHost() || !CheckTargetFrame(kDxfCaption) || !KGlobalData::GetSysSizeTable()) {
        return false;
    }
    std::string path;
    if (!KUiService::Current().ChooseOpenFile(kBdxfOpenFilter, kBdxfExtension, DigitizerFolder(), path)) {
        return false;
    }
    // A failed DXF import returns without a message, unlike the digitizer import.
    if (!KDxfImport::ImportDxf(path, m_document.GetLayer())) {
        return false;
    }
    AfterImport();
    return true;
}
