/*
 * Declares the digitized open chain, a KObject whose points are borrowed pointers into its piece.
 * It cannot be cloned through the factory, never matches a rectangle pick, and draws inactive
 * exactly as unselected.
 */
#pragma once

#include <vector>

#include "core/model/base/kobject.h"

class KDPoint;
class KPolyline;

// An open chain of digitized points (references, not owned).
class KDPolyline : public KObject {
public:
    static const KRuntimeClass classRecord;
    // Number 3 among the digitized objects' own ids, distinct from KDPoint's 1.
    static constexpr int kObjectID = 3;

    KDPolyline() = default;
    ~KDPolyline() override;

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    std::unique_ptr<KObject> Clone(KReadCopyData*) const override { return nullptr; }
    int GetObjectID() const override { return kObjectID; }
    void Move(double dx, double dy) override;
    void Rotate(double cx, double cy, double angle) override;
    bool PtInRect(double, double, double, double) const override { return false; }
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override { Draw(dc); }
    void DrawDelete(KDC* dc) const override;

    // Leaves the chain as it is.
    virtual KDPolyline& operator=(const KDPolyline& other);
    using KObject::PtIsOn;
    virtual bool PtIsOn(KDC* dc, double x, double y) const;
    using KObject::Save;
    using KObject::Load;
    virtual bool Save(KFile* file) const;
    virtual bool Load(KFile* file, double version);

    // Points in chain order; each is owned elsewhere and must outlive this chain, because every
    // operation dereferences it.
    std::vector<KDPoint*> m_points;

private:
    void ToPolyline(KPolyline& polyline) const;
};
