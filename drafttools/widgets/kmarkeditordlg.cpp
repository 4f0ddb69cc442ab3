#include "drafttools/widgets/kmarkeditordlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "drafttools/grading/kmarklistpresenter.h"
#include "drafttools/grading/kmarktablepresenter.h"
#include "drafttools/widgets/keditlistctrl.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

namespace {

KWindowRect RectOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

void Modeless(KBaseDialog& dialog, int id, const char* caption) {
    SetControlId(&dialog, id);
    dialog.setWindowTitle(QString::fromUtf8(caption));
    dialog.setFont(KDialogFont::Song());
    dialog.setModal(false);
}

}  // namespace

KMarkEditorDlg::KMarkEditorDlg(KMarkEditorView& presenter, QWidget* parent)
    : KBaseDialog(parent), m_presenter(presenter) {
    Modeless(*this, presenter.DialogId(), presenter.Caption());
    setFixedSize(300, 330);
    m_list = new KEditListCtrl(presenter.List(), this, KMarkEditorView::kIdList);
    m_list->setGeometry(8, 8, 284, 244);
    const int ids[2] = {KMarkEditorView::kIdEditX, KMarkEditorView::kIdEditY};
    for (int component = 0; component < 2; ++component) {
        const int left = 8 + component * 146;
        auto* label = new QLabel(QString::fromUtf8(presenter.Label(component)), this);
        label->setGeometry(left, 262, 22, 22);
        auto* edit = new QLineEdit(QString::fromStdString(presenter.EditText(component)), this);
        SetControlId(edit, ids[component]);
        edit->setGeometry(left + 24, 262, 110, 22);
        connect(edit, &QLineEdit::textChanged, this, [this, component](const QString& text) {
            m_presenter.EditText(component) = text.toStdString();
        });
        connect(edit, &QLineEdit::returnPressed, this,
                [this, component] { m_presenter.OnEnter(component); });
        m_edits[component] = edit;
    }
    if (!presenter.Commands().empty()) {
        m_list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_list, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { ShowCommands(m_list->viewport()->mapToGlobal(at)); });
    }
    m_presenter.m_focusX = [this] { m_edits[0]->setFocus(); };
}

KMarkEditorDlg::~KMarkEditorDlg() {
    m_presenter.m_focusX = nullptr;
}

void KMarkEditorDlg::ShowCommands(const QPoint& position) {
    auto* menu = new QMenu(this);
    SetControlId(menu, 4175);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [id, text] : m_presenter.Commands()) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        SetControlId(action, id);
        connect(action, &QAction::triggered, this, [this, id = id] { m_presenter.OnCommand(id); });
    }
    menu->popup(position);
}

void KMarkEditorDlg::Show(int cmd) {
    setVisible(cmd != kHide);
}

KWindowRect KMarkEditorDlg::Geometry() const {
    return RectOf(*this);
}

void KMarkEditorDlg::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(*event)) {
        event->accept();
        return;
    }
    KBaseDialog::keyPressEvent(event);
}

void KMarkEditorDlg::moveEvent(QMoveEvent* event) {
    KBaseDialog::moveEvent(event);
    m_list->ShareWidth();
    if (m_dockTable) {
        int x = 0;
        int y = 0;
        DockTablePosition(Geometry(), m_dockTable->Geometry(), x, y);
        m_dockTable->Move(x, y);
    }
}

KMarkTableDlg::KMarkTableDlg(KMarkTableView& presenter, QWidget* parent) : KBaseDialog(parent) {
    Modeless(*this, presenter.DialogId(), KMarkTableView::kCaption);
    setFixedSize(260, 300);
    m_list = new KEditListCtrl(presenter.List(), this, KMarkTableView::kIdList);
    m_list->setGeometry(8, 8, 244, 258);
}

void KMarkTableDlg::Show(int cmd) {
    setVisible(cmd != kHide);
}

KWindowRect KMarkTableDlg::Geometry() const {
    return RectOf(*this);
}

void KMarkTableDlg::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(*event)) {
        event->accept();
        return;
    }
    KBaseDialog::keyPressEvent(event);
}
