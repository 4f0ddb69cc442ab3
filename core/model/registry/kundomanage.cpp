/*
 * A static facade over the undo manager that KGlobalData holds, plus a base manager that keeps no
 * history. The undoing flag, the enable flag and RemoveAll reach the installed manager whatever
 * its enable flag says. CanUndo, CanRedo, AddTail, DropTail, Undo and Redo go only through
 * EnabledManager, so with undo disabled or no manager installed they do nothing or answer false.
 */
#include "core/model/registry/kundomanage.h"

#include "core/model/registry/kglobaldata.h"

namespace {

// The installed manager when undo is enabled in it, else null.
KUndoManage* EnabledManager() {
    KUndoManage* manager = KGlobalData::GetUndoManage();
    return manager != nullptr && manager->_GetEnableUndo() ? manager : nullptr;
}

}  // namespace

KUndoManage::~KUndoManage() = default;

// In the base class the queries answer false and the changes do nothing; a derived manager
// supplies the history by overriding them.
void KUndoManage::_RemoveAll() {}
bool KUndoManage::_CanUndo() const { return false; }
bool KUndoManage::_CanRedo() const { return false; }
void KUndoManage::_AddTail() {}
void KUndoManage::_DropTail() {}
void KUndoManage::_Undo() {}
void KUndoManage::_Redo() {}
void KUndoManage::_RollBackTo(unsigned long) {}

// Without an installed manager the flag is dropped, and GetIsUndoing then answers false.
void KUndoManage::SetIsUndoing(bool undoing) {
    if (KUndoManage* manager = KGlobalData::GetUndoManage()) {
        manager->_SetIsUndoing(undoing);
    }
}

bool KUndoManage::GetIsUndoing() {
    const KUndoManage* manager = KGlobalData::GetUndoManage();
    return manager != nullptr && manager->_GetIsUndoing();
}

// This is not gated on the enable flag, or undo could never be turned back on once it was switched
// off.
void KUndoManage::SetEnableUndo(bool enable) {
    if (KUndoManage* manager = KGlobalData::GetUndoManage()) {
        manager->_SetEnableUndo(enable);
    }
}

bool KUndoManage::GetEnableUndo() {
    const KUndoManage* manager = KGlobalData::GetUndoManage();
    return manager != nullptr && manager->_GetEnableUndo();
}

void KUndoManage::RemoveAll() {
    if (KUndoManage* manager = KGlobalData::GetUndoManage()) {
        manager->_RemoveAll();
    }
}

bool KUndoManage::CanUndo() {
    const KUndoManage* manager = EnabledManager();
    return manager != nullptr && manager->_CanUndo();
}

bool KUndoManage::CanRedo() {
    const KUndoManage* manager = EnabledManager();
    return manager != nullptr && manager->_CanRedo();
}

void KUndoManage::AddTail() {
    if (KUndoManage* manager = EnabledManager()) {
        manager->_AddTail();
    }
}

void KUndoManage::DropTail() {
    if (KUndoManage* manager = EnabledManager()) {
        manager->_DropTail();
    }
}

void KUndoManage::Undo() {
    if (KUndoManage* manager = EnabledManager()) {
        manager->_Undo();
    }
}

void KUndoManage::Redo() {
    if (KUndoManage* manager = EnabledManager()) {
        manager->_Redo();
    }
}
