#pragma once

#include "drafttools/widgets/kmarkwindowdlg.h"

class KEditListCtrl;
class KMarkEditorView;
class KMarkTableView;
class QLineEdit;

// The modeless grading editor window over its presenter: the record list
// (4052) and the two edit boxes 4324 and 4325 whose Enter applies to every
// listed record. While a table is docked, the table follows the window when
// it moves.
class KMarkEditorDlg : public KMarkWindowDlg {
public:
    KMarkEditorDlg(KMarkEditorView& presenter, QWidget* parent);
    ~KMarkEditorDlg() override;

    void SetDockTable(KMarkWindow* table) override { m_dockTable = table; }

    KEditListCtrl* List() const { return m_list; }

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void ShowCommands(const QPoint& position);

    KMarkEditorView& m_presenter;
    KEditListCtrl* m_list = nullptr;  // children
    QLineEdit* m_edits[2] = {nullptr, nullptr};
    KMarkWindow* m_dockTable = nullptr;  // not owned
};

// The modeless per-size table ("不等差表") over its presenter: list 4053.
class KMarkTableDlg : public KMarkWindowDlg {
public:
    KMarkTableDlg(KMarkTableView& presenter, QWidget* parent);

    void SetDockTable(KMarkWindow*) override {}

    KEditListCtrl* List() const { return m_list; }

private:
    KEditListCtrl* m_list = nullptr;  // a child
};
