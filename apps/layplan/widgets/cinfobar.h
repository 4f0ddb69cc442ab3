#pragma once

#include <QDockWidget>

class CInfoWnd;

// The information pane "排料信息": a pane that never docks, holding the
// window of lines.
class CInfoBar : public QDockWidget {
public:
    explicit CInfoBar(QWidget* parent = nullptr);

    CInfoWnd* GetInfoWnd() const { return m_wnd; }
    void ClearLines();
    void AddLine(const QString& text);
    // Floating: large enough for every line and at least the least size,
    // then moved inside the area (global coordinates) as far as it fits.
    void FitInto(const QRect& area, const QSize& least);

private:
    CInfoWnd* m_wnd;  // a child
};
