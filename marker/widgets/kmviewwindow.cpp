/*
 * Hosts the marker view in a layout with no margins and runs the view's initial update once.
 */
#include "marker/widgets/kmviewwindow.h"

#include <QVBoxLayout>

#include "core/widgets/view/kviewwidget.h"
#include "marker/view/kmscrollview.h"

KMViewWindow::KMViewWindow(KMScrollView& view, QWidget* parent)
    : QWidget(parent), m_view(view), m_viewWidget(new KViewWidget(view, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewWidget);
}

void KMViewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows after a hide skip the update, so a fitted view is not fitted again.
    if (!m_initialised) {
        m_initialised = true;
        m_view.OnInitialUpdate();
    }
}
