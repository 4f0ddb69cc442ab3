#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/geometry/kcomline.h"

class KPattern;
class KPoint;
class KPolygon;
class KPolyline;
class KReadCopyData;

// A grid ("网格"): lines laid at even spacing beside a straight base (two
// points) or a base curve of the piece and fitted to its clean outline, all
// kept as one compound line. The spacing may differ per size column.
class KNetData : public KObject {
public:
    static constexpr int kObjectID = 106;
    // A line count of 0 stands for this many lines.
    static constexpr int kUnlimitedCount = 1000;

    KNetData();
    ~KNetData() override;

    int GetObjectID() const override { return kObjectID; }
    bool Save(KFile* file, KReadData* data) const override;
    // Records before version 2 hold no per-size spacings.
    bool Load(KFile* file, KReadData* data) override;
    void Create() override;
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;
    int Selected(int group) override;
    int PropertyChanged(int group, int row, int choice) override;

    KComline& GetDest() { return m_dest; }
    const KComline& GetDest() const { return m_dest; }
    // Appends the straight grid, then the curved grid; the target is not
    // emptied first.
    void CreateComline(KComline& target) const;
    void AttachPAT(void* piece) { m_pattern = static_cast<KPattern*>(piece); }
    KPattern* GetPattern() const { return m_pattern; }
    // The side of the lines changes; nothing else.
    void _Symmetry(double, double, double, double) { m_side = -m_side; }

    void SetBasePoints(KPoint* first, KPoint* second) {
        m_first = first;
        m_second = second;
    }
    KPoint* GetFirstPoint() const { return m_first; }
    KPoint* GetSecondPoint() const { return m_second; }
    void SetBaseCurve(KPolyline* curve) { m_curve = curve; }
    KPolyline* GetBaseCurve() const { return m_curve; }
    void SetSpace(double space) { m_space = space; }
    double GetSpace() const { return m_space; }
    void SetCount(int32_t count) { m_count = count; }
    int32_t GetCount() const { return m_count; }
    void SetSide(int32_t side) { m_side = side; }
    int32_t GetSide() const { return m_side; }
    std::vector<double>& GetSpaceA() { return m_spaces; }

    std::unique_ptr<KNetData> CloneItem(KReadCopyData* copy) const;
    bool RefersTo(const KObject* object) const;
    void ReplaceObject(const KObject* from, KObject* to);
    void Collect(KReadData* data) const;

    // The polyline at a signed distance beside the given one, each inner
    // vertex where the neighbouring moved segments cross.
    static void OffsetPolyline(const std::vector<double>& xs, const std::vector<double>& ys,
                               double d, std::vector<double>& ox, std::vector<double>& oy);

private:
    // The spacing for the current size column; false when nothing is built.
    bool ChooseSpace(double& space) const;
    void CreateComline_line(KComline& target, const KPolygon& outline, double space) const;
    void CreateComline_curve(KComline& target, const KPolygon& outline, double space) const;

    KComline m_dest;
    KPoint* m_first = nullptr;      // not owned
    KPoint* m_second = nullptr;     // not owned
    KPolyline* m_curve = nullptr;   // not owned
    double m_space = 10.0;          // mm
    int32_t m_count = 0;
    int32_t m_side = 1;
    std::vector<double> m_spaces;   // mm, per size column
    KPattern* m_pattern = nullptr;  // not owned
};
