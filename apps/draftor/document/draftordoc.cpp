/*
 * Runs the pattern document's file and edit commands: new, open, save, save as, part save and
 * insert, undo, redo and the timed autosave. Opening reads into a scratch layer and size table
 * first. It then swaps them into the document and the global size table, keeping copies of the old
 * state so a memory failure mid-swap can put it back. Saving writes through KPatternEnvelope and
 * then points the path and autosave name at the new file. The current document is a process-wide
 * pointer, and the setting, variable record, size table and undo history are shared through
 * KGlobalData and static calls.
 */
#include "apps/draftor/document/draftordoc.h"

#include "apps/draftor/view/draftorbarcontrols.h"

#include <filesystem>
#include <cerrno>
#include <new>
#include <system_error>

#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/parttools/kdepartmentinserttool.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/tools/ktool.h"
#include "core/model/tools/ktoolcommand.h"
#include "core/model/tools/ktoolcommands.h"
#include "apps/draftor/document/draftorautosavename.h"
#include "pattern/file/kpatternenvelope.h"
#include "apps/draftor/document/draftorframehost.h"
#include "apps/draftor/document/draftorpreviewchooser.h"
#include "frame/command/kcommand.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "core/view/kviewhost.h"
#include "pattern/file/kfilepassword.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/model/kdepartment.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"
#include "platform/file/ksavename.h"
#include "platform/system/kprogramfolder.h"
#include "platform/ui/kcommandguard.h"
#include "platform/ui/kprompt.h"
#include "apps/draftor/undo/draftorundomanage.h"

namespace {
// Each constructor sets this, and only the same document's destructor clears it. A newer document
// therefore takes over, and destroying an older one leaves it alone.
DraftorDoc* g_currentDoc = nullptr;

// localtime_r fills a local copy, so the result does not share the C library's static tm.
std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The toolbar combos a new document and an open set.
constexpr unsigned kComboGradeType = 5304;
constexpr unsigned kComboSymbolType = 32929;
constexpr unsigned kComboSymbolSize = 32930;
constexpr unsigned kComboFontName = 32884;
constexpr unsigned kComboFontSize = 32885;

// Rebuilds the system data library's simple data list, when the library exists, after the layer
// changes.
void RebuildSimpleData() {
    if (KDataLib* library = KGlobalData::GetSysDataLib()) {
        library->CreateSimpleDataList();
    }
}

// The two header texts the document clears: bytes 12 to 31 of the record.
void ClearHeaderTexts() {
    // Both arrays are zeroed in place, so no password remains in the record until LoadFrom or
    // KFilePassword::Set writes one.
    KSystemVariable* record = KGlobalData::GetSysVariable();
    record->Reserved().fill(0);
    record->Password().fill(0);
}

// Through the UI service: its open choice with preview when it has one.
bool ChoosePreviewFile(int kind, const std::string& filter, const std::string& startFolder, std::string& path) {
    KUiService& ui = KUiService::Current();
    // When the current UI service is not a DraftorPreviewChooser, the plain open chooser is used
    // with no preview.
    if (auto* chooser = dynamic_cast<DraftorPreviewChooser*>(&ui)) {
        return chooser->ChoosePreviewFile(kind, filter, startFolder, path);
    }
    return ui.ChooseOpenFile(filter, std::string(), startFolder, path);
}

// Undo, redo and the command rollback call this before the layer changes, so no active tool is
// left working on it.
void EndCurrentTool() {
    if (KScrollView* view = KScrollView::GetCurrentView()) {
        if (KTool* tool = view->GetToolCommands().GetCurrTool()) {
            tool->Exit();
        }
    }
}
}  // namespace

// Registers this document as the current one and takes its first autosave name from the real
// clock.
DraftorDoc::DraftorDoc() : m_localTime(LocalNow) {
    g_currentDoc = this;
    NewAutoSaveName();
}

DraftorDoc::~DraftorDoc() {
    if (g_currentDoc == this) {
        g_currentDoc = nullptr;
    }
}

DraftorDoc* DraftorDoc::GetCurrentDoc() {
    return g_currentDoc;
}

// An empty source restores the real clock. Either way, the autosave name is rebuilt at once from
// the new source.
void DraftorDoc::SetLocalTimeSource(LocalTimeSource source) {
    m_localTime = source ? std::move(source) : LocalTimeSource(LocalNow);
    NewAutoSaveName();
}

