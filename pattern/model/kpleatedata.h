#pragma once

#include <memory>

#include "pattern/model/kfolddata.h"

// A dart ("省") of a piece: straight with one tip (kind 0) or bent legs
// (1), a diamond with two tips (2), and the curved forms of kinds 0 and 2
// (3 and 4). Shown hatched in the direction it is pressed.
class KPleateData : public KFoldData {
public:
    static constexpr int kObjectID = 104;
    static constexpr int kKindCount = 5;

    KPleateData();
    ~KPleateData() override;

    int GetObjectID() const override { return kObjectID; }
    // Nothing for an unknown kind, an empty outline or elements that do not
    // fit the kind.
    void Draw(KDC* dc) const override;

    // Hatch strokes and outline edges for cutting and plotting; none for an
    // unknown kind, an empty outline or elements that do not fit the kind.
    std::unique_ptr<KComline> GetShape();
    // The two leg pairs of kinds 0 and 1 in the order the fold direction
    // gives; false with four nones otherwise.
    bool GetPleatePoint(KPoint** p0, KPoint** p1, KPoint** p2, KPoint** p3) const;
    std::unique_ptr<KPleateData> CloneItem(KReadCopyData* copy) const;

private:
    // Whether the elements the kind reads are there and of the right kinds.
    bool FitsKind() const;
    std::vector<Region> Regions() const;
};
