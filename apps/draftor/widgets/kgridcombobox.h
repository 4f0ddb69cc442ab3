#pragma once

#include <QComboBox>
#include <functional>

// The grid's drop-down list (id 3), editable: the loss of the focus, a
// confirmed choice, Enter and Esc (both swallowed) hand its text to the grid.
class KGridComboBox : public QComboBox {
public:
    explicit KGridComboBox(QWidget* parent);
    void SetCommit(std::function<void()> commit) { m_commit = std::move(commit); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Commit();

    std::function<void()> m_commit;
};
