#pragma once

#include <deque>
#include <filesystem>
#include <memory>

#include "core/model/registry/kundomanage.h"

class KMaker;
class KMLayer;

// Whole-layer snapshots of the marker. Undo and redo move layers between the
// lists and the current place without copying.
class KMUndoManage : public KUndoManage {
public:
    // At this many snapshots or more the oldest go until kKeep remain.
    static constexpr size_t kLimit = 11;
    static constexpr size_t kKeep = 10;

    // On the controller's layer: the controller puts each layer in place,
    // letting go of what it held of the layer leaving.
    explicit KMUndoManage(KMaker& maker);
    // On a layer slot that no controller reads.
    explicit KMUndoManage(std::unique_ptr<KMLayer>* slot);
    ~KMUndoManage() override;

    void _RemoveAll() override;
    bool _CanUndo() const override;
    bool _CanRedo() const override;
    // A clone of the current layer; the redo list is emptied.
    void _AddTail() override;
    void _Undo() override;
    void _Redo() override;
    void _RollBackTo(unsigned long kept) override;

    // Writes the newest snapshot as a whole marker file, atomically;
    // nothing (and false) without a snapshot or on failure.
    bool Save(const std::filesystem::path& path) const;

private:
    KMLayer* Current() const;
    // The previous layer is handed back.
    std::unique_ptr<KMLayer> PutInPlace(std::unique_ptr<KMLayer> layer);

    KMaker* m_maker = nullptr;
    std::unique_ptr<KMLayer>* m_slot = nullptr;
    std::deque<std::unique_ptr<KMLayer>> m_undo;
    std::deque<std::unique_ptr<KMLayer>> m_redo;
};
