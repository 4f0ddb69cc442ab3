#pragma once

#include <vector>

#include "core/model/base/kobject.h"

class KDPoint;
class KPolyline;

// A run of digitized points (references, not owned) with a kind each:
// 0 a corner, -1 a curve point the smooth curve passes through, > 0 a free
// curve point that grading places by its neighbours.
class KDCurve : public KObject {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 4;
    static constexpr double kCorner = 0.0;
    static constexpr double kCurvePoint = -1.0;
    static constexpr double kFreePoint = 1.0;

    KDCurve() = default;
    ~KDCurve() override;

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    std::unique_ptr<KObject> Clone(KReadCopyData*) const override { return nullptr; }
    int GetObjectID() const override { return kObjectID; }
    void Move(double dx, double dy) override;
    void Rotate(double cx, double cy, double angle) override;
    bool PtInRect(double, double, double, double) const override { return false; }
    // The fitted curve, then a mark on every point.
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC*) const override {}
    void DrawDelete(KDC* dc) const override;

    // Leaves the run as it is.
    virtual KDCurve& operator=(const KDCurve& other);
    using KObject::PtIsOn;
    virtual bool PtIsOn(KDC* dc, double x, double y) const;
    using KObject::Save;
    using KObject::Load;
    virtual bool Save(KFile* file) const;
    virtual bool Load(KFile* file, double version);

    // Fits the run into the polyline; with fewer than 2 points, or a point
    // beyond any board, the polyline stays as it is. Free points count as
    // ordinary through-points.
    void GetCurve(KPolyline& polyline) const;

    static bool IsFree(double kind) { return kind > 0; }

    int GetCount() const { return static_cast<int>(m_points.size()); }
    KDPoint* GetAtPoint(int i) const { return m_points[i]; }
    double GetAtKind(int i) const { return m_kinds[i]; }
    double* GetKindAddress(int i) { return &m_kinds[i]; }
    void SetAtKind(int i, double kind) { m_kinds[i] = kind; }
    void Add(KDPoint* point, double kind);
    void RemoveAt(int i);
    void RemoveAll();
    // The index of the first entry referring to the point, or -1.
    int Find(const KObject* point) const;

private:
    void DrawMarks(KDC* dc, bool selected) const;

    std::vector<KDPoint*> m_points;
    std::vector<double> m_kinds;
};
