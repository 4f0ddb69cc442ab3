/*
 * Carries out the marker document's commands on the KMaker controller. A command that replaces or
 * changes the marker updates the path, modified flag or autosave name, broadcasts
 * kCmdMarkerChanged and refreshes the view through the hook. Opening loads into a separate layer
 * and swaps it in only after a full load, and rolls back if the follow-up notifications run out of
 * memory. Saving writes the layer into memory before one atomic file write. History lives in the
 * controller's undo manager, which new and open clear and WatchCommand rolls back.
 */
#include "apps/layplan/document/layplandoc.h"

#include <memory>
#include <cerrno>
#include <new>

#include "apps/layplan/document/layplanframehost.h"
#include "marker/model/layer/kmundomanage.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"
#include "platform/file/kfile.h"
#include "platform/file/ksavename.h"
#include "platform/ui/kcommandguard.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kprompt.h"
#include "platform/ui/kwaitcursor.h"

namespace {
// Set by the newest constructor; a destructor clears it only while it still points at that
// document, so destroying an older one leaves a newer one reachable.
LayplanDoc* g_document = nullptr;

// The marker document was replaced or its pieces changed.
constexpr uint32_t kCmdMarkerChanged = 2;

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this local copy rather than the shared static result of std::localtime.
    localtime_r(&now, &local);
    return local;
}
}  // namespace

LayplanDoc::LayplanDoc(KMaker& maker, const std::filesystem::path& programFolder,
                       LocalTimeSource clock)
    : m_maker(maker), m_programFolder(programFolder) {
    // The name holds only month, day, hour and minute, so documents built in the same minute share
    // it.
    m_autoSaveName = AutoSaveNameFromTime(clock ? clock() : LocalNow());
    g_document = this;
}

LayplanDoc::~LayplanDoc() {
    if (g_document == this) g_document = nullptr;
}

LayplanDoc* LayplanDoc::GetDoc() { return g_document; }

std::string LayplanDoc::AutoSaveNameFromTime(const std::tm& localTime) {
    char name[64] = {};
    // The fixed name is 16 characters, well inside the 64-byte buffer.
    std::strftime(name, sizeof name, "save%m%d%H%M.kmd", &localTime);
    return name;
}

std::string LayplanDoc::AutoSaveNameFromPath(const std::string& path) {
    // Only the file name is kept: "dir/a.KMD" gives "autoa.KMD".
    return "auto" + std::filesystem::path(path).filename().string();
}

std::filesystem::path LayplanDoc::GetAutoSaveFolder() const {
    return m_programFolder / kAutoSaveFolder;
}

void LayplanDoc::Refresh() {
    if (m_refresh) m_refresh();
}

void LayplanDoc::ClearHistory() {
    // A controller without an undo manager has no history to clear.
    if (KUndoManage* undo = m_maker.GetUndoManage()) undo->_RemoveAll();
}

void LayplanDoc::PathChanged(const std::string& path) {
    m_path = path;
    // Reached only after a successful save, so the document is unmodified afterwards.
    m_modified = false;
    m_autoSaveName = AutoSaveNameFromPath(path);
    if (m_frame) m_frame->DocumentPathChanged(path);
}

bool LayplanDoc::OnNewDocument() {
    if (IsPlaying()) {
        KPrompt::Message(kNewWhilePlaying, kNewCaption, KPrompt::IconEnum::None);
        return false;
    }
    // The selection goes before the data it refers to is emptied.
    m_maker.RemoveSelectAll();
    m_maker.EmptyData();
    m_path.clear();
    m_modified = false;
    KCommand::SendCommand(kCmdMarkerChanged, 0);
    Refresh();
    // History is cleared so undo cannot bring back the discarded marker.
    ClearHistory();
    if (m_frame) m_frame->DocumentPathChanged(m_path);
    return true;
}

void LayplanDoc::OnFileOpen() {
    if (IsPlaying()) {
        KPrompt::Message(kOpenWhilePlaying, kOpenCaption, KPrompt::IconEnum::None);
        return;
    }
    // A cancelled question or a failed save stops the open before the chooser appears.
    if (!SaveModified()) return;
    std::string path;
    // The chooser starts in the system's marker-file folder; cancelling it opens nothing.
    if (!KFileChooser::Open(kOpenFilter, "", m_maker.GetSystemVar()->GetMarkFilePath(), path)) {
        return;
    }
    OpenPath(path);
}

