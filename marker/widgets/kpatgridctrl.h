#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>

#include "marker/dialogs/grid/kpatgridmodel.h"

class QPushButton;
class QScrollBar;
class KGridSpinEdit;

// The marker grid window: header cells over typed body cells, edited in
// place by one edit box (id 2) with the buttons "△" (3) and "▽" (4) for
// number cells. The cells, layout, edits and drags live in KPATGridModel;
// this window paints it off-screen, places the edit box and turns mouse,
// wheel and scroll bars into the model's calls. The owner fills the cells
// and hears every committed change synchronously through its handler.
class KPATGridCtrl : public QAbstractScrollArea {
public:
    static inline const QColor kHeaderColor{192, 192, 255};
    static inline const QColor kMarkColor{192, 0, 0};
    static constexpr int kCheckBox = 12;
    static constexpr int kCheckMark = 6;
    static constexpr int kCheckText = 18;
    static constexpr int kColorInset = 4;
    static constexpr int kPictureGap = 2;
    static constexpr const char* kHitMessage = "行 %d,列 %d";

    explicit KPATGridCtrl(QWidget* parent = nullptr);
    // Ends the edit first (the owner hears it), then forgets the owner.
    ~KPATGridCtrl() override;

    KPATGridModel& Model() { return m_model; }
    const KPATGridModel& Model() const { return m_model; }
    void SetNotifyHandler(KPATGridModel::Notifier handler) { m_model.SetNotifier(std::move(handler)); }

    void SetGridSize(int rows, int columns) { m_model.SetGridSize(rows, columns); }
    void GetGridSize(int& rows, int& columns) const { m_model.GetGridSize(rows, columns); }
    KPATGridCell* GetHeaderCell(int column) { return m_model.GetHeaderCell(column); }
    KPATGridCell* GetCell(int row, int column) { return m_model.GetCell(row, column); }
    void SetColWidth(int column, int width) { m_model.SetColWidth(column, width); }
    void SetRowHeight(int row, int height) { m_model.SetRowHeight(row, height); }
    void SetHeaderWidth(int column, int width) { m_model.SetHeaderWidth(column, width); }
    void SetHeaderHeight(int height) { m_model.SetHeaderHeight(height); }
    void RestoreColWidths() { m_model.RestoreColWidths(); }
    void SetResizable(bool on) { m_model.SetResizable(on); }
    // Reset: ranges from the content, top left, the edit ended (its text not
    // copied); then a repaint.
    void UpdateScroll(bool reset);
    // With a cell being edited: the edit box's text into it, the owner
    // notified.
    void EndEdit();
    // The cell area inside the frame and the scroll bars, also before the
    // first show.
    QSize ClientSize() const;

    KGridSpinEdit* GetEdit() const { return m_edit; }
    QPushButton* GetUpButton() const { return m_up; }
    QPushButton* GetDownButton() const { return m_down; }
    // The client area as painted.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnScrollAction(QScrollBar* bar, int action);
    void OnScrolled();
    void PlaceEditor();
    void HideEditor();
    // The buttons: the edit's text stepped, then as Enter.
    void OnSpin(int step);
    // The edit box's message: end the edit, repaint.
    void OnEndEditMessage();
    void DrawCell(QPainter& painter, const KPATGridCell& cell, const QRect& rect) const;

    KPATGridModel m_model;
    KGridSpinEdit* m_edit;  // children of the viewport
    QPushButton* m_up;
    QPushButton* m_down;
};
