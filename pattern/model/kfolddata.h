#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/geometry/kpolygon.h"
#include "core/model/values/kdata.h"

class KComline;
class KPoint;
class KReadCopyData;

// What darts and pleats share: the area they fold away, built from the
// piece's points and curves that bound it, the kind, the fold direction
// (only in memory: the record has no room for it) and two values that travel
// with them. A hatch region is the outline, or half of it, with the angle of
// its strokes.
class KFoldData : public KObject {
public:
    // Fold directions ("褶向").
    static constexpr int kFoldOut = 0;   // "阳褶"
    static constexpr int kFoldIn = 1;    // "阴褶"
    static constexpr int kFoldBoth = 2;  // "阴阳褶"
    // Spacing of the hatch strokes of the cut shape, mm.
    static constexpr double kHatchSpace = 20;

    KFoldData();
    ~KFoldData() override;

    bool Save(KFile* file, KReadData* data) const override;
    // Reads the record whole; an element index that names nothing keeps a
    // none in its place. False only when the file is short or corrupt.
    bool Load(KFile* file, KReadData* data) override;
    void Create() override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;
    int Selected(int group) override;
    int PropertyChanged(int group, int entry, int choice) override;

    KPolygon& GetDest() { return m_dest; }
    const KPolygon& GetDest() const { return m_dest; }
    // The outline through the elements in order: points as vertices, curves
    // of two or more vertices whole, turned to continue from the last vertex.
    void CreateOutline(KPolygon& out) const;
    void AttachPAT(void*) {}
    void _Move(double, double) {}
    void _Rotate(double, double, double) {}
    void _Symmetry(double, double, double, double) {}

    void AddElement(KObject* element) { m_elements.push_back(element); }
    int GetElementCount() const { return static_cast<int>(m_elements.size()); }
    KObject* GetAtElement(int i) const;
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetKind() const { return m_kind; }
    void SetFoldDirection(int32_t fold) { m_fold = fold; }
    int32_t GetFoldDirection() const { return m_fold; }
    KData& GetFirstData() { return m_first; }
    KData& GetSecondData() { return m_second; }

    bool RefersTo(const KObject* object) const;
    void ReplaceObject(const KObject* from, KObject* to);
    void Collect(KReadData* data) const;
    void CollectData(KReadData* data) const;

    // The direction P1->P2 turned by 45 degrees to the side of k (0: not
    // turned).
    static double TurnedLineAngle(double x1, double y1, double x2, double y2, int k);
    // Keep the pairs (P0, P1), (P2, P3) or exchange them, by the side of P0
    // from the line through their midpoints: darts keep them on the side 0
    // when P0 is not on the negative side, pleats the other way round.
    static bool OrderPleatePairs(KPoint*& p0, KPoint*& p1, KPoint*& p2, KPoint*& p3, double side);
    static bool OrderPlyPairs(KPoint*& p0, KPoint*& p1, KPoint*& p2, KPoint*& p3, double side);

protected:
    struct Region {
        std::vector<double> x;
        std::vector<double> y;
        double angle = 0;
    };

    // The element as a point or a curve; none for another kind or outside.
    KPoint* PointAt(int i) const;
    class KPolyline* CurveAt(int i) const;
    // Joins points and curves as the outline does.
    static void JoinOutline(const std::vector<const KObject*>& elements, KPolygon& out);
    // Hatches the regions into C, then appends every outline edge; the
    // shape, or none for fewer than 2 points.
    std::unique_ptr<KComline> ShapeOf(const std::vector<Region>& regions) const;
    static void FillRegions(KDC* dc, const std::vector<Region>& regions);
    void CloneCommon(KReadCopyData* copy, KFoldData& target) const;

    KPolygon m_dest;
    std::vector<KObject*> m_elements;  // not owned; none where a reference did not resolve
    int32_t m_kind = 0;
    int32_t m_fold = kFoldOut;
    KData m_first;
    KData m_second;
};
