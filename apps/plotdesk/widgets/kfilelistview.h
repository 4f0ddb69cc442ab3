#pragma once

#include <QTableWidget>

class KFileList;

// The lower pane: the job list's rows in a report list with grid lines,
// check boxes that only mirror the state, state icons and hover tracking.
class KFileListView : public QTableWidget {
public:
    // The list is not owned and outlives the view.
    explicit KFileListView(KFileList& list, QWidget* parent = nullptr);

    // Shows the list's rows as they are (after FillList or UpdateRows).
    void ShowRows();

private:
    KFileList& m_list;
};
