#pragma once

#include <functional>

#include "drafttools/grading/kmarkwindows.h"
#include "drafttools/widgets/kbasedialog.h"

// What the grading editor's two modeless windows share: a dialog with its
// id and caption in the dialog font, placed and measured by its frame on the
// screen, which Enter never closes. After its first show it tells once that
// its frame is known: the window manager gives a window its frame only when
// it maps it, so the first exposure is the first moment it holds. It tells
// too each time the user closes it.
class KMarkWindowDlg : public KBaseDialog, public KMarkWindow {
public:
    KMarkWindowDlg(int id, const char* caption, QWidget* parent);

    void Show(int cmd) override;
    bool IsShown() const override { return isVisible(); }
    KWindowRect Geometry() const override;
    void Move(int x, int y) override { move(x, y); }
    void SetFramedHandler(std::function<void()> framed) override { m_framed = std::move(framed); }
    void SetClosedHandler(std::function<void()> closed) override { m_closed = std::move(closed); }
    // The close button and Escape end here (reject); the tool's hiding does not.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> m_framed;
    std::function<void()> m_closed;
    bool m_exposed = false;  // once shown on the screen
};
