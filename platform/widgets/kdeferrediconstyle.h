#pragma once

#include <QProxyStyle>

// The style of a program whose window is built with many bars: the icons of
// the overflow buttons that every menu bar and toolbar makes as it is built
// are read the first time one is drawn or measured. Reading them at once
// opens picture files and loads every image-format plugin during the start,
// for buttons that show only when a bar is too narrow. Every other standard
// icon comes from the base style as it asks.
class KDeferredIconStyle : public QProxyStyle {
public:
    // The base style is owned (null: the platform's own style).
    explicit KDeferredIconStyle(QStyle* base = nullptr);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
