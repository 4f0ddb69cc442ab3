/*
 * Builds one Qt control per item of a formula row as a child of the dialog, tracked through
 * QPointer, and forwards the controls' events to the row. Sync compares the row's revision with
 * the one the controls were built from. On a change, it rebuilds every control hidden; otherwise
 * it copies item texts in with m_syncing set, so the edits' handlers do not echo back. Place lays
 * the controls out from an origin. Every row change ends in the changed callback.
 */
#include "drafttools/widgets/kformularowview.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "drafttools/base/kformularow.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

KFormulaRowView::KFormulaRowView(QWidget* dialog, KFormulaRow& row, std::function<void()> changed)
    : m_dialog(dialog), m_row(row), m_changed(std::move(changed)) {
    // The number width is taken from the dialog font once, here; a later font change does not
    // resize the row's numbers.
    m_row.GetItems().SetNumberWidth(KDialogFont::EditWidth(dialog->font()));
}

KFormulaRowView::~KFormulaRowView() {
    // A QPointer whose control Qt has already deleted with the dialog yields null, and deleting
    // null does nothing.
    for (QPointer<QWidget>& control : m_controls) {
        delete control.data();
    }
}

// Replaces every control. Each control carries its item's id as control id, so FindControl can
// later reach it by item id. Each is hidden until Place shows it.
void KFormulaRowView::Rebuild() {
    for (QPointer<QWidget>& control : m_controls) {
        delete control.data();
    }
    m_controls.clear();
    const KFormulaItemS& items = m_row.GetItems();
    for (int i = 0; i < items.GetCount(); ++i) {
        const KFormulaItem* item = items.GetAt(i);
        const unsigned id = item->GetID();
        const QString text = QString::fromStdString(item->GetText());
        QWidget* control = nullptr;
        if (item->GetType() == K_ItemNumber) {
            auto* edit = new QLineEdit(text, m_dialog);
            // The handler captures the item id, not the index, so it stays correct for its item.
            // It fires on programmatic setText too, which is why Sync raises m_syncing around its
            // updates.
            QObject::connect(edit, &QLineEdit::textChanged, edit, [this, id](const QString& typed) {
                if (!m_syncing) {
                    m_row.OnNumberChanged(id, typed.toStdString());
                    m_changed();
                }
            });
            control = edit;
        } else {
            auto* button = new QPushButton(text, m_dialog);
            button->setFlat(true);
            button->setAutoDefault(false);
            QObject::connect(button, &QPushButton::clicked, button, [this, id] { OnClicked(id); });
            control = button;
        }
        SetControlId(control, static_cast<int>(id));
        control->setFont(m_dialog->font());
        control->hide();
        m_controls.emplace_back(control);
    }
    // Recording the revision makes Sync rebuild only after the row changes its revision again.
    m_revision = m_row.GetRevision();
}

bool KFormulaRowView::Sync() {
    if (m_revision != m_row.GetRevision()) {
        Rebuild();
        return true;
    }
    m_syncing = true;
    const KFormulaItemS& items = m_row.GetItems();
    // Bounded by both counts, so a row and a control list of different lengths never index past
    // either.
    for (int i = 0; i < items.GetCount() && i < static_cast<int>(m_controls.size()); ++i) {
        const QString text = QString::fromStdString(items.GetAt(i)->GetText());
        QWidget* control = m_controls[static_cast<size_t>(i)];
        // An edit is written only when its text differs, so a user typing in it keeps the caret;
        // buttons are always rewritten.
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && edit->text() != text) {
            edit->setText(text);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setText(text);
        }
    }
    m_syncing = false;
    return false;
}

void KFormulaRowView::Place(QPoint origin) {
    KFormulaItemS& items = m_row.GetItems();
    // Setting the items' origin first lets GetItemX answer absolute x positions; every control
    // shares the origin's y and the items' common height.
    items.SetPos(origin.x(), origin.y());
    for (int i = 0; i < items.GetCount() && i < static_cast<int>(m_controls.size()); ++i) {
        if (QWidget* control = m_controls[static_cast<size_t>(i)]) {
            control->setGeometry(items.GetItemX(i), origin.y(), items.GetAt(i)->GetWidth(),
                                 items.GetHeight());
            control->setVisible(m_visible);
        }
    }
}

void KFormulaRowView::SetVisible(bool visible) {
    // The flag is remembered so a later Place keeps the controls hidden.
    m_visible = visible;
    for (QPointer<QWidget>& control : m_controls) {
        if (control) {
            control->setVisible(visible);
        }
    }
}

void KFormulaRowView::OnClicked(unsigned id) {
    // The row handles the click first; true means it changed itself, and no menu opens.
    if (m_row.OnItemClicked(id)) {
        m_changed();
        return;
    }
    const std::vector<KFormulaItemS::MenuEntry> entries = m_row.GetPartMenu(id);
    QWidget* control = FindControl<QWidget>(m_dialog, static_cast<int>(id));
    // No menu is shown when the part has no entries or its button cannot be found by id.
    if (entries.empty() || !control) {
        return;
    }
    // Only one part menu exists at a time; the previous one is deleted before the new one is
    // built.
    delete m_menu.data();
    m_menu = new QMenu(m_dialog);
    QMenu* measures = nullptr;
    for (const KFormulaItemS::MenuEntry& entry : entries) {
        QMenu* target = m_menu;
        if (entry.inSubMenu) {
            // All entries marked for the submenu share one measure submenu, created at the first
            // such entry.
            if (!measures) {
                measures = m_menu->addMenu(QString::fromUtf8(KFormulaItemS::kMeasureMenu));
            }
            target = measures;
        }
        QAction* action = target->addAction(QString::fromStdString(entry.text));
        SetControlId(action, static_cast<int>(entry.id));
        const unsigned command = entry.id;
        QObject::connect(action, &QAction::triggered, action,
                         [this, command] { OnMenuCommand(command); });
    }
    // Not modal, so a choice can also be made by a script.
    m_menu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

void KFormulaRowView::OnMenuCommand(unsigned command) {
    // The row answers the id of the item to focus next. The callback runs before the lookup
    // because ShowRow may rebuild the controls, and FindControl must find the new edit.
    const unsigned next = m_row.OnMenuSelect(command);
    m_changed();
    if (m_menu) {
        m_menu->hide();
    }
    if (auto* edit = FindControl<QLineEdit>(m_dialog, static_cast<int>(next))) {
        edit->setFocus();
        edit->selectAll();
    }
}
