/*
 * Builds two modeless grading windows over presenters held by reference: the editor, with its
 * record list, X and Y edits and optional command menu, and the plain per-size table. The editor's
 * edits write each change into the presenter's edit texts and pass Enter to it. The presenter can
 * move focus to the X edit through a callback that the editor installs and clears in its
 * destructor. When the editor moves, its list shares width and any docked table follows.
 */
#include "drafttools/widgets/kmarkeditordlg.h"

#include <QMoveEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "drafttools/grading/kmarklistpresenter.h"
#include "drafttools/grading/kmarktablepresenter.h"
#include "drafttools/widgets/keditlistctrl.h"
#include "platform/widgets/kcontrolid.h"

KMarkEditorDlg::KMarkEditorDlg(KMarkEditorView& presenter, QWidget* parent)
    : KMarkWindowDlg(presenter.DialogId(), presenter.Caption(), parent), m_presenter(presenter) {
    setFixedSize(300, 330);
    m_list = new KEditListCtrl(presenter.List(), this, KMarkEditorView::kIdList);
    m_list->setGeometry(8, 8, 284, 244);
    // Component 0 is X and 1 is Y; their columns start at x 8 and x 154.
    const int ids[2] = {KMarkEditorView::kIdEditX, KMarkEditorView::kIdEditY};
    for (int component = 0; component < 2; ++component) {
        const int left = 8 + component * 146;
        auto* label = new QLabel(QString::fromUtf8(presenter.Label(component)), this);
        label->setGeometry(left, 262, 22, 22);
        auto* edit = new QLineEdit(QString::fromStdString(presenter.EditText(component)), this);
        SetControlId(edit, ids[component]);
        edit->setGeometry(left + 24, 262, 110, 22);
        // textChanged also fires on programmatic changes, so the presenter's text always matches
        // the box.
        connect(edit, &QLineEdit::textChanged, this, [this, component](const QString& text) {
            m_presenter.EditText(component) = text.toStdString();
        });
        connect(edit, &QLineEdit::returnPressed, this,
                [this, component] { m_presenter.OnEnter(component); });
        m_edits[component] = edit;
    }
    // The context menu is wired only when the presenter offers commands.
    if (!presenter.Commands().empty()) {
        m_list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_list, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { ShowCommands(m_list->viewport()->mapToGlobal(at)); });
    }
    m_presenter.m_focusX = [this] { m_edits[0]->setFocus(); };
}

KMarkEditorDlg::~KMarkEditorDlg() {
    // Clearing the callback stops the presenter from focusing an edit of a window that is gone.
    m_presenter.m_focusX = nullptr;
}

void KMarkEditorDlg::ShowCommands(const QPoint& position) {
    auto* menu = new QMenu(this);
    SetControlId(menu, 4175);
    // The menu frees itself when closed, so each right click builds a fresh one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [id, text] : m_presenter.Commands()) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        SetControlId(action, id);
        // The structured binding is copied into the capture because such bindings cannot be
        // captured directly before C++20.
        connect(action, &QAction::triggered, this, [this, id = id] { m_presenter.OnCommand(id); });
    }
    menu->popup(position);
}

void KMarkEditorDlg::moveEvent(QMoveEvent* event) {
    // The base handler runs first; the docked table's position is then computed from this window's
    // new geometry and the table's own.
    KMarkWindowDlg::moveEvent(event);
    m_list->ShareWidth();
    if (m_dockTable) {
        int x = 0;
        int y = 0;
        DockTablePosition(Geometry(), m_dockTable->Geometry(), x, y);
        m_dockTable->Move(x, y);
    }
}

KMarkTableDlg::KMarkTableDlg(KMarkTableView& presenter, QWidget* parent)
    : KMarkWindowDlg(presenter.DialogId(), KMarkTableView::kCaption, parent) {
    setFixedSize(260, 300);
    m_list = new KEditListCtrl(presenter.List(), this, KMarkTableView::kIdList);
    m_list->setGeometry(8, 8, 244, 258);
}
