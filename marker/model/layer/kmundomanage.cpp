/*
 * Keeps whole-layer snapshots of the marker in two deques, undo and redo, and swaps them with the
 * current layer, either through the controller or through a bare layer slot. _AddTail clones the
 * current layer onto the undo list and empties redo. _Undo and _Redo move the back layer of one
 * list into place and push the layer it replaced onto the other list. _RollBackTo puts an older
 * snapshot in place, using the tail count the base class keeps.
 */
#include "marker/model/layer/kmundomanage.h"

#include <algorithm>
#include <utility>

#include "marker/engines/kmaplayer.h"
#include "marker/model/layer/kmlayer.h"
#include "marker/model/maker/kmaker.h"
#include "platform/file/kfile.h"

KMUndoManage::KMUndoManage(KMaker& maker) : m_maker(&maker) {}

KMUndoManage::KMUndoManage(std::unique_ptr<KMLayer>* slot) : m_slot(slot) {}

KMUndoManage::~KMUndoManage() = default;

// With a controller its layer wins; otherwise the slot's layer, or null when neither is set.
KMLayer* KMUndoManage::Current() const {
    if (m_maker) return m_maker->GetLayer();
    return m_slot ? m_slot->get() : nullptr;
}

std::unique_ptr<KMLayer> KMUndoManage::PutInPlace(std::unique_ptr<KMLayer> layer) {
    // The controller drops its selection and dragged group with the layer
    // leaving: they refer to it.
    if (m_maker) return m_maker->SetLayer(std::move(layer));
    return std::exchange(*m_slot, std::move(layer));
}

void KMUndoManage::_RemoveAll() {
    m_undo.clear();
    m_redo.clear();
}

bool KMUndoManage::_CanUndo() const { return !m_undo.empty(); }

bool KMUndoManage::_CanRedo() const { return !m_redo.empty(); }

void KMUndoManage::_AddTail() {
    const KMLayer* current = Current();
    if (!current) return;
    auto snapshot = std::make_unique<KMLayer>();
    current->Clone(snapshot.get());
    m_undo.push_back(std::move(snapshot));
    CountTail();
    m_redo.clear();
    // Each add pushes one snapshot, so the list reaches kLimit (11) at most and is cut back to the
    // newest 10.
    if (m_undo.size() >= kLimit) {
        while (m_undo.size() > kKeep) m_undo.pop_front();
    }
}

void KMUndoManage::_Undo() {
    // An automatic run reads the layer: the program stops it first.
    if ((!m_maker && !m_slot) || m_undo.empty() || KMAPlayer::IsPlaying()) return;
    // The layer that comes back goes onto redo; an empty slot hands back null, and then nothing is
    // pushed.
    std::unique_ptr<KMLayer> previous = PutInPlace(std::move(m_undo.back()));
    m_undo.pop_back();
    if (previous) m_redo.push_back(std::move(previous));
}

void KMUndoManage::_Redo() {
    if ((!m_maker && !m_slot) || m_redo.empty() || KMAPlayer::IsPlaying()) return;
    std::unique_ptr<KMLayer> previous = PutInPlace(std::move(m_redo.back()));
    m_redo.pop_back();
    if (previous) m_undo.push_back(std::move(previous));
}

void KMUndoManage::_RollBackTo(unsigned long kept) {
    const unsigned long taken = _GetTailCount() - kept;
    // An automatic run reads the layer: it stays.
    if ((!m_maker && !m_slot) || taken == 0 || m_undo.empty() || KMAPlayer::IsPlaying()) return;
    // Snapshots cut from the front since are gone: the oldest left stands in.
    const size_t back = std::min<size_t>(taken, m_undo.size());
    // With 5 snapshots and taken 3, index 2 goes in place and indices 2 to 4 are erased; with
    // taken 7, back is 5 and the oldest goes in. The layer replaced is dropped, not kept for redo.
    PutInPlace(std::move(m_undo[m_undo.size() - back]));
    m_undo.erase(m_undo.end() - static_cast<long>(back), m_undo.end());
    SetTailCount(kept);
}

bool KMUndoManage::Save(const std::filesystem::path& path) const {
    if (m_undo.empty()) return false;
    KFile file;
    // The snapshot is written to an in-memory file first, and the file goes to disk only if that
    // succeeds.
    if (!m_undo.back()->Save(&file)) return false;
    return file.SaveAs(path);
}
