#pragma once

#include <QDialog>

#include "core/widgets/phrase/kwisewordpresenter.h"

class QComboBox;
class QScrollBar;
class QToolBar;

// The phrase picker: the phrases of one group of a phrase file as a grid of
// cells below a toolbar (new phrase, delete phrase, group combo box). A click
// selects a phrase, a double click takes it (OK), a right click cancels with
// no phrase. Every change is written to the file at once.
class KWiseWordDlg : public QDialog {
public:
    explicit KWiseWordDlg(QWidget* parent = nullptr);

    void SetFileName(const std::string& path) { m_presenter.SetFileName(path); }
    const std::string& GetFileName() const { return m_presenter.GetFileName(); }
    void SetWord(const std::string& word) { m_presenter.SetWord(word); }
    const std::string& GetWord() const { return m_presenter.GetWord(); }
    const KWiseWordPresenter& GetPresenter() const { return m_presenter; }

    // The grid: the client area below the toolbar, left of the scroll bar.
    QRect GetGridRect() const;
    QSize GetCellSize() const;
    int GetToolBarHeight() const;
    int GetScrollPos() const;

    void OnWordNew();
    void OnWordDel();
    void OnWordSort();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void LoadData();
    void ResizeSize();
    void OnSelendokCombo(int index);
    std::string PickWord(const QPoint& point) const;

    KWiseWordPresenter m_presenter;
    QToolBar* m_toolBar = nullptr;    // children
    QComboBox* m_combo = nullptr;
    QScrollBar* m_scroll = nullptr;
};
