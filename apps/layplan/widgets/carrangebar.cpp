/*
 * Builds the piece pane as a dock whose tab window shows two views over the same controller, a
 * chart core and a list core, each owned by the pane and drawn by a KArrangeWndWidget. The pane
 * hands the marker view to both cores and repaints both on the listed marker commands, so they
 * stay in step. The cores are made in the initializer before any widget, because each window takes
 * a reference to its core.
 */
#include "apps/layplan/widgets/carrangebar.h"

#include <QFrame>
#include <QTabWidget>
#include <QVBoxLayout>

#include "apps/layplan/document/layplandoc.h"
#include "marker/view/karrangelistwnd.h"
#include "marker/view/karrangewnd.h"
#include "marker/widgets/karrangewndwidget.h"

CArrangeBar::CArrangeBar(KMaker& maker, QWidget* parent)
    : QDockWidget(QString::fromUtf8("裁片列表"), parent),
      m_chart(std::make_unique<KArrangeWnd>(maker)),
      m_list(std::make_unique<KArrangeListWnd>(maker)) {
    setObjectName(QStringLiteral("32804"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QString::number(kTabId));
    auto* frame = new QFrame(m_tabs);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    // The box line is drawn in the palette's Dark colour, which gives the frame its one-pixel
    // shadow look.
    QPalette shadow = frame->palette();
    shadow.setColor(QPalette::WindowText, shadow.color(QPalette::Dark));
    frame->setPalette(shadow);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    // The chart window fills the framed page with a one-pixel margin, so the shadow line shows
    // around it.
    m_chartWindow = new KArrangeWndWidget(*m_chart, QStringLiteral("ARRANGEWND"), frame);
    m_chartWindow->setObjectName(QString::number(kChartId));
    layout->addWidget(m_chartWindow);
    // The list window is a tab page by itself, with no frame around it.
    m_listWindow = new KArrangeWndWidget(*m_list, QStringLiteral("ARRANGEWNDLIST"), m_tabs);
    m_listWindow->setObjectName(QString::number(kListId));
    m_tabs->addTab(frame, QString::fromUtf8("图表"));
    m_tabs->addTab(m_listWindow, QString::fromUtf8("列表"));
    m_tabs->setCurrentIndex(0);
    setWidget(m_tabs);
}

CArrangeBar::~CArrangeBar() {
    // The windows go before the cores they show.
    delete m_tabs;
}

void CArrangeBar::SetMarkerView(KMScrollView* view) {
    m_chart->SetMarkerView(view);
    m_list->SetMarkerView(view);
}

void CArrangeBar::OnCommand(unsigned command, const void* sender) {
    if (!LayplanDoc::GetDoc() || sender == this) return;
    switch (command) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 11:
    case 12:
    case 23:
        m_chart->Invalidate();
        m_list->Invalidate();
        break;
    default:
        break;
    }
}
