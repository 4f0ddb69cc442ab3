#pragma once

#include <vector>

#include "core/model/base/kobject.h"

// A compound line: independent straight segments stored as point pairs,
// segment k from point 2k to point 2k + 1 (hatching, notches, strokes). A
// trailing odd point is ignored by the segment operations. World millimetres;
// the lists are public.
class KComline : public KObject {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 5;

    KComline();
    // A free, unnamed compound line with the other's points.
    KComline(const KComline& other);
    // Takes the points only.
    KComline& operator=(const KComline& other);
    ~KComline() override;

    // Appends the segment (x1, y1)-(x2, y2).
    void AddSegment(double x1, double y1, double x2, double y2);
    int GetSegmentCount() const;

    const KRuntimeClass* GetRuntimeClass() const override;
    KObject& Copy(const KObject& other) override;
    int GetObjectID() const override;
    void Move(double dx, double dy) override;
    void Rotate(double cx, double cy, double angle) override;
    void Rect(double& left, double& top, double& right, double& bottom) const override;
    bool PtInRect(double left, double top, double right, double bottom) const override;
    bool IsOnBox(double left, double top, double right, double bottom) const override;
    using KObject::PtIsOn;
    // Pick test against every segment, tolerance in device pixels.
    virtual bool PtIsOn(KDC* dc, double x, double y, int tolerance) const;
    int FindPoint(double x, double y) const override;
    void Symmetry(double x1, double y1, double x2, double y2) override;
    void GetCenter(double* x, double* y) const override;
    // Sets the outputs to (x1, y1) and finds nothing.
    bool IntersectPoint(double* x, double* y, double x1, double y1, double x2, double y2,
                        int mode) const override;
    bool Save(KFile* file, KReadData* data) const override;
    bool Load(KFile* file, KReadData* data) override;
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;

    std::vector<double> m_x;
    std::vector<double> m_y;

private:
    void DrawSegments(KDC* dc) const;
};
