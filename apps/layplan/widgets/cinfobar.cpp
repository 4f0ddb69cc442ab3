#include "apps/layplan/widgets/cinfobar.h"

#include "apps/layplan/widgets/cinfownd.h"

CInfoBar::CInfoBar(QWidget* parent)
    : QDockWidget(QString::fromUtf8("排料信息"), parent), m_wnd(new CInfoWnd(this)) {
    setObjectName(QStringLiteral("32842"));
    setAllowedAreas(Qt::NoDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setWidget(m_wnd);
}

void CInfoBar::ClearLines() { m_wnd->ClearLines(); }

void CInfoBar::AddLine(const QString& text) { m_wnd->AddLine(text); }
