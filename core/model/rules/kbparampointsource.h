#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// A point at a fixed offset ("dx", "dy", constants 0 and 1) from a reference
// point (source 0), or a free point while it has no reference.
class KBParamPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 1008;

    KBParamPointSource();
    explicit KBParamPointSource(KPoint* point);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    // With a reference point: the point at the reference plus the offsets.
    int Create() override;
    int CreateData() override { return 1; }
    // Moves a free point; a linked one refuses (0).
    int Draging(double dx, double dy) override;
    // The point; red while it has no reference.
    void Draw(KDC* dc) const override;
    // The point and an arrow from it to its reference.
    void DrawSelect(KDC* dc) const override;

    KPoint* GetParamPoint() const;
    // Links the point to the reference at its present offset, which becomes
    // the constants; null makes it free. The point does not move.
    void SetParamPoint(KPoint* reference);

private:
    KPoint* GetPoint() const;
};
