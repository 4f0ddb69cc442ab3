/*
 * Declares a box-corner rule that computes like KSourceBox and changes only the construction aids
 * by overriding DrawAids. It carries its own runtime class record and source ID.
 */
#pragma once

#include "rules/axis/ksourcebox.h"

// The box corner reached vertically first, then horizontally.
class KSourceLeftAngle : public KSourceBox {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 25;

    KSourceLeftAngle();
    KSourceLeftAngle(KPoint* dest, KPoint* source, KData* width, KData* height);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }

protected:
    void DrawAids(KDC* dc, const KPoint& source, const KPoint& dest) const override;
};
