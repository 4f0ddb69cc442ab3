#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include "apps/draftor/grid/kgridmodel.h"
#include "core/model/grid/kgridrules.h"

class QToolButton;
class KGridComboBox;
class KGridEdit;

// The editable grid: column titles over cells drawn by their type and edited
// in place by one shared editor (an edit box with spins and phrases, or a
// drop-down list). The cells, layout, moves and commits live in KGridModel;
// this window paints it, places the editor and turns mouse, keys and scroll
// bars into the model's moves. The owner fills the cells and hears every
// notification through its handler, synchronously.
class KPATGridCtrl : public QAbstractScrollArea {
public:
    static constexpr int kEditorInset = 2;
    static constexpr int kSpinWidth = 12;
    static constexpr int kComboDrop = 400;
    static constexpr int kLine = KGridRules::kLine;
    static constexpr int kPage = KGridRules::kPage;
    static constexpr int kTopBottom = KGridRules::kTopBottom;
    static inline const QColor kDragLine{192, 0, 0};

    explicit KPATGridCtrl(QWidget* parent = nullptr);
    // Commits the editor first.
    ~KPATGridCtrl() override;

    KGridModel& Model() { return m_model; }
    const KGridModel& Model() const { return m_model; }
    void SetNotifyHandler(std::function<void(int code, const KGridCell& record)> handler);

    // Owner side.
    void SetSize(int rows, int columns) { m_model.SetSize(rows, columns); }
    void GetSize(int& rows, int& columns) const { m_model.GetSize(rows, columns); }
    KGridCell* GetCell(int row, int column) { return m_model.GetCell(row, column); }
    KGridCell* GetTitleCell(int column) { return m_model.GetTitleCell(column); }
    void SetColumnWidth(int column, int width) { m_model.SetColumnWidth(column, width); }
    void SetRowHeight(int row, int height) { m_model.SetRowHeight(row, height); }
    void SetTitleWidth(int column, int width) { m_model.SetTitleWidth(column, width); }
    void SetTitleHeight(int height) { m_model.SetTitleHeight(height); }
    // No notification; the editor is placed, with the focus when asked.
    void SetCurrentCell(int row, int column, bool focus);
    void GetCurrentCell(int& row, int& column) const { m_model.GetCurrentCell(row, column); }
    void SaveColumnWidths() { m_model.SaveColumnWidths(); }
    void RestoreColumnWidths() { m_model.RestoreColumnWidths(); }
    // Scroll ranges for the window as it is, both at 0; editor placed
    // without focus; repaint.
    void UpdateScroll();
    void SetColumnResize(bool on) { m_resizeColumns = on; }
    // The cell area inside frame and scroll bars, also before the first show.
    QSize ClientSize() const;

    KGridEdit* GetEdit() const { return m_edit; }
    KGridComboBox* GetCombo() const { return m_combo; }
    QToolButton* GetSpinUp() const { return m_spinUp; }
    QToolButton* GetSpinDown() const { return m_spinDown; }
    // The whole grid as painted.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PlaceEditor(bool focus);
    void CommitEditor();
    void OnEditCommit();
    void OnComboCommit();
    bool OnEditMove(int key);
    void OnSpin(int step);
    void OnScrolled(bool focus);
    void DrawCell(QPainter& painter, int row, int column) const;
    void DrawTitle(QPainter& painter, int column) const;

    KGridModel m_model;
    std::function<void(int, const KGridCell&)> m_handler;
    KGridEdit* m_edit = nullptr;  // children of the viewport
    KGridComboBox* m_combo = nullptr;
    QToolButton* m_spinUp = nullptr;
    QToolButton* m_spinDown = nullptr;
    bool m_resizeColumns = false;
    bool m_dragging = false;
    int m_dragColumn = -1;
    QPoint m_dragStart;
    QPoint m_dragPoint;
    bool m_placing = false;
};