bool LayplanDoc::OpenPath(const std::string& path) {
    if (IsPlaying()) {
        KPrompt::Message(kOpenWhilePlaying, kOpenCaption, KPrompt::IconEnum::None);
        return false;
    }
    // Read into a layer of its own: the marker changes only when the whole
    // file loaded.
    std::unique_ptr<KMLayer> layer;
    std::string newPath;
    std::string newAutoSaveName;
    bool loaded = false;
    try {
        KFile file;
        if (!file.Open(path)) {
            // The errno of the failed open is passed on to pick the message.
            KCommandGuard::TellOpenFailed(errno);
            return false;
        }
        layer = std::make_unique<KMLayer>();
        KWaitCursor wait;
        loaded = layer->Load(&file);
        // The names the opened marker takes, made before anything changes:
        // from the swap on, running out of memory undoes the open.
        newPath = path;
        newAutoSaveName = AutoSaveNameFromPath(path);
    } catch (const std::bad_alloc&) {
        // Not the file's fault: say so and change nothing.
        layer.reset();
        KCommandGuard::TellOutOfMemory(kOpenCaption);
        return false;
    }
    // A false load is reported as a damaged file; the marker is untouched because the new layer
    // was never installed.
    if (!loaded) {
        KPrompt::Message(kDamaged, kOpenCaption, KPrompt::IconEnum::Warning);
        return false;
    }
    // Kept so the rollback below can restore the modified flag.
    const bool keptModified = m_modified;
    m_maker.RemoveSelectAll();
    // SetLayer hands back the previous layer, kept alive so the rollback can reinstall it.
    std::unique_ptr<KMLayer> kept = m_maker.SetLayer(std::move(layer));
    // Swapping leaves the old path and autosave name in the locals, ready to swap back on
    // rollback.
    m_path.swap(newPath);
    m_autoSaveName.swap(newAutoSaveName);
    m_modified = false;
    try {
        Refresh();
        KCommand::SendCommand(kCmdMarkerChanged, 0);
        // Notifying inside this block means a memory failure here undoes the whole open.
        if (m_frame) m_frame->DocumentPathChanged(path);
    } catch (const std::bad_alloc&) {
        // Reinstalls the old layer; the new one handed back is dropped.
        m_maker.SetLayer(std::move(kept));
        m_path.swap(newPath);
        m_autoSaveName.swap(newAutoSaveName);
        m_modified = keptModified;
        try {
            Refresh();
            KCommand::SendCommand(kCmdMarkerChanged, 0);
        } catch (const std::bad_alloc&) {
            // The marker is back; only the view may lag behind.
        }
        KCommandGuard::TellOutOfMemory(kOpenCaption);
        return false;
    }
    // The old marker's history goes only once the new one is in.
    ClearHistory();
    return true;
}

bool LayplanDoc::SaveTo(const std::string& path) {
    const KMLayer* layer = m_maker.GetLayer();
    // Without a layer there is nothing to save; false comes back with no message.
    if (!layer) return false;
    bool saved = false;
    try {
        KFile file;
        KWaitCursor wait;
        // The atomic write runs only when the layer was written into memory without error.
        saved = layer->Save(&file) && SaveFileAtomically(path, file.Bytes());
    } catch (const std::bad_alloc&) {
        KCommandGuard::TellOutOfMemory(kSaveCaption);
        return false;
    }
    if (!saved) {
        KPrompt::Message(kSaveFailed, kSaveCaption, KPrompt::IconEnum::Information);
        return false;
    }
    // Path, modified flag and autosave name change only after a successful write.
    PathChanged(path);
    return true;
}

// A document never saved goes through Save As to get a path.
bool LayplanDoc::OnFileSave() { return m_path.empty() ? OnFileSaveAs() : SaveTo(m_path); }

namespace {
// The name Save As offers a marker never saved.
constexpr const char* kNewFileName = "无标题.KMD";
}  // namespace

