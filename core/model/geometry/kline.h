#pragma once

#include "core/model/base/kobject.h"

// A straight segment from (x1, y1) to (x2, y2), world millimetres. Its
// segment tests are also the piece tests of the polyline-like objects.
class KLine : public KObject {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 2;
    // How far (mm) a point may lie from a line and still be on it.
    static constexpr double kOnLineTolerance = 0.1;

    KLine();
    KLine(double x1, double y1, double x2, double y2);
    // A free, unnamed segment with the other's ends.
    KLine(const KLine& other);
    // Takes the ends only.
    KLine& operator=(const KLine& other);
    ~KLine() override;

    // Whether the segment meets the rectangle; an end on a side counts as
    // outside, the right side is excluded at the top and bottom crossings.
    static bool SegmentInRect(double x1, double y1, double x2, double y2, double left, double top,
                              double right, double bottom);
    // Whether the segment touches the rectangle, boundary included.
    static bool SegmentOnBox(double x1, double y1, double x2, double y2, double left, double top,
                             double right, double bottom);
    // Whether the device point Q is strictly within the tolerance of the
    // device segment A-B and its foot falls on it, ends included.
    static bool DeviceSegmentHit(double qx, double qy, double ax, double ay, double bx, double by,
                                 double tolerance);

    const KRuntimeClass* GetRuntimeClass() const override;
    KObject& Copy(const KObject& other) override;
    int GetObjectID() const override;
    void Move(double dx, double dy) override;
    void Rotate(double cx, double cy, double angle) override;
    void Rect(double& left, double& top, double& right, double& bottom) const override;
    bool PtInRect(double left, double top, double right, double bottom) const override;
    bool IsOnBox(double left, double top, double right, double bottom) const override;
    bool PtIsOn(KDC* dc, double x, double y, double tolerance) const override;
    bool IsLenUsable() const override;
    double GetLength() const override;
    void Swap() override;
    int FindPoint(double x, double y) const override;
    void Symmetry(double x1, double y1, double x2, double y2) override;
    void GetCenter(double* x, double* y) const override;
    int MapPoint(double* x, double* y) const override;
    bool PtInLine(double x, double y) const override;
    // This line is unbounded; the given points are a segment (mode 0), a ray
    // from (x1, y1) (mode 1) or a line (other modes).
    bool IntersectPoint(double* x, double* y, double x1, double y1, double x2, double y2,
                        int mode) const override;
    bool Save(KFile* file, KReadData* data) const override;
    bool Load(KFile* file, KReadData* data) override;
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;

    // The field order is both x, then both y; the record on file holds the
    // ends one after the other (x1, y1, x2, y2).
    double x1 = 0;
    double x2 = 0;
    double y1 = 0;
    double y2 = 0;
};