void DraftorDoc::NewAutoSaveName() {
    m_autoSaveName = DraftorAutoSaveName::FromTime(m_localTime());
}

// Returns 0 when the base class refuses, else 1. The selection is cleared before the two commands
// are sent, so their listeners see an empty selection. The autosave name is renewed last, from the
// time source.
int DraftorDoc::OnNewDocument() {
    if (!KDocument::OnNewDocument()) {
        return 0;
    }
    // The view state is process-wide: a piece view left by the last document
    // would draw nothing of the new one's design frame. As loading does.
    if (const KFrame* frame = GetCurrFrame(); frame && frame->GetFrameID() == 0) {
        KFrame::SetViewState(kViewDesign);
    }
    SetPathName(std::string());
    SetModifiedFlag(0);
    ClearHeaderTexts();
    KUndoManage::RemoveAll();
    m_outputLayout.CheckItems();
    RebuildSimpleData();
    ShowNewDocumentCombos();
    RemoveAllSelObject();
    KCommand::SendCommand(KCommandEnum::SelectionChanged);
    KCommand::SendCommand(KCommandEnum::DocumentReset);
    NewAutoSaveName();
    return 1;
}

// Returns whether the caller may go on. It is true when there are no changes, on No, or after a
// successful save on Yes; it is false on Cancel or a failed save.
bool DraftorDoc::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    switch (KPrompt::AskWithCancel(kSaveQuestion, kSaveCaption)) {
    case KPrompt::AnswerEnum::Yes:
        return OnFileSave();
    case KPrompt::AnswerEnum::No:
        return true;
    case KPrompt::AnswerEnum::Cancel:
        break;
    }
    return false;
}

