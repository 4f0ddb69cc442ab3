#pragma once

#include "drafttools/dialogs/ksizetablepresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class KWiseWordEdit;
class QMenu;
class QTableWidget;
class QTimer;
class QToolBar;

// The size-table editor over KSizeTablePresenter: the toolbar (6053, along
// the top with its gripper) with the unit button's mode menu, the grid (6051)
// and the cell editor (6052) laid over the current cell. Edits go straight
// into the process-wide size table.
class KSizeTableDlg : public KBaseDialog {
public:
    explicit KSizeTableDlg(QWidget* parent = nullptr);
    ~KSizeTableDlg() override;

    // QDialog::Accepted only through OK with a current size.
    int DoModal();
    static int LoadDefaultSizeTable() { return KSizeTablePresenter::LoadDefaultSizeTable(); }

    KSizeTablePresenter& GetPresenter() { return m_presenter; }
    // Whether the table changed while the dialog was open.
    bool IsTableChanged() const { return m_presenter.IsTableChanged(); }

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar();
    void OnCommand(int id);
    void OnPrint();
    void OnUnit();
    bool OnEditorKey(QKeyEvent* event);
    bool OnGridMouse(QEvent* event);
    // The click on a cell: at once, but on a size's header only once no
    // second click made it a double click.
    void ClickCell(long row, long col);
    // Shows the presenter's grid and editor.
    void Sync();

    KSizeTablePresenter m_presenter;
    QToolBar* m_toolBar = nullptr;  // children
    QMenu* m_modeMenu = nullptr;
    QTableWidget* m_grid = nullptr;
    KWiseWordEdit* m_edit = nullptr;
    long m_shownEditRow = -1;
    long m_shownEditCol = -1;
    bool m_shownEditVisible = false;
    // A click on a size's header waits out the double-click interval: the
    // editor it opens would take the second click of a double click.
    QTimer* m_headerClick = nullptr;  // child
    long m_clickRow = -1;
    long m_clickCol = -1;
    // The release that ends a double click is no click of its own.
    bool m_releaseEndsDoubleClick = false;
};
