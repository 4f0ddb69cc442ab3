#pragma once

#include <cstdint>
#include <memory>

#include "core/model/geometry/kcomline.h"

class KPoint;
class KReadCopyData;

// A local shrinkage mark ("缩水"): how much the piece shrinks along the line
// between two of its points and across it, on one side of the line.
class KShrinkData : public KObject {
public:
    static constexpr int kObjectID = 107;
    // Length of the arrows across the line, mm.
    static constexpr double kArrowLength = 50;

    KShrinkData();
    ~KShrinkData() override;

    int GetObjectID() const override { return kObjectID; }
    bool Save(KFile* file, KReadData* data) const override;
    bool Load(KFile* file, KReadData* data) override;
    void Create() override;
    // One arrow along the line, two across it on the mark's side.
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;
    int Selected(int group) override;
    int PropertyChanged(int group, int entry, int choice) override;

    KComline& GetDest() { return m_dest; }
    const KComline& GetDest() const { return m_dest; }
    void CreateComline(KComline& out) const;
    void AttachPAT(void*) {}
    void _Move(double, double) {}
    void _Rotate(double, double, double) {}
    void _Symmetry(double, double, double, double) { m_side = -m_side; }

    void SetPoints(KPoint* first, KPoint* second) {
        m_first = first;
        m_second = second;
    }
    KPoint* GetFirstPoint() const { return m_first; }
    KPoint* GetSecondPoint() const { return m_second; }
    // Fractions: 0.01 is one percent.
    void SetAlong(double along) { m_along = along; }
    double GetAlong() const { return m_along; }
    void SetAcross(double across) { m_across = across; }
    double GetAcross() const { return m_across; }
    void SetSide(int32_t side) { m_side = side; }
    int32_t GetSide() const { return m_side; }

    std::unique_ptr<KShrinkData> CloneItem(KReadCopyData* copy) const;
    bool RefersTo(const KObject* object) const;
    void ReplaceObject(const KObject* from, KObject* to);
    void Collect(KReadData* data) const;

private:
    KComline m_dest;
    KPoint* m_first = nullptr;   // not owned
    KPoint* m_second = nullptr;  // not owned
    double m_along = 0;
    double m_across = 0;
    int32_t m_side = 1;
};
