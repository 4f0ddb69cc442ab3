/*
 * A test undo manager that takes the place of the one in KGlobalData while it lives and restores
 * the previous one afterwards. It keeps no layers: adding a snapshot increments the count,
 * dropping one decrements it and removing all resets it to zero.
 */
#pragma once

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kundomanage.h"

// An undo manager that only counts the snapshots taken, installed while it
// lives.
class KCountingUndoManage : public KUndoManage {
public:
    KCountingUndoManage() : m_previous(KGlobalData::GetUndoManage()) {
        KGlobalData::SetUndoManage(this);
    }
    ~KCountingUndoManage() override { KGlobalData::SetUndoManage(m_previous); }
    KCountingUndoManage(const KCountingUndoManage&) = delete;
    KCountingUndoManage& operator=(const KCountingUndoManage&) = delete;

    void _AddTail() override { ++m_snapshots; }
    void _DropTail() override { --m_snapshots; }
    void _RemoveAll() override { m_snapshots = 0; }

    int Snapshots() const { return m_snapshots; }

private:
    KUndoManage* m_previous;
    int m_snapshots = 0;
};
