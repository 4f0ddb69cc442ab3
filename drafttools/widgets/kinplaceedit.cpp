/*
 * A line edit for in-place cell editing whose right click pops up the row names of the system size
 * table's current size group; a chosen name is inserted at the cursor. Each entry's command id is
 * kIdFirstName plus the row index, and OnNameCommand turns it back into an index and rereads the
 * group.
 */
#include "drafttools/widgets/kinplaceedit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "drafttools/grading/keditlistcells.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// Null when no system size table is loaded.
const KSizeGroup* CurrentGroup() {
    const KSizeTable* table = KGlobalData::GetSysSizeTable();
    return table ? &table->GetSizeGroup() : nullptr;
}

}  // namespace

KInplaceEdit::KInplaceEdit(QWidget* parent) : QLineEdit(parent) {
    SetControlId(this, KEditListCells::kIdEdit);
}

void KInplaceEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        ShowNames(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void KInplaceEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The names' menu replaces the edit box's own.
    event->accept();
}

// Nothing opens without a group or rows. WA_DeleteOnClose frees the menu when it closes, and the
// QPointer then reads null.
void KInplaceEdit::ShowNames(const QPoint& globalPosition) {
    const KSizeGroup* group = CurrentGroup();
    if (!group || group->GetRowCount() < 1) {
        return;
    }
    delete m_menu.data();
    m_menu = new QMenu(this);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < group->GetRowCount(); ++i) {
        const int id = kIdFirstName + i;
        QAction* action = m_menu->addAction(QString::fromStdString(group->GetAtRow(i)->GetRowName()));
        SetControlId(action, id);
        connect(action, &QAction::triggered, this, [this, id] { OnNameCommand(id); });
    }
    m_menu->popup(globalPosition);
}

// Id 4026 gives row 2. The group is reread, so an index at or past its current row count, or past
// kNamedRows, is ignored. insert replaces any selection.
void KInplaceEdit::OnNameCommand(int id) {
    const KSizeGroup* group = CurrentGroup();
    const int index = id - kIdFirstName;
    if (!group || index < 0 || index >= kNamedRows || index >= group->GetRowCount()) {
        return;
    }
    insert(QString::fromStdString(group->GetAtRow(index)->GetRowName()));
}
