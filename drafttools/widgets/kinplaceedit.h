#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QPointer>



// The in-place edit box of KEditListCtrl (id 1025). A right click offers the
// measurement names of the current size group (commands 4024 + row) for
// insertion into a formula.
class KInplaceEdit : public QLineEdit {
public:
    static constexpr int kIdFirstName = 4024;
    // Menu entries past this many rows are shown but do nothing.
    static constexpr int kNamedRows = 101;

    explicit KInplaceEdit(QWidget* parent);

    // The names' menu open now (null: none); for tests.
    QMenu* OpenMenu() const { return m_menu.data(); }
    // The command of a menu entry: the row's name replaces the selection.
    void OnNameCommand(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowNames(const QPoint& globalPosition);

    QPointer<QMenu> m_menu;  // a child while open
};
