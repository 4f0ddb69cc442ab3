#include "apps/traceboard/widgets/cpatlistbar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTabWidget>

#include "apps/traceboard/widgets/cpatlistwnd.h"
#include "platform/widgets/kcontrolid.h"

CPatListBar::CPatListBar(KDLayer& layer, QWidget* parent)
    : QDockWidget(QString::fromUtf8("裁片中心"), parent) {
    m_tabs = new QTabWidget(this);
    SetControlId(m_tabs, kIdTabs);
    m_list = new CPatListWnd(layer, m_tabs);
    m_tabs->addTab(m_list, QString::fromUtf8("裁片中心"));
    // The tab sits under the list.
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setMinimumSize(200, 200);
    setWidget(m_tabs);
    m_list->installEventFilter(this);
    m_tabs->installEventFilter(this);
}

void CPatListBar::Refresh(bool toEnd) {
    m_list->Refresh(toEnd);
}

void CPatListBar::contextMenuEvent(QContextMenuEvent* event) {
    // What the tab window leaves comes back to its parent, this pane: it
    // goes on to the main window, which shows the bars' menu.
    if (m_handing) {
        event->ignore();
        return;
    }
    m_handing = true;
    QCoreApplication::sendEvent(m_tabs, event);
    m_handing = false;
}

bool CPatListBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !QApplication::activePopupWidget()) {
        if (QWidget* main = window()) main->setFocus();
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}
