/*
 * Creates multi-selection list boxes and copies KListEntries in and out of them. Fill shows each
 * entry's text and selected flag. ReadSelection writes the list's selection states back into the
 * entries.
 */
#include "marker/widgets/kmlistentries.h"

#include <QListWidget>

#include "platform/widgets/kcontrolid.h"

namespace kmlistentries {

QListWidget* MultiList(QWidget* parent, int id, int x, int y, int w, int h) {
    auto* list = new QListWidget(parent);
    SetControlId(list, id);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setGeometry(x, y, w, h);
    return list;
}

void Fill(QListWidget* list, const KListEntries& entries) {
    // Clearing first keeps refills from stacking duplicate items.
    list->clear();
    for (const KListEntry& entry : entries) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.text), list);
        item->setSelected(entry.selected);
    }
}

void ReadSelection(const QListWidget* list, KListEntries& entries) {
    // Entries are matched by position and not by text, up to the shorter of the two counts.
    // Entries beyond the list's count keep their old flag.
    for (int i = 0; i < list->count() && i < static_cast<int>(entries.size()); ++i) {
        entries[i].selected = list->item(i)->isSelected();
    }
}

}  // namespace kmlistentries
