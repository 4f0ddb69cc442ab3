#pragma once

#include <QTableWidget>

#include "drafttools/grading/keditlistcells.h"

class KInplaceEdit;

// The editable report list over KEditListCells: full-row selection, grid
// lines, centred cells; the in-place edit box KInplaceEdit lies over the
// edit cell. Clicks and the Enter and arrow keys (in the list or in the box)
// go to the cells; the cells tell the list what to redraw.
class KEditListCtrl : public QTableWidget, public KEditListView {
public:
    KEditListCtrl(KEditListCells& cells, QWidget* parent, int id);
    ~KEditListCtrl() override;

    KEditListCells& Cells() { return m_cells; }
    // Null until the box was first shown.
    KInplaceEdit* EditBox() const { return m_edit; }
    // Every column the same share of the width.
    void ShareWidth();

    void RowsChanged() override;
    void RowAdded(int row) override;
    void CellChanged(int row, int column) override;
    void EditChanged() override;
    void FocusEdit() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // True when the cells consumed the key.
    bool HandleKey(int key);
    void PlaceEdit();
    void SetItem(int row, int column);

    KEditListCells& m_cells;
    KInplaceEdit* m_edit = nullptr;  // a child of the viewport once made
    bool m_syncing = false;
};
