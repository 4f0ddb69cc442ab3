#pragma once

#include <vector>

#include "core/model/geometry/kvertexchain.h"

// An open chain of vertices (every curve of the drawing is one), world
// millimetres.
class KPolyline : public KVertexChain {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 3;

    KPolyline();
    // A free, unnamed chain with the other's vertices.
    KPolyline(const KPolyline& other);
    // Takes the vertices only.
    KPolyline& operator=(const KPolyline& other);
    ~KPolyline() override;

    const KRuntimeClass* GetRuntimeClass() const override;
    KObject& Copy(const KObject& other) override;
    int GetObjectID() const override;
    void Trim() override;
    void Swap() override;
    // The crossing nearest to (x2, y2) of a segment (mode 0), a ray from
    // (x1, y1) (mode 1) or a line (other modes) with the chain.
    static constexpr int kRay = 1;
    static constexpr int kWholeLine = 2;
    bool IntersectPoint(double* x, double* y, double x1, double y1, double x2, double y2,
                        int mode) const override;
    void DrawDelete(KDC* dc) const override;

    // The point at a ratio of the length (clamp limits it to 0..1); beyond
    // the ends on the extended end segments.
    bool MapScalePoint(double* x, double* y, double ratio, int clamp) const;
    // The point at a length along the chain (clamp limits it to 0..length).
    bool MapLengthPoint(double* x, double* y, double length, int clamp) const;
    // The length along the chain up to the projection of the point; 0 when
    // the point is beside no segment.
    double LengthMapPoint(double x, double y) const;
    double ScaleMapPoint(double x, double y) const;
    using KVertexChain::GetTangent;
    // The segment ending at the place nearest to (x, y).
    void GetTangent(double* x1, double* y1, double* x2, double* y2, double x, double y) const;

private:
    // The point at length e along the chain of total length total.
    void PointAtLength(double* x, double* y, double e, double total) const;
};
