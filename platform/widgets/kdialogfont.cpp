#include "platform/widgets/kdialogfont.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace KDialogFont {

QFont Song(int pointSize) {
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
    const int width = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    return {static_cast<double>(width), static_cast<double>(metrics.height())};
}

int Scale(int units, double base, int divisor) { return static_cast<int>(units * base / divisor); }
}  // namespace

QRect ToPixels(const QFont& font, const QRect& units) {
    const QSizeF base = BaseUnits(font);
    return QRect(Scale(units.x(), base.width(), 4), Scale(units.y(), base.height(), 8),
                 Scale(units.width(), base.width(), 4), Scale(units.height(), base.height(), 8));
}

QSize ToPixels(const QFont& font, const QSize& units) {
    const QSizeF base = BaseUnits(font);
    return QSize(Scale(units.width(), base.width(), 4), Scale(units.height(), base.height(), 8));
}

void Place(QWidget* control, const QFont& font, const QRect& units) {
    QRect pixels = ToPixels(font, units);
    if (qobject_cast<QComboBox*>(control)) pixels.setHeight(control->sizeHint().height());
    control->setGeometry(pixels);
}

}  // namespace KDialogFont
