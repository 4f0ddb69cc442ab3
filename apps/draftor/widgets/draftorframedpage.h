#pragma once

#include <QWidget>

// A pane's page holding one child one pixel in from every side, framed by a
// pixel of the button-shadow colour.
class DraftorFramedPage : public QWidget {
public:
    explicit DraftorFramedPage(QWidget* parent) : QWidget(parent) {}
    void SetChild(QWidget* child) { m_child = child; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_child = nullptr;
};
