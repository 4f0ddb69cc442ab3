/*
 * Builds the output dialog: a fixed toolbar of buttons from KOutputDialogPresenter::kButtons above
 * a KOutputWnd that fills the rest. Button commands and F1 to F9 go to the presenter. The
 * presenter is given the window's core and callbacks that run the size and select dialogs modally
 * and report whether they were accepted. Each resize lays the toolbar across the top and the
 * window below it inside a margin, then gives the core the viewport size and zooms to fit.
 */
#include "apps/draftor/widgets/koutputdialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolBar>

#include "apps/draftor/dialogs/koutputdialogpresenter.h"
#include "apps/draftor/dialogs/koutputselectpresenter.h"
#include "apps/draftor/dialogs/koutputsizepresenter.h"
#include "apps/draftor/widgets/koutputselectdialog.h"
#include "apps/draftor/widgets/koutputsizedialog.h"
#include "apps/draftor/widgets/koutputwnd.h"
#include "core/widgets/controls/ktoolbargripper.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
// The window keeps this margin to the dialog's sides and bottom.
constexpr int kMargin = 5;
}  // namespace

KOutputDialog::KOutputDialog(KOutputLayout& layout, QWidget* parent) : KBaseDialog(parent) {
    setWindowTitle(QString::fromUtf8(KOutputDialogPresenter::kTitle));
    setObjectName(QString::number(KOutputDialogPresenter::kTemplate));
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QString::number(KOutputDialogPresenter::kIdToolBar));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setMovable(false);
    new KToolBarGripper(m_toolBar);
    for (const KOutputDialogPresenter::Button& button : KOutputDialogPresenter::kButtons) {
        QAction* action = m_toolBar->addAction(QString::fromUtf8(button.text));
        action->setObjectName(QString::number(button.id));
        // Each action captures its own id, so a click runs that button's command.
        connect(action, &QAction::triggered, this, [this, id = button.id] { RunCommand(id); });
        if (QWidget* widget = m_toolBar->widgetForAction(action)) {
            widget->setMinimumSize(60, 38);
        }
    }
    m_window = new KOutputWnd(this);
    // The presenter is made after the window because it is built on the window's core.
    m_presenter = std::make_unique<KOutputDialogPresenter>(layout, m_window->Core());
    m_presenter->SetSizeRunner([this](KOutputSizePresenter& size) {
        KOutputSizeDialog dialog(size, this);
        return KDialogRunner::Exec(dialog) == QDialog::Accepted;
    });
    m_presenter->SetSelectRunner([this](KOutputSelectPresenter& select) {
        KOutputSelectDialog dialog(select, this);
        return KDialogRunner::Exec(dialog) == QDialog::Accepted;
    });
    // The dialog, the window and its viewport are all watched so function keys are seen whichever
    // of them has the focus.
    installEventFilter(this);
    m_window->installEventFilter(this);
    m_window->viewport()->installEventFilter(this);
    resize(860, 560);
    m_presenter->Open();
}

KOutputDialog::~KOutputDialog() = default;

void KOutputDialog::RunCommand(unsigned id) {
    m_presenter->OnCommand(id);
}

bool KOutputDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // F1 maps to 1 and F9 to 9; when the presenter declines the key the filter returns false
        // and the key goes on to its target.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F9) {
            // Taken once, wherever in the dialog the key arrives.
            return m_presenter->OnFunctionKey(key - Qt::Key_F1 + 1);
        }
    }
    return KBaseDialog::eventFilter(watched, event);
}

void KOutputDialog::resizeEvent(QResizeEvent* event) {
    KBaseDialog::resizeEvent(event);
    m_toolBar->setGeometry(0, 0, width(), m_toolBar->sizeHint().height());
    // The window starts one pixel under the toolbar: in an 860 by 560 dialog with a 40-pixel bar,
    // top is 41 and the window is 850 by 514 at x 5.
    const int top = m_toolBar->height() + 1;
    m_window->setGeometry(kMargin, top, width() - 2 * kMargin, height() - top - kMargin);
    m_window->Core().SetClientSize(m_window->viewport()->width(), m_window->viewport()->height());
    m_window->Core().ZoomFull();
}
