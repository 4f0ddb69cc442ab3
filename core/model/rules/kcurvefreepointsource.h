#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// Keeps a free point of a curve where it lies relative to the two key points
// around it (sources A and B): constant 0 is the ratio along the chord AB,
// constant 1 the ratio across it, both in chord lengths. The point is hidden.
class KCurveFreePointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 1003;

    KCurveFreePointSource();
    explicit KCurveFreePointSource(KObject* point);
    // Takes the ratios from the point's present position.
    KCurveFreePointSource(KObject* point, KPoint* a, KPoint* b);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination, two sources, two constants.
    int IsValidate() const override;
    // Places the point by the ratios; 0 only when the lists lack an entry.
    int Create() override;
    // Takes the ratios from the point's position.
    int CreateData() override;
    // Moves the point and records its new ratios.
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC*) const override {}
    int CanEdit() override { return 1; }
    int Visible() override { return 0; }

    void SetData(double along, double across);
    void GetData(double& along, double& across) const;

private:
    // The point and copies of the key points, B moved off A when they meet,
    // and the chord length; false when an entry is missing.
    bool Frame(KPoint*& point, double& ax, double& ay, double& bx, double& by, double& d) const;
};
