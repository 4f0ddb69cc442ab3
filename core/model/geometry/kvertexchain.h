#pragma once

#include <vector>

#include "core/model/base/kobject.h"

// What an open chain and a closed outline of vertices share: the vertex
// lists and every operation that differs only in whether the last vertex
// joins the first. World millimetres; the lists are public, callers read and
// fill them directly and keep them the same size.
class KVertexChain : public KObject {
public:
    ~KVertexChain() override;

    void Move(double dx, double dy) override;
    void Rotate(double cx, double cy, double angle) override;
    void Rect(double& left, double& top, double& right, double& bottom) const override;
    bool PtInRect(double left, double top, double right, double bottom) const override;
    bool IsOnBox(double left, double top, double right, double bottom) const override;
    // The double-tolerance pick test stays false; chains are picked with the
    // integer tolerance below.
    using KObject::PtIsOn;
    // Pick test against every segment (the closing one of an outline
    // included), tolerance in device pixels.
    virtual bool PtIsOn(KDC* dc, double x, double y, int tolerance) const;
    bool IsLenUsable() const override;
    double GetLength() const override;
    int FindPoint(double x, double y) const override;
    void Symmetry(double x1, double y1, double x2, double y2) override;
    void GetCenter(double* x, double* y) const override;
    // Snaps to the nearest place: a segment's start index or a vertex index.
    int MapPoint(double* x, double* y) const override;
    bool PtInLine(double x, double y) const override;
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;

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

    std::vector<double> m_x;
    std::vector<double> m_y;

protected:
    // closed: the last vertex joins the first.
    explicit KVertexChain(bool closed);
    // A free, unnamed chain with the other's vertices.
    KVertexChain(const KVertexChain& other);
    // Takes the vertices only.
    KVertexChain& operator=(const KVertexChain& other);

    bool IsClosed() const { return m_closed; }

private:
    // The vertices as an outline or as an open chain, with the current pen.
    void DrawVertices(KDC* dc) const;

    bool m_closed;
};