bool LayplanDoc::OnFileSaveAs() {
    // The suggested name carries the folder the chooser starts in.
    const std::string suggested =
        KSaveName::Propose(m_maker.GetSystemVar()->GetMarkFilePath(), m_path, kNewFileName);
    std::string path;
    // A cancelled chooser returns false, which SaveModified passes on as a cancel.
    if (!KFileChooser::Save(kSaveFilter, "", suggested, path)) return false;
    return SaveTo(path);
}

bool LayplanDoc::SaveModified() {
    if (!m_modified) return true;
    // Yes saves and passes its result on, No discards, and Cancel falls through to false.
    switch (KPrompt::AskWithCancel(kSaveQuestion, kSaveCaption)) {
    case KPrompt::AnswerEnum::Yes: return OnFileSave();
    case KPrompt::AnswerEnum::No: return true;
    case KPrompt::AnswerEnum::Cancel: break;
    }
    return false;
}

std::function<void()> LayplanDoc::WatchCommand() {
    KUndoManage* undo = m_maker.GetUndoManage();
    // The current tail count is the point to roll back to; with no undo manager the returned guard
    // never acts.
    const unsigned long kept = undo ? undo->_GetTailCount() : 0;
    return [this, undo, kept] {
        // Only a command that took a snapshot changed the marker.
        if (!undo || undo->_GetTailCount() == kept) return;
        m_maker.RemoveSelectAll();
        // Drops the selection, then rolls history back to the count taken when the watch was made.
        undo->_RollBackTo(kept);
        Refresh();
        KCommand::SendCommand(kCmdMarkerChanged, 0);
    };
}

void LayplanDoc::OnImportFile() {
    // Both commands need a layer with a selected bed.
    if (!m_maker.GetLayer() || !m_maker.GetLayer()->GetSelBed()) return;
    // Only a result of 1 from the controller marks the document modified and broadcasts the
    // change.
    if (m_maker.LoadFile() == 1) {
        m_modified = true;
        KCommand::SendCommand(kCmdMarkerChanged, 0);
    }
}

void LayplanDoc::OnUpdateFile() {
    if (!m_maker.GetLayer() || !m_maker.GetLayer()->GetSelBed()) return;
    if (m_maker.UpdateFile() == 1) {
        m_modified = true;
        KCommand::SendCommand(kCmdMarkerChanged, 0);
        Refresh();
    }
}

void LayplanDoc::OnEditUndo() {
    if (!CanUndo()) return;
    m_maker.GetUndoManage()->_Undo();
    Refresh();
    // Undo and redo always set the modified flag, even when they return to the saved state.
    m_modified = true;
    KCommand::SendCommand(kCmdMarkerChanged, 0);
}

void LayplanDoc::OnEditRedo() {
    if (!CanRedo()) return;
    m_maker.GetUndoManage()->_Redo();
    Refresh();
    m_modified = true;
    KCommand::SendCommand(kCmdMarkerChanged, 0);
}

bool LayplanDoc::CanUndo() const {
    const KUndoManage* undo = m_maker.GetUndoManage();
    // Refused while an automatic marking run is active.
    return undo && !IsPlaying() && undo->_CanUndo();
}

bool LayplanDoc::CanRedo() const {
    const KUndoManage* undo = m_maker.GetUndoManage();
    return undo && !IsPlaying() && undo->_CanRedo();
}

void LayplanDoc::AutoSave() {
    // Only the marker's own undo manager can write a snapshot; any other kind, or none, skips the
    // autosave.
    const auto* undo = dynamic_cast<const KMUndoManage*>(m_maker.GetUndoManage());
    if (!undo) return;
    // The current status text is kept so it can be put back after the save.
    const std::string saved = m_frame ? m_frame->GetStatusText() : std::string();
    if (m_frame) m_frame->SetStatusText(kAutoSaving + m_autoSaveName + "...");
    std::error_code error;
    // A failure to create the folder is caught in error and not reported.
    std::filesystem::create_directories(GetAutoSaveFolder(), error);
    // Atomic, and nothing written without a snapshot: the previous autosave
    // stays whole.
    undo->Save(GetAutoSaveFolder() / m_autoSaveName);
    if (m_frame) m_frame->SetStatusText(saved);
}
