#pragma once

#include <QLineEdit>

// The in-place edit of a number item of the formula row. Enter and Escape
// hand the focus back to the parent; the parent hears of every change of the
// text and of the focus leaving through a KMessageEvent 1122 (word parameter
// 1123 or 1124), sent synchronously with the owner as its long parameter, so
// a window with two rows can tell them apart.
class KFormEdit : public QLineEdit {
public:
    static constexpr unsigned kMessage = 1122;  // the user-message base plus 98
    static constexpr unsigned kTextChanged = 1123;
    static constexpr unsigned kFocusLost = 1124;

    explicit KFormEdit(QWidget* parent = nullptr);

    // Makes it a child of the parent with the control id and the parent's
    // font, takes the focus and selects all its text.
    bool Create(const QRect& rect, QWidget* parent, int id);

    void SetOwner(void* owner) { m_owner = owner; }
    void* GetOwner() const { return m_owner; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Notify(unsigned code);

    void* m_owner = nullptr;  // not owned; passed through
};