void DraftorDoc::OnFileOpen() {
    if (!m_frame || !SaveModified()) {
        return;
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    std::string path;
    // Without a system setting, the chooser starts with an empty folder.
    if (!ChoosePreviewFile(kPreviewPattern, kOpenFilter, setting ? setting->PatternPath : std::string(), path)) {
        return;
    }
    OpenPath(path);
}

bool DraftorDoc::OpenPath(const std::string& path) {
    try {
        KFile file;
        if (!file.Open(path)) {
            // The errno left by the failed open is passed to the message.
            KCommandGuard::TellOpenFailed(errno);
            return false;
        }
        return LoadFrom(file, path);
    } catch (const std::bad_alloc&) {
        // Not the file's fault: say so (the document is swapped in whole).
        KCommandGuard::TellOutOfMemory(kOpenCaption);
        return false;
    }
}

// Returns false, with the document unchanged, on a wrong or cancelled password or a damaged file.
// Reading goes into scratch objects so such a failure never reaches the open document.
bool DraftorDoc::LoadFrom(KFile& file, const std::string& path) {
    std::string password;
    KSystemVariable header;
    // Only the header is peeked. A file without one is read with an empty password and leaves the
    // record cleared after the swap.
    const bool hasHeader = KPatternFile::PeekHeader(&file, true, header);
    if (hasHeader && KFilePassword::IsSet(header)) {
        // A wrong or cancelled password changes nothing and says nothing.
        if (!KUiService::Current().EnterPassword(password) ||
            !KFilePassword::Matches(header, password)) {
            return false;
        }
    }
    KLayer scratchLayer;
    KSizeTable scratchTable;
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    if (table) {
        // A block of the older form has no inch-fraction mode: the current
        // one stays.
        scratchTable.GetSizeGroup().SetHexMode(table->GetSizeGroup().GetHexMode());
    }
    bool loaded = false;
    try {
        loaded = KPatternEnvelope::Read(file, scratchLayer, scratchTable, password);
    } catch (const std::bad_alloc&) {
        // Not the file's fault: say so and change nothing.
        KCommandGuard::TellOutOfMemory(DraftorTitles::kAppTitle);
        return false;
    } catch (...) {
        loaded = false;
    }
    // Any exception other than bad_alloc from the reader counts as a damaged file. The grading
    // combo is then refreshed from the unchanged layer.
    if (!loaded) {
        KPrompt::Message(kDamaged, DraftorTitles::kAppTitle, KPrompt::IconEnum::None);
        ShowGradingMethod();
        return false;
    }

    // What puts the open document back, made before anything changes: from
    // the swap on, running out of memory undoes the open.
    auto layer = std::make_unique<KLayer>();
    const std::string keptPath = GetPathName();
    const std::string keptAutoSaveName = m_autoSaveName;
    const int keptModified = IsModified();
    KSystemVariable* record = KGlobalData::GetSysVariable();
    const KSystemVariable keptRecord = *record;
    // The new layer takes the scratch content by swap. SetLayer hands back the old layer, which
    // kept holds so the catch can reinstall it.
    layer->Swap(scratchLayer);
    std::unique_ptr<KLayer> kept = SetLayer(std::move(layer));
    // Tells the catch whether the global table already holds the opened one, so only a swap that
    // happened is swapped back.
    bool tableSwapped = false;
    try {
        // The table's swap may copy (and so allocate): inside.
        if (table) {
            table->Swap(scratchTable);
            tableSwapped = true;
        }
        // The record now holds the opened file's password, sealed, so a later
        // save keeps it and no other file's password passes to this one.
        ClearHeaderTexts();
        if (hasHeader) {
            record->Password() = header.Password();
            KFilePassword::SealClear(*record);
        }
        SetPathName(path);
        // The autosave name now follows the file: for example, a path ending in shirt.kpd gives
        // autoshirt.kpd.
        m_autoSaveName = DraftorAutoSaveName::FromPath(path);
        SetModifiedFlag(0);
        RemoveAllSelObject();
        ShowReplacedLayer();
        KScrollView::ZoomFull();
        Repaint();
        if (m_frame) {
            m_frame->DocumentPathChanged(path);
        }
        // Last: it drops the layout's items of the old layer for good.
        m_outputLayout.CheckItems();
    } catch (const std::bad_alloc&) {
        // The old layer comes back with its own selection.
        SetLayer(std::move(kept));
        if (tableSwapped) {
            table->Swap(scratchTable);
        }
        *record = keptRecord;
        SetModifiedFlag(keptModified);
        SetPathName(keptPath);
        m_autoSaveName = keptAutoSaveName;
        ShowReplacedLayer();
        Repaint();
        // Rethrown after the rollback so the caller's bad_alloc handler, such as the one in
        // OpenPath, reports it.
        throw;
    }
    // The old document's history goes only once the new one is in.
    KUndoManage::RemoveAll();
    return true;
}

// Refreshes what depends on the layer after it is replaced or restored: the data list, the grading
// combo and both notifications.
void DraftorDoc::ShowReplacedLayer() {
    RebuildSimpleData();
    ShowGradingMethod();
    KCommand::SendCommand(KCommandEnum::SelectionChanged);
    KCommand::SendCommand(KCommandEnum::LayerReplaced);
}

// With no path, this goes to Save As. With protection on, a password is asked for only if the
// record holds none, and a cancelled entry still saves. With protection off, or with no setting,
// the record's texts are cleared before writing.
bool DraftorDoc::OnFileSave() {
    if (!m_frame) {
        return false;
    }
    if (GetPathName().empty()) {
        return OnFileSaveAs();
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    if (setting && setting->AskRegradeOnSave &&
        !KPrompt::Ask(kRegradeQuestion, kSaveCaption)) {
        return false;
    }
    KSystemVariable* record = KGlobalData::GetSysVariable();
    if (setting && setting->PasswordProtect) {
        if (!KFilePassword::IsSet(*record)) {
            std::string password;
            if (KUiService::Current().EnterPassword(password)) {
                KFilePassword::Set(*record, password);
            }
        }
    } else {
        ClearHeaderTexts();
    }
    return SaveTo(GetPathName());
}

namespace {
// The name Save As offers a document never saved.
constexpr const char* kNewFileName = "无标题.kpd";
}  // namespace

// Unlike Save, this always clears the record first and asks for a fresh password when protection
// is on. The new file therefore carries a password only if one is typed here.
bool DraftorDoc::OnFileSaveAs() {
    if (!m_frame) {
        return false;
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    if (setting && setting->AskRegradeOnSave &&
        !KPrompt::Ask(kRegradeQuestion, kSaveCaption)) {
        return false;
    }
    // The choice starts in the pattern-file folder with the document's name.
    const std::string suggested =
        KSaveName::Propose(setting ? std::filesystem::path(setting->PatternPath) : std::filesystem::path(),
                           GetPathName(), kNewFileName);
    std::string path;
    if (!KUiService::Current().ChooseSaveFile(kSaveFilter, {}, {}, suggested, path)) {
        return false;
    }
    ClearHeaderTexts();
    if (setting && setting->PasswordProtect) {
        std::string password;
        if (KUiService::Current().EnterPassword(password)) {
            KFilePassword::Set(*KGlobalData::GetSysVariable(), password);
        }
    }
    return SaveTo(path);
}

// Returns true only when the envelope wrote the file. Then the path, autosave name and frame
// follow the new path, and the modified flag is cleared. Any other failure shows the save-failed
// message and leaves the path and flag as they were.
bool DraftorDoc::SaveTo(const std::string& path) {
    bool saved = false;
    try {
        saved = GetLayer() &&
                KPatternEnvelope::SaveAs(path, *GetLayer(), KGlobalData::GetSysSizeTable());
    } catch (const std::bad_alloc&) {
        KCommandGuard::TellOutOfMemory(kSaveCaption);
        return false;
    } catch (...) {
        saved = false;
    }
    if (!saved) {
        KPrompt::Message(kSaveFailed, kSaveCaption, KPrompt::IconEnum::Information);
        return false;
    }
    AfterFileChanged(path);
    SetModifiedFlag(0);
    return true;
}

// Asks a throwaway department bound to the current layer and frame whether it can be saved. The
// answer is also false when there is no system size table.
bool DraftorDoc::CanSavePart() const {
    KDepartment part;
    part.SetLayer(GetLayer());
    part.SetFrame(GetCurrFrame());
    return KGlobalData::GetSysSizeTable() && part.CanSaveDepartment();
}

bool DraftorDoc::OnSavePart() {
    KSizeTable* sizes = KGlobalData::GetSysSizeTable();
    if (!m_frame || !sizes || !CanSavePart()) {
        return false;
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    std::string path;
    if (!KUiService::Current().ChooseSaveFile(kPartSaveFilter, {},
                                              setting ? setting->PartPath : std::string(), {}, path)) {
        return false;
    }
    KDepartment part;
    part.SetDepartmentType(KDepartment::kFrameType);
    part.SetLayer(GetLayer());
    part.SetFrame(GetCurrFrame());
    part.SetSizeTable(sizes);
    bool saved = false;
    try {
        KFile file;
        // Both steps must succeed: the department writes into the KFile, and SaveAs then writes
        // that to the chosen path.
        saved = part.SaveDepartment(&file) && file.SaveAs(path);
    } catch (const std::bad_alloc&) {
        KCommandGuard::TellOutOfMemory(kSaveCaption);
        return false;
    } catch (...) {
        saved = false;
    }
    if (!saved) {
        KPrompt::Message(kSaveFailed, kSaveCaption, KPrompt::IconEnum::Information);
    }
    return saved;
}

// Inserts nothing itself: after checking that the file opens, it hands the path to the department
// insert tool and makes that tool current. It returns false on a failed check, a cancelled choice,
// a file that does not open, or no such tool under kCommandId.
bool DraftorDoc::OnInsertPart() {
    KScrollView* view = KScrollView::GetCurrentView();
    if (!m_frame || !view || !GetLayer() || !GetCurrFrame() || !KGlobalData::GetSysSizeTable()) {
        return false;
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    std::string path;
    if (!ChoosePreviewFile(kPreviewPart, kPartOpenFilter, setting ? setting->PartPath : std::string(), path)) {
        return false;
    }
    KFile file;
    if (!file.Open(path)) {
        KPrompt::Message(kOpenFailed, kOpenCaption, KPrompt::IconEnum::Information);
        return false;
    }
    KToolCommand* command = view->GetToolCommands().FindTool(KDepartmentInsertTool::kCommandId);
    auto* tool = command ? dynamic_cast<KDepartmentInsertTool*>(command->GetTool()) : nullptr;
    if (!tool) {
        return false;
    }
    tool->SetPath(path);
    view->GetToolCommands().SetCurrTool(KDepartmentInsertTool::kCommandId);
    return true;
}

// Shared by both save paths: the path, the autosave name and the frame all move to the new file
// together.
void DraftorDoc::AfterFileChanged(const std::string& path) {
    SetPathName(path);
    m_autoSaveName = DraftorAutoSaveName::FromPath(path);
    if (m_frame) {
        m_frame->DocumentPathChanged(path);
    }
}

// Returns a rollback for a guarded command. It records the undo tail count now and, when called,
// rolls back only if the count has changed. The selection is cleared and the tool ended before
// _RollBackTo, the same order undo uses.
std::function<void()> DraftorDoc::WatchCommand() {
    KUndoManage* undo = KGlobalData::GetUndoManage();
    const unsigned long kept = undo ? undo->_GetTailCount() : 0;
    return [this, undo, kept] {
        // Only a command that took a snapshot changed the document.
        if (!undo || undo->_GetTailCount() == kept) {
            return;
        }
        RemoveAllSelObject();
        KCommand::SendCommand(KCommandEnum::SelectionChanged);
        EndCurrentTool();
        undo->_RollBackTo(kept);
        m_outputLayout.CheckItems();
        Repaint();
    };
}

// The layer changes only after the selection is cleared and the tool ended. The document is marked
// modified even when there was nothing to undo.
void DraftorDoc::OnEditUndo() {
    RemoveAllSelObject();
    KCommand::SendCommand(KCommandEnum::SelectionChanged);
    EndCurrentTool();
    KUndoManage::Undo();
    m_outputLayout.CheckItems();
    SetModifiedFlag(1);
    Repaint();
}

// Same order as undo; the document is marked modified even when there was nothing to redo.
void DraftorDoc::OnEditRedo() {
    RemoveAllSelObject();
    KCommand::SendCommand(KCommandEnum::SelectionChanged);
    EndCurrentTool();
    KUndoManage::Redo();
    m_outputLayout.CheckItems();
    SetModifiedFlag(1);
    Repaint();
}

bool DraftorDoc::CanUndo() const {
    return KUndoManage::CanUndo();
}

bool DraftorDoc::CanRedo() const {
    return KUndoManage::CanRedo();
}

// Delays background erasing for the current view and invalidates its host. It does nothing when
// there is no current view.
void DraftorDoc::Repaint() {
    if (KScrollView* view = KScrollView::GetCurrentView()) {
        view->DelayEraseBkgnd(1);
        if (KViewHost* host = view->GetHost()) {
            host->InvalidateAll();
        }
    }
}

void DraftorDoc::AutoSave() {
    // Run as a command, since the timer runs it: running out of memory ends
    // this autosave, not the program. The file is written whole or not at
    // all, so the last autosave stays as it was, and the document is only
    // read.
    KCommandGuard(DraftorTitles::kAppTitle, [this] { return WatchCommand(); }).Run([this] {
        auto* undo = dynamic_cast<DraftorUndoManage*>(KGlobalData::GetUndoManage());
        // Nothing is written without a frame, a DraftorUndoManage, or at least one undo step.
        if (!m_frame || !undo || undo->GetUndoCount() == 0) {
            return;
        }
        const std::filesystem::path folder = KProgramFolder::Get() / DraftorAutoSaveName::kFolder;
        std::error_code error;
        // The error_code overload keeps a failure here from throwing; the write below is tried
        // anyway.
        std::filesystem::create_directories(folder, error);

        // The status text is restored on both paths, including when bad_alloc passes up to the
        // guard.
        const std::string kept = m_frame->GetStatusText();
        try {
            m_frame->SetStatusText(kAutoSaving + m_autoSaveName + "...");
            KFile file;
            // When SaveLast fails, nothing is written.
            if (undo->SaveLast(file)) {
                file.SaveAs(folder / m_autoSaveName);
            }
        } catch (const std::bad_alloc&) {
            m_frame->SetStatusText(kept);
            throw;
        }
        m_frame->SetStatusText(kept);
    });
}

// Needs both the toolbar controls and a layer. It selects the grading entry for the layer's mark
// method.
void DraftorDoc::ShowGradingMethod() {
    if (m_controls && GetLayer()) {
        m_controls->SelectComboItem(kComboGradeType, GradingComboIndex(GetLayer()->GetMarkMethod()));
    }
}

void DraftorDoc::ShowNewDocumentCombos() {
    if (!m_controls || !KGlobalData::GetSysDataLib()) {
        return;
    }
    ShowGradingMethod();
    m_controls->SelectComboItem(kComboSymbolType, 0);
    m_controls->SelectComboItem(kComboSymbolSize, 7);
    m_controls->SelectComboItem(kComboFontName, 60);
    m_controls->SelectComboItem(kComboFontSize, 7);
}

// Mark methods 1, 2 and 4 select entries 1, 2 and 3. Any other value, such as 0 or 3, selects
// entry 0.
int DraftorDoc::GradingComboIndex(int markMethod) {
    switch (markMethod) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return 0;
    }
}
