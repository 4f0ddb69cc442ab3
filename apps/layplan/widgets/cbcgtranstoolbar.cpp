/*
 * Supplies the transform toolbar's turn-angle and move-step combo boxes, and on reset swaps them
 * in for their buttons through the base class's ReplaceWithCombo.
 */
#include "apps/layplan/widgets/cbcgtranstoolbar.h"

CBCGTRANSToolBar::CBCGTRANSToolBar(unsigned id, QWidget* parent)
    : CLookToolBar(QString::fromUtf8("变换工具"), id, parent) {}

QComboBox* CBCGTRANSToolBar::MakeControl(unsigned id) {
    switch (id) {
    case kAngleCombo:
        // Both lists are built editable (last argument true), so a value that is not among the
        // presets can be typed in.
        return MakeCombo(kAngleCombo, 50,
                         {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("45"),
                          QStringLiteral("90")},
                         true);
    case kStepCombo:
        return MakeCombo(kStepCombo, 50,
                         {QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.3"), QStringLiteral("0.4"),
                          QStringLiteral("0.5"), QStringLiteral("0.6"), QStringLiteral("0.7"), QStringLiteral("0.8"),
                          QStringLiteral("0.9"), QStringLiteral("1.0")},
                         true);
    default: return nullptr;
    }
}

void CBCGTRANSToolBar::OnReset() {
    // Each replacement builds its box through MakeControl, so after a reset the box again holds
    // only the preset items.
    for (const unsigned id : {kAngleCombo, kStepCombo}) ReplaceWithCombo(id, [id] { return MakeControl(id); });
}
