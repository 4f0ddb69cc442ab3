#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/geometry/kpolyline.h"

class KPattern;
class KPoint;
class KPolygon;
class KReadCopyData;

// An edge line ("止口线"): a line at a signed width beside the stretch of a
// piece's outline between two points, its ends fitted back onto the outline
// on request; with the same point as start and end, a ring round the whole
// outline.
class KZhiKouLineData : public KObject {
public:
    static constexpr int kObjectID = 108;
    using Coords = std::vector<double>;

    KZhiKouLineData();
    KZhiKouLineData(const KZhiKouLineData& other);
    KZhiKouLineData& operator=(const KZhiKouLineData& other);
    ~KZhiKouLineData() override;

    int GetObjectID() const override { return kObjectID; }
    bool Save(KFile* file, KReadData* data) const override;
    bool Load(KFile* file, KReadData* data) override;
    void Create() override;
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;
    int Selected(int group) override;
    // Every change rebuilds the line.
    int PropertyChanged(int group, int entry, int choice) override;

    KPolyline& GetDest() { return m_dest; }
    const KPolyline& GetDest() const { return m_dest; }
    // The line for the current geometry; nothing without outline, start or
    // end, or with width 0.
    void CreatePolyline(KPolyline& out) const;
    void AttachPAT(void* piece) { m_pattern = static_cast<KPattern*>(piece); }
    KPattern* GetPattern() const { return m_pattern; }
    void _Move(double, double) {}
    void _Rotate(double, double, double) {}
    // Start and end change places, and so do their flags.
    void _Symmetry(double, double, double, double);

    void SetOutline(KPolygon* outline) { m_outline = outline; }
    KPolygon* GetOutline() const { return m_outline; }
    void SetPoints(KPoint* start, KPoint* end) {
        m_start = start;
        m_end = end;
    }
    KPoint* GetStartPoint() const { return m_start; }
    KPoint* GetEndPoint() const { return m_end; }
    void SetWidth(double width) { m_width = width; }
    double GetWidth() const { return m_width; }
    void SetCutStart(int32_t flag) { m_cutStart = flag; }
    int32_t GetCutStart() const { return m_cutStart; }
    void SetCutEnd(int32_t flag) { m_cutEnd = flag; }
    int32_t GetCutEnd() const { return m_cutEnd; }

    std::unique_ptr<KZhiKouLineData> CloneItem(KReadCopyData* copy) const;
    bool RefersTo(const KObject* object) const;
    void ReplaceObject(const KObject* from, KObject* to);
    // The start and end points; not the outline.
    void Collect(KReadData* data) const;

private:
    // Each segment moved across itself by the width, one after another.
    static void OffsetSegments(const Coords& xs, const Coords& ys, double width, Coords& ox,
                               Coords& oy);
    static bool CutFirstLoop(Coords& xs, Coords& ys);
    // Closes a list whose two halves cross into a ring at that crossing.
    static bool CloseAtCrossing(Coords& xs, Coords& ys);
    // The line lengthened to, or cut back at, the outline at the ends asked.
    static void FitEndsToOutline(const Coords& xs, const Coords& ys, const KPolygon& outline,
                                 bool cutStart, bool cutEnd, Coords& ox, Coords& oy);

    KPolyline m_dest;
    int32_t m_cutStart = 1;
    int32_t m_cutEnd = 1;
    KPolygon* m_outline = nullptr;  // not owned
    KPoint* m_start = nullptr;      // not owned
    KPoint* m_end = nullptr;        // not owned
    double m_width = 10.0;          // mm, signed
    KPattern* m_pattern = nullptr;  // not owned
};
