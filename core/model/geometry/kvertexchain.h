#pragma once

#include <vector>

#include "core/model/geometry/kvertexlist.h"

// What an open chain and a closed outline of vertices share beyond a plain
// list of points: every operation that differs only in whether the last
// vertex joins the first.
class KVertexChain : public KVertexList {
public:
    ~KVertexChain() override;

    bool IsLenUsable() const override;
    double GetLength() const override;
    // Snaps to the nearest place: a segment's start index or a vertex index.
    int MapPoint(double* x, double* y) const override;
    bool PtInLine(double x, double y) const override;

    // The part between two snapped points: 1 along the chain, -1 against
    // it, 0 when a snap fails (lists untouched).
    int InterceptPolyline(double x1, double y1, double x2, double y2, std::vector<double>& xs,
                          std::vector<double>& ys) const;
    // The part between two snapped points the other way, through vertex 0.
    bool RevrseInterceptPolyline(double x1, double y1, double x2, double y2,
                                 std::vector<double>& xs, std::vector<double>& ys) const;
    // The chain offset sideways, d1 at the first vertex growing linearly with
    // the length to d2 at the last.
    void ParallelPolyline(std::vector<double>& xs, std::vector<double>& ys, double d1,
                          double d2) const;
    // Two points giving the direction at a vertex.
    void GetTangent(int index, double* x1, double* y1, double* x2, double* y2) const;

protected:
    // closed: the last vertex joins the first.
    explicit KVertexChain(bool closed);
    KVertexChain(const KVertexChain& other);
    KVertexChain& operator=(const KVertexChain& other);

    bool IsClosed() const { return GetPieces() == KPointList::Pieces::Closed; }

private:
    // The vertices as an outline or as an open chain.
    void DrawVertices(KDC* dc) const override;
};
