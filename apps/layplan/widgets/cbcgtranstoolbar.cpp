#include "apps/layplan/widgets/cbcgtranstoolbar.h"

CBCGTRANSToolBar::CBCGTRANSToolBar(unsigned id, QWidget* parent)
    : CLookToolBar(QString::fromUtf8("变换工具"), id, parent) {}

void CBCGTRANSToolBar::OnReset() {
    ReplaceWithCombo(kAngleCombo, 50,
                     {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("30"),
                      QStringLiteral("45"), QStringLiteral("90")},
                     true);
    ReplaceWithCombo(kStepCombo, 50,
                     {QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.3"),
                      QStringLiteral("0.4"), QStringLiteral("0.5"), QStringLiteral("0.6"),
                      QStringLiteral("0.7"), QStringLiteral("0.8"), QStringLiteral("0.9"),
                      QStringLiteral("1.0")},
                     true);
}
