#pragma once

#include <deque>
#include <memory>

#include "core/model/registry/kundomanage.h"

class KFile;
class KLayer;

// Undo by whole-layer snapshots of the current document. The undo list holds
// snapshots oldest first; the redo list the layers undo took off the
// document, the most recent first. Undo and redo move layers between the
// document and the lists by pointer; only AddTail copies.
class DraftorUndoManage : public KUndoManage {
public:
    // Sixteen snapshots are cut back to ten.
    static constexpr size_t kMaxSnapshots = 15;
    static constexpr size_t kKeptSnapshots = 10;

    DraftorUndoManage();
    ~DraftorUndoManage() override;

    void _RemoveAll() override;
    bool _CanUndo() const override;
    bool _CanRedo() const override;
    void _AddTail() override;
    void _DropTail() override;
    void _Undo() override;
    void _Redo() override;
    void _RollBackTo(unsigned long kept) override;

    // Writes the newest snapshot as a pattern file at the file's position.
    // False, writing nothing, without a snapshot; false when a block could
    // not be written.
    bool SaveLast(KFile& file) const;

    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
    const KLayer* GetAtUndo(int i) const { return m_undo[static_cast<size_t>(i)].get(); }
    const KLayer* GetAtRedo(int i) const { return m_redo[static_cast<size_t>(i)].get(); }

private:
    // The document has a new layer: the named values and the main window follow.
    static void AfterLayerReplaced();

    std::deque<std::unique_ptr<KLayer>> m_undo;
    std::deque<std::unique_ptr<KLayer>> m_redo;
    // The redo list the newest snapshot cleared, until anything else happens.
    std::deque<std::unique_ptr<KLayer>> m_redoBeforeTail;
};
