#pragma once

#include <deque>
#include <memory>

#include "core/model/base/kreadcopydata.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kundomanage.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"

// An undo manager that keeps whole copies of the current document's layer,
// as the program's does, installed while it lives: tool tests undo and redo
// without linking the program. Undo swaps the newest copy in and keeps the
// layer it took off for redo.
class KCopyingUndoManage : public KUndoManage {
public:
    KCopyingUndoManage() : m_previous(KGlobalData::GetUndoManage()) {
        KGlobalData::SetUndoManage(this);
    }
    ~KCopyingUndoManage() override { KGlobalData::SetUndoManage(m_previous); }
    KCopyingUndoManage(const KCopyingUndoManage&) = delete;
    KCopyingUndoManage& operator=(const KCopyingUndoManage&) = delete;

    void _RemoveAll() override {
        m_undo.clear();
        m_redo.clear();
        m_redoBeforeTail.clear();
    }
    bool _CanUndo() const override { return !m_undo.empty(); }
    bool _CanRedo() const override { return !m_redo.empty(); }
    void _AddTail() override {
        KDocument* document = KDocument::GetCurrent();
        if (!document || !document->GetLayer()) {
            return;
        }
        KReadCopyData copy(KGlobalData::GetNameSpace());
        document->GetLayer()->Collect(&copy.GetReadData());
        copy.CreateClone();
        auto snapshot = std::make_unique<KLayer>();
        document->GetLayer()->Clone(&copy, *snapshot);
        m_undo.push_back(std::move(snapshot));
        m_redoBeforeTail = std::move(m_redo);
        m_redo.clear();
    }
    void _DropTail() override {
        if (!m_undo.empty()) {
            m_undo.pop_back();
            m_redo = std::move(m_redoBeforeTail);
            m_redoBeforeTail.clear();
        }
    }
    void _Undo() override { Move(m_undo, m_redo); }
    void _Redo() override { Move(m_redo, m_undo); }

    int Snapshots() const { return static_cast<int>(m_undo.size()); }
    int RedoSteps() const { return static_cast<int>(m_redo.size()); }

private:
    // The newest layer of from becomes the document's; the document's goes
    // onto to.
    void Move(std::deque<std::unique_ptr<KLayer>>& from, std::deque<std::unique_ptr<KLayer>>& to) {
        KDocument* document = KDocument::GetCurrent();
        if (!document || from.empty()) {
            return;
        }
        std::unique_ptr<KLayer> layer = std::move(from.back());
        from.pop_back();
        to.push_back(document->SetLayer(std::move(layer)));
        m_redoBeforeTail.clear();
    }

    KUndoManage* m_previous;
    std::deque<std::unique_ptr<KLayer>> m_undo;
    std::deque<std::unique_ptr<KLayer>> m_redo;
    std::deque<std::unique_ptr<KLayer>> m_redoBeforeTail;
};
