#pragma once

#include <memory>

#include "pattern/model/kfolddata.h"

// A pleat ("褶") of a piece: a fold area between two points of the outline
// and their depth points (kinds 0 and 2, kind 2 with two folds), or along any
// run of points and curves (kind 1). Hatched in the direction it is pressed.
class KPlyData : public KFoldData {
public:
    static constexpr int kObjectID = 105;

    KPlyData();
    ~KPlyData() override;

    int GetObjectID() const override { return kObjectID; }
    // Nothing for an unknown kind, an empty outline or elements that do not
    // fit the kind.
    void Draw(KDC* dc) const override;

    // 1 for kinds 0 and 1, 2 for kind 2, 0 otherwise.
    int GetPlyCount() const;
    // The point pairs of one fold, in the order the fold direction gives;
    // false with four nones for a fold the kind lacks, fewer than 3 elements
    // or an element there that is not a point.
    bool GetPlyPoint(KPoint** p0, KPoint** p1, KPoint** p2, KPoint** p3, int fold) const;
    std::unique_ptr<KComline> GetShape();
    std::unique_ptr<KPlyData> CloneItem(KReadCopyData* copy) const;

private:
    bool FitsKind() const;
    // The reference point giving the hatch side; false when there is none.
    bool ReferencePoint(double& x, double& y) const;
    std::vector<Region> Regions() const;
};
