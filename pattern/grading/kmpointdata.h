#pragma once

#include <cstdint>
#include <memory>

#include "core/model/values/kdata.h"
#include "pattern/grading/ksizesteprecord.h"

class KDC;
class KFile;
class KObject;
class KPoint;
class KPolyline;
class KReadCopyData;
class KReadData;

// A point-grading record: how one point of the piece (the graded point, not
// owned) moves from the base size to each other size, along the record's
// own X and Y axes or, for other types, relative to reference points and
// curves of the same piece (not owned). Angles are radians; a direction a is
// (cos a, -sin a), and the Y axis is the direction YAngle + pi/2.
class KMPointData : public KSizeStepRecord {
public:
    // The axis arrows are this many device units long.
    static constexpr double kAxisLength = 16;
    // Tips used when the axes turn with the piece (world units).
    static constexpr double kAxisTip = 100;

    KMPointData();
    // Values, axes, type and list; the graded point and the references of
    // the copy are null.
    KMPointData(const KMPointData& other);
    KMPointData& operator=(const KMPointData& other);
    virtual ~KMPointData();

    void SetPoint(KPoint* point) { m_point = point; }
    KPoint* GetPoint() const { return m_point; }
    void SetType(int type) { m_type = type; }
    int GetType() const { return m_type; }
    void SetXAngle(double angle) { m_xAngle = angle; }
    double GetXAngle() const { return m_xAngle; }
    void SetYAngle(double angle) { m_yAngle = angle; }
    double GetYAngle() const { return m_yAngle; }
    void SetPointEx1(KPoint* point) { m_pointEx[0] = point; }
    void SetPointEx2(KPoint* point) { m_pointEx[1] = point; }
    void SetPointEx3(KPoint* point) { m_pointEx[2] = point; }
    void SetPointEx4(KPoint* point) { m_pointEx[3] = point; }
    KPoint* GetPointEx1() const { return m_pointEx[0]; }
    KPoint* GetPointEx2() const { return m_pointEx[1]; }
    KPoint* GetPointEx3() const { return m_pointEx[2]; }
    KPoint* GetPointEx4() const { return m_pointEx[3]; }
    void SetPolylineEx1(KPolyline* curve) { m_polylineEx[0] = curve; }
    void SetPolylineEx2(KPolyline* curve) { m_polylineEx[1] = curve; }
    KPolyline* GetPolylineEx1() const { return m_polylineEx[0]; }
    KPolyline* GetPolylineEx2() const { return m_polylineEx[1]; }
    KData* GetDataX() { return &m_dataX; }
    KData* GetDataY() { return &m_dataY; }

    // Both outputs 0, then the stored values of entry i when there is one.
    void GetAtDataList(int i, double& dx, double& dy) const;
    // The offset of the point in size `column` against the base size.
    void GetDataValue(double& dx, double& dy, int column);

    // Copies grading values from another record: the low 16 bits of mode are
    // the X mode, the high 16 bits the Y mode (0 clear, 1 copy, 2 copy
    // reversed, 4 keep own; others as 1).
    void Paste(const KMPointData* src, unsigned long mode, double unused);

    bool PtIsOn(KDC* dc, double x, double y, double tolerance) const;
    bool IsOnBox(double left, double top, double right, double bottom) const;
    void DrawDelete(KDC* dc) const;
    // Hit tests of the axis handles and of the lines to them.
    bool PtIsOnXAxis(KDC* dc, double x, double y, double tolerance) const;
    bool PtIsOnYAxis(KDC* dc, double x, double y, double tolerance) const;
    bool PtIsOnXLAxis(KDC* dc, double x, double y, double tolerance) const;
    bool PtIsOnYLAxis(KDC* dc, double x, double y, double tolerance) const;
    // The two axis arrows, and the index when it is not negative.
    void Draw(KDC* dc, int index) const;
    // Where the X and Y arrows end, pointing the way the steps go.
    void GetAxisHandles(KDC* dc, double& xx, double& xy, double& yx, double& yy) const;

    // Whether the graded point or a reference is the object.
    bool RefersTo(const KObject* object) const;
    void ReplaceObject(const KObject* from, KObject* to);
    // Turn the axes with the piece; the graded point moves with the piece.
    void Mirror(bool flipX, bool flipY);
    void Rotate(double cx, double cy, double angle);
    void Symmetry(double x1, double y1, double x2, double y2);

    // Null when the graded point has no clone.
    std::unique_ptr<KMPointData> Clone(KReadCopyData* copy) const;
    void CollectData(KReadData* data);

    bool Save(KFile* file, KReadData* data) const;
    // False, changing nothing, for a short or corrupt record.
    bool Load(KFile* file, KReadData* data);

private:
    // Turns the axes so that they follow the tips moved by `move`.
    template <class Move>
    void TurnAxes(Move move);

    KPoint* m_point = nullptr;
    double m_xAngle = 0;
    double m_yAngle = 0;
    KData m_dataX;
    KData m_dataY;
    int32_t m_type = 0;
    KPoint* m_pointEx[4] = {nullptr, nullptr, nullptr, nullptr};
    KPolyline* m_polylineEx[2] = {nullptr, nullptr};
};
