#pragma once

#include <QToolBar>

class DraftorToolbarControls;

// A toolbar of the main window that carries controls: after its buttons are
// put back (at creation and on every reset) OnReset puts its own controls in
// place of their buttons, built afresh.
class DraftorToolBar : public QToolBar {
public:
    DraftorToolBar(const QString& title, DraftorToolbarControls& controls, QWidget* parent);

    virtual void OnReset() = 0;

protected:
    DraftorToolbarControls& Controls() { return m_controls; }

private:
    DraftorToolbarControls& m_controls;
};
