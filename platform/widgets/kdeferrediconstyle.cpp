/*
 * Gives the two toolbar extension pixmaps an icon whose engine asks the base style only when the
 * icon is first painted, measured or queried; every other pixmap goes straight to QProxyStyle. The
 * engine keeps what it got in m_icon. m_made stops any second request, even when the style was
 * gone and the icon stayed null.
 */
#include "platform/widgets/kdeferrediconstyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace {

// A standard icon of the base style, asked for at the first use.
class DeferredIconEngine : public QIconEngine {
public:
    // The direction is stored because the engine asks later, when the option or widget given to
    // standardIcon may no longer exist.
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap pixmap, Qt::LayoutDirection direction)
        : m_style(style), m_pixmap(pixmap), m_direction(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    // The scale is passed to QIcon::pixmap as the device pixel ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // Asking whether the icon is null also triggers the request.
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("KDeferredIconEngine"); }
    // A clone copies the cached state: one made after first use keeps the icon, and one made
    // before it makes its own request.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    // m_made is set before the request, so a style that is gone leaves the icon null for good
    // rather than asking again.
    const QIcon& Icon() {
        if (!m_made) {
            m_made = true;
            if (m_style) {
                QStyleOption option;
                option.direction = m_direction;
                m_icon = m_style->standardIcon(m_pixmap, &option);
            }
        }
        return m_icon;
    }

    // The QPointer becomes null if the base style is deleted, and then no request is made.
    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_pixmap;
    Qt::LayoutDirection m_direction;
    bool m_made = false;
    QIcon m_icon;
};

}  // namespace

KDeferredIconStyle::KDeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon KDeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                       const QWidget* widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    // The arrows point the other way right to left.
    const Qt::LayoutDirection direction = option   ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QGuiApplication::layoutDirection();
    // The engine holds the base style rather than this proxy, so its later request does not come
    // back here and make another deferred icon.
    return QIcon(new DeferredIconEngine(baseStyle(), standardIcon, direction));
}
