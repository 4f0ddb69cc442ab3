#pragma once

#include <QFrame>

class KPATPreviewPresenter;

// The two-part preview over a KPATPreviewPresenter: a bordered window that
// paints both parts fitted to its client area inside the border; a left
// press flips the part under it.
class KPATPreviewWnd : public QFrame {
public:
    // Takes the place and size of the placeholder control, which stays
    // hidden; the presenter is not owned and outlives the window.
    KPATPreviewWnd(KPATPreviewPresenter& presenter, QWidget* placeholder);

    // The client area's size, which the parts are fitted to.
    QSize ClientSize() const { return contentsRect().size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    KPATPreviewPresenter& m_presenter;
};
