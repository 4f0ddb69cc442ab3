#pragma once

#include "drafttools/widgets/kbasedialog.h"

class KOutputSelectPresenter;
class QTableWidget;
class QTableWidgetItem;

// Dialog 220: the ticked sizes (1027), pieces (1028) and groups (1012) of
// the presenter; a group ticked or unticked rebuilds the piece list.
class KOutputSelectDialog : public KBaseDialog {
public:
    KOutputSelectDialog(KOutputSelectPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    void Fill(QTableWidget* list, int which);
    void OnChanged(QTableWidget* list, QTableWidgetItem* item);

    KOutputSelectPresenter& m_presenter;
    QTableWidget* m_sizes;  // children
    QTableWidget* m_pieces;
    QTableWidget* m_groups;
};
