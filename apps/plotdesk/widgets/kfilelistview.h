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
    // The row under the pointer, shown highlighted; -1 for none.
    int GetHoverRow() const { return m_hoverRow; }
    static constexpr int kHoverAlpha = 64;
    static QColor HoverColor(const QPalette& palette);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void SetHoverRow(int row);

    KFileList& m_list;
    int m_hoverRow = -1;
};
