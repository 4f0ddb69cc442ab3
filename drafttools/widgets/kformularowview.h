#pragma once

#include <QMenu>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;
class KFormulaRow;

// The controls of one formula row inside a dialog: a flat button for each
// parenthesis, operator and part, an edit for each number, each named by its
// item id, and the part menu with its entries named by their command ids.
// Clicks, typing and menu choices go to the row; then the dialog hears
// through the callback and shows the row's formula and result.
class KFormulaRowView {
public:
    // The row's numbers get edits that show a value whole in the dialog's font.
    KFormulaRowView(QWidget* dialog, KFormulaRow& row, std::function<void()> changed);
    KFormulaRowView(const KFormulaRowView&) = delete;
    KFormulaRowView& operator=(const KFormulaRowView&) = delete;
    ~KFormulaRowView();

    // New controls when the row was rebuilt since they were made; else the
    // item texts into the controls. Answers whether the controls were made
    // anew (the dialog then places them).
    bool Sync();
    // Lays the controls out from the point and shows them (when visible).
    void Place(QPoint origin);
    void SetVisible(bool visible);
    // The part menu last shown, or null.
    QMenu* GetMenu() const { return m_menu; }

private:
    void Rebuild();
    void OnClicked(unsigned id);
    void OnMenuCommand(unsigned command);

    QWidget* m_dialog;  // not owned
    KFormulaRow& m_row;
    std::function<void()> m_changed;
    std::vector<QPointer<QWidget>> m_controls;  // children of the dialog
    QPointer<QMenu> m_menu;                     // a child of the dialog
    int m_revision = -1;
    bool m_visible = true;
    bool m_syncing = false;
};
