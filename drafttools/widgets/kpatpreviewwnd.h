#pragma once

#include <QWidget>

class KPATPreviewPresenter;

// The two-part preview over a KPATPreviewPresenter: paints both parts fitted
// to the window, a left press flips the part under it.
class KPATPreviewWnd : public QWidget {
public:
    // Takes the place and size of the placeholder control, which stays
    // hidden; the presenter is not owned and outlives the window.
    KPATPreviewWnd(KPATPreviewPresenter& presenter, QWidget* placeholder);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    KPATPreviewPresenter& m_presenter;
};
