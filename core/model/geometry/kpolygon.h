#pragma once

#include <cstdint>
#include <vector>

#include "core/model/geometry/kvertexchain.h"

class KComline;

// A closed outline: the last vertex joins the first and is not repeated.
// Each vertex may carry a flag, 0 for a corner point and 1 for a point of a
// curve; the flag list is empty or holds one flag per vertex; it is public
// like the vertex lists.
class KPolygon : public KVertexChain {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 4;
    static constexpr int32_t kCornerVertex = 0;
    static constexpr int32_t kCurveVertex = 1;

    KPolygon();
    // A free, unnamed outline with the other's vertices and flags.
    KPolygon(const KPolygon& other);
    // Takes the vertices and flags only.
    KPolygon& operator=(const KPolygon& other);
    ~KPolygon() override;

    const KRuntimeClass* GetRuntimeClass() const override;
    KObject& Copy(const KObject& other) override;
    int GetObjectID() const override;
    // 0 outside, 1 inside, 2 on the outline (at a vertex, or exactly on a
    // sloped edge).
    int PtIsIn(double x, double y) const override;
    bool IsAreaUsable() const override;
    // Signed: negative for vertices running clockwise as displayed.
    double GetArea() const override;
    // Removes repeated vertices; a repeated corner keeps its vertex a corner.
    void Trim() override;
    void Swap() override;
    // The crossing nearest to (x2, y2) of the ray from (x1, y1) through
    // (x2, y2) with the outline; the mode is not used.
    bool IntersectPoint(double* x, double* y, double x1, double y1, double x2, double y2,
                        int mode) const override;
    bool Save(KFile* file, KReadData* data) const override;
    bool Load(KFile* file, KReadData* data) override;
    void DrawDelete(KDC* dc) const override;

    using KVertexChain::GetTangent;
    // The edge at the place nearest to (x, y).
    void GetTangent(double* x1, double* y1, double* x2, double* y2, double x, double y) const;
    // Appends hatch strokes filling the outline, at the angle (radians) and
    // spacing (mm); nothing for a spacing that is not positive.
    void GetHatch(KComline& out, double angle, double spacing, double unused) const;
    // The two extreme crossings of the line through A and B with the outline
    // (by x, or by y for a vertical line) with their edge indexes; false with
    // fewer than two crossings.
    bool IntersectPoint(double* xa, double* ya, int* ea, double* xb, double* yb, int* eb, double ax,
                        double ay, double bx, double by) const;

    std::vector<int32_t> m_flags;

private:
    // The nearest vertex before k, going backwards round the outline, whose y
    // differs from level; -1 when every vertex lies on it.
    int LastVertexOffLevel(int k, double level) const;
};
