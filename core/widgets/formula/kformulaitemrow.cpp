/*
 * Mirrors the formula model with one Qt child control per item. AddItem appends to the base model,
 * then creates a hidden flat button, or a KFormEdit for a number, under the attached window and
 * files it in m_controls under the item pointer. SetPos places and shows the controls, and
 * RemoveAllItem deletes them before the base items go, so no control outlives its item. Text typed
 * into a number control is written back to its item. The static part menu turns a chosen entry
 * into a command event for an owner.
 */
#include "core/widgets/formula/kformulaitemrow.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

#include "core/widgets/formula/kformedit.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kmessageevent.h"

// The controls are deleted here so that none stays in the parent window after the row is gone.
KFormulaItemRow::~KFormulaItemRow() { RemoveAllItem(); }

int KFormulaItemRow::AddItem(K_ItemTypeEnum type, const std::string& text, uint32_t id, void* data) {
    // Without a window there is nothing to parent a control to, and without a font it could not be
    // styled; the model is then left unchanged.
    if (!m_parent || !m_hasFont || type == K_ItemNone) {
        return 0;
    }
    KFormulaItemS::AddItem(type, text, id, data);
    KFormulaItem* item = GetAt(GetCount() - 1);
    const QString caption = QString::fromStdString(text);
    QWidget* control = nullptr;
    if (type == K_ItemNumber) {
        auto* edit = new KFormEdit;
        edit->setText(caption);
        edit->SetOwner(this);
        // An empty rectangle is enough here because SetPos sizes the edit later. Create also takes
        // the focus, and the row font then replaces the parent font that Create applied.
        edit->Create(QRect(), m_parent, static_cast<int>(id));
        edit->setFont(m_font);
        // The connection belongs to the edit, so the captured item pointer is used only while the
        // edit exists, and RemoveAllItem deletes the edits before it clears the items.
        QObject::connect(edit, &QLineEdit::textChanged, edit,
                         [item](const QString& typed) { item->SetText(typed.toStdString()); });
        control = edit;
    } else {
        auto* button = new QPushButton(caption, m_parent);
        SetControlId(button, static_cast<int>(id));
        button->setFlat(true);
        button->setAutoDefault(false);
        button->setFont(m_font);
        control = button;
    }
    // It stays invisible until SetPos gives it a place.
    control->hide();
    m_controls[item] = control;
    return 1;
}

void KFormulaItemRow::RemoveAllItem() {
    for (auto& [item, control] : m_controls) {
        // Deleting a null pointer does nothing, so controls already destroyed with their window
        // are skipped.
        delete control.data();  // null when its window went first
    }
    m_controls.clear();
    // The controls go first because their typed-text connections hold pointers to these items.
    KFormulaItemS::RemoveAllItem();
}

void KFormulaItemRow::SetPos(int x, int y) {
    KFormulaItemS::SetPos(x, y);
    for (int i = 0; i < GetCount(); ++i) {
        const KFormulaItem* item = GetAt(i);
        if (QWidget* control = GetControl(item)) {
            // Each control takes its item's x from the base layout, its own width, and the row's
            // height.
            control->setGeometry(GetItemX(i), y, item->GetWidth(), GetHeight());
            control->show();
        }
    }
}

void KFormulaItemRow::CreateButtonList(const std::string& formula) {
    RemoveAllItem();
    KFormulaItemS parsed;
    parsed.SetBaseID(GetBaseID());
    // A scratch model does the parsing; only the type and text of each item are copied across.
    parsed.CreateButtonList(formula);
    for (int i = 0; i < parsed.GetCount(); ++i) {
        const KFormulaItem* item = parsed.GetAt(i);
        // Ids follow position: for example, the third item is added when the count is 2 and gets
        // base id + 2. Without a window or font every add fails and the row stays empty.
        AddItem(item->GetType(), item->GetText(), GetBaseID() + static_cast<uint32_t>(GetCount()), nullptr);
    }
}

QWidget* KFormulaItemRow::GetControl(const KFormulaItem* item) const {
    const auto found = m_controls.find(item);
    return found == m_controls.end() ? nullptr : found->second.data();
}

void KFormulaItemRow::SetItemText(KFormulaItem* item, const std::string& text) {
    if (!item) {
        return;
    }
    item->SetText(text);
    QWidget* control = GetControl(item);
    // qobject_cast chooses by control kind. For a KFormEdit, setText also fires textChanged, which
    // writes the same text back to the item and notifies the parent.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(QString::fromStdString(text));
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        button->setText(QString::fromStdString(text));
    }
}

std::unique_ptr<QMenu> KFormulaItemRow::CreatePartMenu(KFormulaItem* item, uint32_t baseCommand,
                                                       QObject* owner) {
    const std::vector<MenuEntry> entries = BuildPartMenu(item, baseCommand);
    // Returning null here means PopPartMenu shows nothing.
    if (entries.empty()) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>();
    QMenu* measures = nullptr;
    for (const MenuEntry& entry : entries) {
        QMenu* target = menu.get();
        if (entry.inSubMenu) {
            // The submenu is made only when the first entry needs it, so an empty submenu never
            // appears.
            if (!measures) {
                measures = menu->addMenu(QString::fromUtf8(kMeasureMenu));
            }
            target = measures;
        }
        QAction* action = target->addAction(QString::fromStdString(entry.text));
        SetControlId(action, static_cast<int>(entry.id));
        action->setData(entry.id);
        const uint32_t id = entry.id;
        // If the owner is destroyed before an entry is chosen, the QPointer turns null and the
        // choice does nothing.
        QPointer<QObject> receiver(owner);
        QObject::connect(action, &QAction::triggered, action, [receiver, id] {
            if (receiver) {
                KMessageEvent command(KMessageEvent::kCommand, id, nullptr);
                QCoreApplication::sendEvent(receiver.data(), &command);
            }
        });
    }
    return menu;
}

void KFormulaItemRow::PopPartMenu(KFormulaItem* item, long x, long y, uint32_t baseCommand,
                                  QObject* owner) {
    if (std::unique_ptr<QMenu> menu = CreatePartMenu(item, baseCommand, owner)) {
        // exec blocks until the menu closes, so any triggered handler has run before the menu is
        // deleted on return.
        menu->exec(QPoint(static_cast<int>(x), static_cast<int>(y)));
    }
}
