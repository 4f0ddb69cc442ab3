#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>

class QPainter;
class QRect;
class QWidget;

// The program's background look: a picture tiled behind the toolbars, the
// pane captions and the tab area. The tiles are aligned to the main
// window's origin, so the picture runs on across neighbouring bars; a bar
// in a window of its own (floating) starts them at its corner.
class CBackgroundVisualManager : public QObject {
public:
    // The frame is not owned and outlives the look.
    CBackgroundVisualManager(const QImage& picture, QWidget& frame);

    const QPixmap& GetPicture() const { return m_picture; }
    // Tiles the rectangle of the widget (its own coordinates).
    void FillTiles(QPainter& painter, const QWidget& widget, const QRect& rect) const;
    // The widget gets the tiles painted under it before each paint.
    void PaintUnder(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap m_picture;
    QWidget& m_frame;
};
