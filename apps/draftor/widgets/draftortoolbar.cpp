/*
 * Stores the shared controls that subclasses rebuild in OnReset.
 */
#include "apps/draftor/widgets/draftortoolbar.h"

DraftorToolBar::DraftorToolBar(const QString& title, DraftorToolbarControls& controls, QWidget* parent)
    : QToolBar(title, parent), m_controls(controls) {}
