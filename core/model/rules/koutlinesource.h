#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolygon;
class KPolyline;

// The closed outline of a piece (a KPolygon), built from its members in order
// around the piece: points and curves, the first member a point. The members
// are the rule's source list.
class KOutlineSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 1007;

    KOutlineSource();
    explicit KOutlineSource(KPolygon* outline);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // Exactly one destination.
    int IsValidate() const override;
    // Rebuilds the polygon: a point adds a corner, a curve its vertices (from
    // the end nearer the outline so far) as curve vertices; coinciding
    // neighbours then merge. 0 only without a polygon to build.
    int Create() override;
    int CreateData() override { return IsValidate(); }
    // The closed outline.
    void Draw(KDC* dc) const override;
    // The outline and its points.
    void DrawSelect(KDC* dc) const override;
    // An outline shows no rows of its own.
    int Selected(int) override { return 1; }
    using KSource::PropertyChanged;
    virtual int PropertyChanged(int, int) { return 1; }

    // Members.
    void Add(KObject* member) { AddSrc(member); }
    void SetAt(int index, KObject* member) { SetAtSrc(index, member); }
    void InsertAt(int index, KObject* member) { InsertAtSrc(index, member); }
    void RemoveAll() { RemoveAllSrc(); }
    KObject* GetAt(int index) const { return GetAtSrc(index); }
    int GetSize() const { return GetSrcCount(); }
    int FindPoint(const KObject* member) const { return FindSrc(member); }
    int Replace(KPoint*, KPoint*, KPolyline*, KObject*) { return 1; }

    // The nearest points before and after a member, searched cyclically; 1
    // when both exist, 0 otherwise or when it is no member.
    int Find(KObject** before, KObject** after, KObject* member) const;
    // The first straight side between two consecutive point members (the
    // closing pair included) that the pick hits; its first index, or -1.
    int FindLine(KDC* dc, double x, double y, KObject** first, KObject** second) const;
    // The first i (up to the last but one) where members i and i + 1 are a
    // and b in either order; -1 otherwise.
    int FindLine(const KObject* a, const KObject* b) const;
    // The first inner curve member whose part between its neighbours the
    // pick hits; its index, or -1.
    int FindCurve(KDC* dc, double x, double y, KObject** before, KObject** after,
                  KPolyline** curve) const;
    // The member index of the segment exactly through (x, y): kind 0 for a
    // straight side (or exactly a point), 1 for a curve; -1 when none. The
    // closing side is not tested.
    int PtOnSegment(double x, double y, int* kind) const;
    // The same with the pick tolerance of the context.
    int PtIsOnSegment(KDC* dc, double x, double y, int* kind) const;

private:
    KPolygon* GetOutline() const;
    KPoint* PointAt(int index) const;
    KPolyline* CurveAt(int index) const;
    // The walk shared by the two segment tests.
    template <typename LineHit, typename CurveHit>
    int WalkSegments(bool exactEnds, double x, double y, int* kind, LineHit lineHit,
                     CurveHit curveHit) const;
};
