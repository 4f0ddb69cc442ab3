/*
 * Declares a box-corner rule that differs from KSourceBox only in DrawAids. It has its own runtime
 * class record and source ID to tell it apart.
 */
#pragma once

#include "rules/axis/ksourcebox.h"

// The box corner shown as one arrow from the source.
class KSourceXYLine : public KSourceBox {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 26;

    KSourceXYLine();
    KSourceXYLine(KPoint* dest, KPoint* source, KData* width, KData* height);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }

protected:
    void DrawAids(KDC* dc, const KPoint& source, const KPoint& dest) const override;
};
