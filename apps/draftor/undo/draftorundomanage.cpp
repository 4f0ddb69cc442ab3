/*
 * Keeps whole-layer snapshots for undo of the current document: _AddTail copies the layer onto the
 * undo list, _Undo and _Redo swap the document's layer with an end of the lists, and _DropTail and
 * _RollBackTo take snapshots back. m_redoBeforeTail keeps the redo list that the last _AddTail
 * cleared, and every other step empties it.
 */
#include "apps/draftor/undo/draftorundomanage.h"

#include <algorithm>

#include "core/model/base/kreadcopydata.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "pattern/file/kpatternenvelope.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"

DraftorUndoManage::DraftorUndoManage() = default;

DraftorUndoManage::~DraftorUndoManage() = default;

void DraftorUndoManage::_RemoveAll() {
    m_undo.clear();
    m_redo.clear();
    m_redoBeforeTail.clear();
}

bool DraftorUndoManage::_CanUndo() const {
    return !m_undo.empty();
}

bool DraftorUndoManage::_CanRedo() const {
    return !m_redo.empty();
}

// Nothing happens without a document or a layer. The layer is collected into a copy context,
// cloned there, then cloned into a fresh layer that the undo list owns.
void DraftorUndoManage::_AddTail() {
    KDocument* document = KDocument::GetCurrent();
    if (!document || !document->GetLayer()) {
        return;
    }
    const KLayer& layer = *document->GetLayer();
    KReadCopyData copy(KGlobalData::GetNameSpace());
    layer.Collect(&copy.GetReadData());
    copy.CreateClone();
    auto snapshot = std::make_unique<KLayer>();
    layer.Clone(&copy, *snapshot);

    m_undo.push_back(std::move(snapshot));
    CountTail();
    // Redo is moved aside rather than lost, so _DropTail can bring it back. The clear() leaves the
    // moved-from deque certainly empty.
    m_redoBeforeTail = std::move(m_redo);
    m_redo.clear();
    // A 16th snapshot erases the six oldest, leaving the newest ten. The tail count is not
    // lowered, which is why _RollBackTo clamps to the list's size.
    if (m_undo.size() > kMaxSnapshots) {
        m_undo.erase(m_undo.begin(), m_undo.end() - static_cast<long>(kKeptSnapshots));
    }
}

void DraftorUndoManage::_DropTail() {
    if (m_undo.empty()) {
        return;
    }
    m_undo.pop_back();
    SetTailCount(_GetTailCount() - 1);
    m_redo = std::move(m_redoBeforeTail);
    m_redoBeforeTail.clear();
}

void DraftorUndoManage::_RollBackTo(unsigned long kept) {
    KDocument* document = KDocument::GetCurrent();
    // Example: tail count 5, kept 3 and eight snapshots give taken 2, so m_undo[6] becomes the
    // layer and entries 6 and 7 are erased.
    const unsigned long taken = _GetTailCount() - kept;
    if (!document || taken == 0 || m_undo.empty()) {
        return;
    }
    // Snapshots cut from the front since are gone: the oldest left stands in.
    const size_t back = std::min<size_t>(taken, m_undo.size());
    std::unique_ptr<KLayer> before = std::move(m_undo[m_undo.size() - back]);
    m_undo.erase(m_undo.end() - static_cast<long>(back), m_undo.end());
    // Taking back a single snapshot undoes only the last _AddTail, so the redo list it cleared
    // still fits.
    if (taken == 1) {
        m_redo = std::move(m_redoBeforeTail);
    } else {
        m_redo.clear();
    }
    m_redoBeforeTail.clear();
    SetTailCount(kept);
    // The replaced layer is dropped here, unlike in _Undo, which keeps it for redo.
    document->SetLayer(std::move(before));
    AfterLayerReplaced();
}

void DraftorUndoManage::_Undo() {
    KDocument* document = KDocument::GetCurrent();
    if (!document || m_undo.empty()) {
        return;
    }
    std::unique_ptr<KLayer> snapshot = std::move(m_undo.back());
    m_undo.pop_back();
    m_redoBeforeTail.clear();
    // The tail count is left as it is.
    m_redo.push_front(document->SetLayer(std::move(snapshot)));
    AfterLayerReplaced();
}

void DraftorUndoManage::_Redo() {
    KDocument* document = KDocument::GetCurrent();
    if (!document || m_redo.empty()) {
        return;
    }
    std::unique_ptr<KLayer> layer = std::move(m_redo.front());
    m_redo.pop_front();
    m_redoBeforeTail.clear();
    m_undo.push_back(document->SetLayer(std::move(layer)));
    AfterLayerReplaced();
}

bool DraftorUndoManage::SaveLast(KFile& file) const {
    if (m_undo.empty()) {
        return false;
    }
    try {
        return KPatternEnvelope::Write(file, *m_undo.back(), KGlobalData::GetSysSizeTable());
    } catch (...) {
        return false;
    }
}

void DraftorUndoManage::AfterLayerReplaced() {
    if (KDataLib* library = KGlobalData::GetSysDataLib()) {
        library->CreateSimpleDataList();
    }
    KCommand::SendCommand(KCommandEnum::LayerReplaced);
}
