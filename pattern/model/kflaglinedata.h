#pragma once

#include <memory>
#include <vector>

#include "core/model/geometry/kpolyline.h"

class KPoint;
class KReadCopyData;

// A line drawn on a piece and made of pieces of its geometry: per entry a
// whole line or curve, the part of a curve between two points, or a straight
// piece between two points. Nothing referred to is owned.
class KFlagLineData : public KObject {
public:
    static constexpr int kObjectID = 103;

    KFlagLineData();
    ~KFlagLineData() override;

    int GetObjectID() const override { return kObjectID; }
    bool Save(KFile* file, KReadData* data) const override;
    // Before version 11 the record holds one entry without a count.
    bool Load(KFile* file, KReadData* data) override;
    void Create() override;
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;
    int Selected(int group) override;
    // Changes nothing.
    int PropertyChanged(int group, int row, int choice) override;

    KPolyline& GetDest() { return m_dest; }
    const KPolyline& GetDest() const { return m_dest; }
    // Appends the entries' points to the target, which is not emptied first.
    void CreatePolyline(KPolyline& target) const;
    void AttachPAT(void*) {}
    void _Symmetry(double, double, double, double) {}

    void AddEntry(KObject* object, KPoint* start, KPoint* end);
    int GetEntryCount() const { return static_cast<int>(m_objects.size()); }
    KObject* GetEntryObject(int i) const { return m_objects[static_cast<size_t>(i)]; }
    KPoint* GetEntryStart(int i) const { return m_starts[static_cast<size_t>(i)]; }
    KPoint* GetEntryEnd(int i) const { return m_ends[static_cast<size_t>(i)]; }

    std::unique_ptr<KFlagLineData> CloneItem(KReadCopyData* copy) const;
    bool RefersTo(const KObject* object) const;
    void ReplaceObject(const KObject* from, KObject* to);
    void Collect(KReadData* data) const;

private:
    mutable KPolyline m_dest;  // drawn in the mark colour, which it keeps
    std::vector<KObject*> m_objects;
    std::vector<KPoint*> m_starts;
    std::vector<KPoint*> m_ends;
};
