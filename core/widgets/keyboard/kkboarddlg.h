#pragma once

#include <QDialog>
#include <QPointer>

// The on-screen keypad: a tool window on top that never takes the focus. A
// click on a key types it into the widget that has the focus (a posted key
// press); clicks between keys are swallowed; Escape leaves it open, its close
// box closes it. At most one keypad exists, made and destroyed through the
// static operations.
class KKBoardDlg : public QDialog {
public:
    static constexpr int kIdDialog = 129;
    static constexpr int kKeyCount = 19;

    explicit KKBoardDlg(QWidget* parent = nullptr);

    // Closes any keypad, makes and shows a new one and puts it beside the
    // anchor (placement 0 left, 1 above, 2 right, 3 below; others: not moved).
    static void CreateKeyBoard(QWidget* anchor, int placement);
    static void DestoryKeyBoard();
    static int IsOpened();
    static KKBoardDlg* GetKeyBoard();
    // Remembered for the users; nothing here changes it.
    static void SetOpenedState(int state);
    static int GetOpenedState();

    // The top-left corner of a window of the size beside the anchor's window
    // rectangle; false for a placement that does not move it.
    static bool Placement(const QRect& anchor, const QSize& size, int placement, QPoint& corner);

    // The key under the point (client coordinates) in key order, or -1.
    int HitTestKey(const QPoint& point) const;
    int GetHighlight() const { return m_highlight; }

    void reject() override {}  // Escape never closes the keypad

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PressKey(int index) const;

    int m_highlight = -1;
    // The window that was active when the keypad opened: where keys go.
    QPointer<QWidget> m_typingWindow;
};
