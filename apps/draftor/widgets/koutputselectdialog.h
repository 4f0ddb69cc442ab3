#pragma once

#include "drafttools/widgets/kbasedialog.h"

class KOutputSelectPresenter;
class QTreeWidget;
class QTreeWidgetItem;

// Dialog 220: the ticked sizes (1027), pieces (1028) and groups (1012) of
// the presenter; a group ticked or unticked rebuilds the piece list.
class KOutputSelectDialog : public KBaseDialog {
public:
    KOutputSelectDialog(KOutputSelectPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    void Fill(QTreeWidget* list, int which);
    void OnChanged(QTreeWidget* list, QTreeWidgetItem* item);

    KOutputSelectPresenter& m_presenter;
    QTreeWidget* m_sizes;
    QTreeWidget* m_pieces;
    QTreeWidget* m_groups;
};
