#include "marker/model/layer/kmundomanage.h"

#include <algorithm>

#include "marker/engines/kmaplayer.h"
#include "marker/model/layer/kmlayer.h"
#include "platform/file/kfile.h"

KMUndoManage::KMUndoManage(std::unique_ptr<KMLayer>* slot) : m_slot(slot) {}

KMUndoManage::~KMUndoManage() = default;

void KMUndoManage::_RemoveAll() {
    m_undo.clear();
    m_redo.clear();
}

bool KMUndoManage::_CanUndo() const { return !m_undo.empty(); }

bool KMUndoManage::_CanRedo() const { return !m_redo.empty(); }

void KMUndoManage::_AddTail() {
    if (m_slot == nullptr || !*m_slot) return;
    auto snapshot = std::make_unique<KMLayer>();
    (*m_slot)->Clone(snapshot.get());
    m_undo.push_back(std::move(snapshot));
    CountTail();
    m_redo.clear();
    if (m_undo.size() >= kLimit) {
        while (m_undo.size() > kKeep) m_undo.pop_front();
    }
}

void KMUndoManage::_Undo() {
    // An automatic run reads the layer: the program stops it first.
    if (m_slot == nullptr || m_undo.empty() || KMAPlayer::IsPlaying()) return;
    if (*m_slot) m_redo.push_back(std::move(*m_slot));
    *m_slot = std::move(m_undo.back());
    m_undo.pop_back();
}

void KMUndoManage::_Redo() {
    if (m_slot == nullptr || m_redo.empty() || KMAPlayer::IsPlaying()) return;
    if (*m_slot) m_undo.push_back(std::move(*m_slot));
    *m_slot = std::move(m_redo.back());
    m_redo.pop_back();
}

void KMUndoManage::_RollBackTo(unsigned long kept) {
    const unsigned long taken = _GetTailCount() - kept;
    if (m_slot == nullptr || taken == 0 || m_undo.empty()) return;
    // Snapshots cut from the front since are gone: the oldest left stands in.
    const size_t back = std::min<size_t>(taken, m_undo.size());
    *m_slot = std::move(m_undo[m_undo.size() - back]);
    m_undo.erase(m_undo.end() - static_cast<long>(back), m_undo.end());
    SetTailCount(kept);
}

bool KMUndoManage::Save(const std::filesystem::path& path) const {
    if (m_undo.empty()) return false;
    KFile file;
    if (!m_undo.back()->Save(&file)) return false;
    return file.SaveAs(path);
}
