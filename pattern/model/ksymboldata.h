#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/geometry/kcomline.h"

class KPoint;
class KPolyline;
class KReadCopyData;

// A symbol ("符号") of the shape library placed on a piece: the shape's name,
// the point it sits at, what turns it with the piece (two direction points,
// else a guide line), its size, offset and own rotation. Its strokes are
// rebuilt from the library shape.
class KSymbolData : public KObject {
public:
    static constexpr int kObjectID = 109;

    KSymbolData();
    KSymbolData(const KSymbolData& other);
    KSymbolData& operator=(const KSymbolData& other);
    ~KSymbolData() override;

    int GetObjectID() const override { return kObjectID; }
    bool Save(KFile* file, KReadData* data) const override;
    // Before version 8 the record holds no cut flag.
    bool Load(KFile* file, KReadData* data) override;
    void Create() override;
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;
    int Selected(int group) override;
    int PropertyChanged(int group, int entry, int choice) override;

    KComline& GetDest() { return m_dest; }
    const KComline& GetDest() const { return m_dest; }
    // Appends the library shape scaled to the size, turned and placed; no
    // strokes without anchor, library, shape of that name, or for a shape
    // without width.
    void CreateComline(KComline& out) const;
    void AttachPAT(void*) {}
    void _Move(double, double) {}
    // The offset turns (or mirrors) with the piece; the rotation stays.
    void _Rotate(double cx, double cy, double angle);
    void _Symmetry(double x1, double y1, double x2, double y2);

    void SetShapeName(const std::string& name) { m_shapeName = name; }
    const std::string& GetShapeName() const { return m_shapeName; }
    void SetAnchor(KPoint* anchor) { m_anchor = anchor; }
    KPoint* GetAnchor() const { return m_anchor; }
    void SetDirectionPoints(KPoint* first, KPoint* second) {
        m_direction1 = first;
        m_direction2 = second;
    }
    KPoint* GetDirectionPoint(int which) const { return which == 0 ? m_direction1 : m_direction2; }
    void SetGuideLine(KPolyline* line) { m_guide = line; }
    KPolyline* GetGuideLine() const { return m_guide; }
    void SetSize(double size) { m_size = size; }
    double GetSize() const { return m_size; }
    void SetOffset(double x, double y) {
        m_offsetX = x;
        m_offsetY = y;
    }
    double GetOffsetX() const { return m_offsetX; }
    double GetOffsetY() const { return m_offsetY; }
    // Radians.
    void SetRotation(double rotation) { m_rotation = rotation; }
    double GetRotation() const { return m_rotation; }
    void SetCutFlag(int32_t flag) { m_cutFlag = flag; }
    int32_t GetCutFlag() const { return m_cutFlag; }

    std::unique_ptr<KSymbolData> CloneItem(KReadCopyData* copy) const;
    // The anchor or a direction point; the guide line only clears.
    bool RefersTo(const KObject* object) const;
    void ReplaceObject(const KObject* from, KObject* to);
    void Collect(KReadData* data) const;

private:
    KComline m_dest;
    std::string m_shapeName;
    KPoint* m_anchor = nullptr;      // not owned
    KPoint* m_direction1 = nullptr;  // not owned
    KPoint* m_direction2 = nullptr;  // not owned
    KPolyline* m_guide = nullptr;    // not owned
    double m_size = 6.0;             // mm
    double m_offsetX = 0;            // mm
    double m_offsetY = 0;            // mm, upwards
    double m_rotation = 0;           // radians
    int32_t m_cutFlag = 0;
};
