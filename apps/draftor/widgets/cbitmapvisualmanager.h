#pragma once

#include <QPixmap>
#include <QProxyStyle>

// The bitmap skin: menu bar, toolbars, status bar, dock titles and the
// frame's own background (behind the tab areas) are tiled with one picture,
// the tiles lined up from the frame's origin across all bars; a floating bar
// starts its tiles at its own corner. Dock captions are written in black.
// The frame sets it on its bars and paints its own background through it.
class CBitmapVisualManager : public QProxyStyle {
public:
    CBitmapVisualManager(const QPixmap& skin, const QWidget& frame);

    // Tiles the rectangle of the widget (in its coordinates).
    void FillWithBitmap(QPainter* painter, const QRect& rect, const QWidget* widget) const;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    QPixmap m_skin;
    const QWidget& m_frame;
};
