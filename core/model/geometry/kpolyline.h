#pragma once

#include <vector>

#include "core/model/base/kobject.h"

// An open chain of vertices (every curve of the drawing is one), world
// millimetres. The coordinate lists are public: callers read and fill them
// directly and keep them the same size.
class KPolyline : public KObject {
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
    void Move(double dx, double dy) override;
    void Rotate(double cx, double cy, double angle) override;
    void Rect(double& left, double& top, double& right, double& bottom) const override;
    bool PtInRect(double left, double top, double right, double bottom) const override;
    bool IsOnBox(double left, double top, double right, double bottom) const override;
    // The double-tolerance pick test stays false; chains are picked with the
    // integer tolerance below.
    using KObject::PtIsOn;
    // Pick test against every segment, tolerance in device pixels.
    virtual bool PtIsOn(KDC* dc, double x, double y, int tolerance) const;
    bool IsLenUsable() const override;
    double GetLength() const override;
    void Trim() override;
    void Swap() override;
    int FindPoint(double x, double y) const override;
    void Symmetry(double x1, double y1, double x2, double y2) override;
    void GetCenter(double* x, double* y) const override;
    // Snaps to the nearest place: a segment's start index or a vertex index.
    int MapPoint(double* x, double* y) const override;
    bool PtInLine(double x, double y) const override;
    // The crossing nearest to (x2, y2) of a segment (mode 0), a ray from
    // (x1, y1) (mode 1) or a line (other modes) with the chain.
    bool IntersectPoint(double* x, double* y, double x1, double y1, double x2, double y2,
                        int mode) const override;
    bool Save(KFile* file, KReadData* data) const override;
    bool Load(KFile* file, KReadData* data) override;
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;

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
    // The point at a ratio of the length (clamp limits it to 0..1); beyond
    // the ends on the extended end segments.
    bool MapScalePoint(double* x, double* y, double ratio, int clamp) const;
    // The point at a length along the chain (clamp limits it to 0..length).
    bool MapLengthPoint(double* x, double* y, double length, int clamp) const;
    // The length along the chain up to the projection of the point; 0 when
    // the point is beside no segment.
    double LengthMapPoint(double x, double y) const;
    double ScaleMapPoint(double x, double y) const;
    // Two points giving the direction at a vertex.
    void GetTangent(int index, double* x1, double* y1, double* x2, double* y2) const;
    // The segment ending at the place nearest to (x, y).
    void GetTangent(double* x1, double* y1, double* x2, double* y2, double x, double y) const;

    std::vector<double> m_x;
    std::vector<double> m_y;

private:
    // The point at length e along the chain of total length total.
    void PointAtLength(double* x, double* y, double e, double total) const;
};
