#pragma once

#include <QWidget>

class CBackgroundVisualManager;

// A pane's caption under the background look: the tiles with the caption in
// black.
class CLookTitleBar : public QWidget {
public:
    // The look is not owned and outlives the caption.
    CLookTitleBar(const CBackgroundVisualManager& look, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CBackgroundVisualManager& m_look;
};
