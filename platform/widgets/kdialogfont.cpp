/*
 * Turns dialog units into pixels from a font's average letter width and line height, measures how
 * wide a line edit must be for a text using the current style's frame metrics, and builds the
 * dialog font's family list. ToPixels and Place share BaseUnits.
 */
#include "platform/widgets/kdialogfont.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace KDialogFont {

QFont Song(int pointSize) {
    // The face comes first, then the first other installed Simplified Chinese family as a
    // fallback. If no other family is installed, the list holds only the face.
    QStringList families{QStringLiteral("宋体")};
    for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
        if (family != families.front()) {
            families.push_back(family);
            break;
        }
    }
    QFont font;
    font.setFamilies(families);
    font.setPointSize(pointSize);
    return font;
}

namespace {
// The average width of the 52 letters, rounded, as dialog units expect.
QSizeF BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The advance divided by 26 is twice the average width, and halving it with +1 rounds. For
    // example, 364 px gives 14, then (14+1)/2 = 7.
    const int width = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    return {static_cast<double>(width), static_cast<double>(metrics.height())};
}

// The result is truncated: 10 units with a base of 7 over 4 is 17.5, which gives 17.
int Scale(int units, double base, int divisor) { return static_cast<int>(units * base / divisor); }
}  // namespace

QRect ToPixels(const QFont& font, const QRect& units) {
    const QSizeF base = BaseUnits(font);
    // With base units 7 by 16, the rectangle (10, 20, 40, 14) becomes (17, 40, 70, 28).
    return QRect(Scale(units.x(), base.width(), 4), Scale(units.y(), base.height(), 8),
                 Scale(units.width(), base.width(), 4), Scale(units.height(), base.height(), 8));
}

QSize ToPixels(const QFont& font, const QSize& units) {
    const QSizeF base = BaseUnits(font);
    return QSize(Scale(units.width(), base.width(), 4), Scale(units.height(), base.height(), 8));
}

int EditWidth(const QFont& font, const char* text) {
    // A line edit leaves this much of its contents rectangle free on either side.
    constexpr int kInnerMargin = 2;
    constexpr int kCursor = 1;
    const QFontMetrics metrics(font);
    // Negative bearings are glyphs that overhang their advance; only overhangs add width.
    const int glyphs = metrics.horizontalAdvance(QString::fromUtf8(text)) +
                       std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    QStyle* style = QApplication::style();
    QStyleOptionFrame frame;
    // The sample width of 100 does not matter: only the frame width minus the contents width is
    // kept, giving the border on both sides.
    frame.rect = QRect(0, 0, 100, metrics.height() + 8);
    frame.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame);
    const int border = frame.rect.width() - style->subElementRect(QStyle::SE_LineEditContents, &frame).width();
    // For example, text 56 px wide with no overhang and a border of 4 gives 56 + 1 + 4 + 4 = 65.
    return glyphs + kCursor + 2 * kInnerMargin + border;
}

void Place(QWidget* control, const QFont& font, const QRect& units) {
    QRect pixels = ToPixels(font, units);
    if (qobject_cast<QComboBox*>(control)) pixels.setHeight(control->sizeHint().height());
    control->setGeometry(pixels);
}

}  // namespace KDialogFont
