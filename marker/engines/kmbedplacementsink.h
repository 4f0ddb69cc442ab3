#pragma once

#include "marker/engines/kmautomarksink.h"

class KMaker;

// Applies placements to the controller's selected bed: each becomes a
// placed group holding a copy of its piece, mirrored, turned and moved as
// the record says; the end record sends command 23.
class KMBedPlacementSink : public KMAutoMarkSink {
public:
    explicit KMBedPlacementSink(KMaker& maker) : m_maker(maker) {}
    void OnAutoMarkUpdate(const KMAutoMarkInfo& info) override;

private:
    KMaker& m_maker;
};
