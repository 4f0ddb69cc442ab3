#pragma once

// An undo manager and the static facade in front of the one the program
// installs (KGlobalData::SetUndoManage). The libraries and tools call only the
// facade: AddTail before a change, Undo, Redo. Without an installed manager the
// facade does nothing and answers false. The base class keeps no history.
class KUndoManage {
public:
    KUndoManage() = default;
    KUndoManage(const KUndoManage&) = default;
    KUndoManage& operator=(const KUndoManage&) = default;
    virtual ~KUndoManage();

    virtual void _RemoveAll();
    virtual bool _CanUndo() const;
    virtual bool _CanRedo() const;
    // An implementation records a snapshot of the present document state.
    virtual void _AddTail();
    // Takes back the newest snapshot, which nothing changed since, with the
    // redo history it cleared. Keeps nothing here.
    virtual void _DropTail();
    virtual void _Undo();
    virtual void _Redo();
    // For a command that failed half-way: puts the document back as it was
    // when the first snapshot after the first `kept` was taken; the
    // snapshots since leave the history and what changed goes, with no redo.
    virtual void _RollBackTo(unsigned long kept);
    // How many snapshots this manager has taken in all.
    unsigned long _GetTailCount() const { return m_tailCount; }

    void _SetIsUndoing(bool undoing) { m_isUndoing = undoing; }
    bool _GetIsUndoing() const { return m_isUndoing; }
    void _SetEnableUndo(bool enable) { m_enableUndo = enable; }
    bool _GetEnableUndo() const { return m_enableUndo; }

    static void SetIsUndoing(bool undoing);
    static bool GetIsUndoing();
    static void SetEnableUndo(bool enable);
    static bool GetEnableUndo();
    // Drops the history even while undo is disabled.
    static void RemoveAll();
    // False while undo is disabled.
    static bool CanUndo();
    static bool CanRedo();
    // Nothing while undo is disabled.
    static void AddTail();
    // After an AddTail whose change was abandoned before it began.
    static void DropTail();
    static void Undo();
    static void Redo();

protected:
    // A manager counts each snapshot it takes, and sets the count back for
    // those it takes back.
    void CountTail() { ++m_tailCount; }
    void SetTailCount(unsigned long count) { m_tailCount = count; }

private:
    bool m_enableUndo = true;
    bool m_isUndoing = false;
    unsigned long m_tailCount = 0;
};
