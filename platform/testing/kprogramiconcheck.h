#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include <string>

#include "platform/testing/ktestoutput.h"

// Checks a program's icon (KProgramIcon) as windows use it: a picture at
// each size they ask for, most of it opaque (the drawing fills its square),
// and not the style's generic computer picture a window shows without one.
// The largest picture is left as <name>_icon.png for a person to look at.
inline void ExpectProgramIcon(const QIcon& icon, const std::string& name) {
    ASSERT_FALSE(icon.isNull());
    icon.pixmap(48, 48).save(QString::fromStdString((TestOutputDir() / (name + "_icon.png")).string()));
    for (const int size : {16, 32, 48}) {
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        int opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
        }
        EXPECT_GT(opaque, size * size / 2) << size;
    }
    const auto picture = [](const QIcon& of) {
        return of.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_NE(picture(icon), picture(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon)));
}
