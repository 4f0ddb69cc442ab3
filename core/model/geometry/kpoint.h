#pragma once

#include "core/model/base/kobject.h"

// A point of the drawing, and the two-dimensional point value of the whole
// suite: tools receive the mouse position as a KPoint and rules pass KPoints
// around, so copying and assigning take the coordinates only. World
// millimetres.
class KPoint : public KObject {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 1;

    KPoint();
    KPoint(double x, double y);
    // A free, unnamed point at the other's place.
    KPoint(const KPoint& other);
    // Takes the coordinates only; name, styles and rule stay.
    KPoint& operator=(const KPoint& other);
    ~KPoint() override;

    // P mirrored across the line through (x1, y1) and (x2, y2): twice the
    // foot of the perpendicular minus P (a point reflection when the two
    // points coincide).
    static void MirrorPoint(double& x, double& y, double x1, double y1, double x2, double y2);
    // The object as a point when it is a plain point (object id 1), else
    // null: classes derived from KPoint answer other ids.
    static KPoint* Cast(KObject* object) {
        return object && object->GetObjectID() == kObjectID ? dynamic_cast<KPoint*>(object)
                                                            : nullptr;
    }

    const KRuntimeClass* GetRuntimeClass() const override;
    KObject& Copy(const KObject& other) override;
    int GetObjectID() const override;
    void Move(double dx, double dy) override;
    void Rotate(double cx, double cy, double angle) override;
    void Rect(double& left, double& top, double& right, double& bottom) const override;
    bool PtInRect(double left, double top, double right, double bottom) const override;
    bool IsOnBox(double left, double top, double right, double bottom) const override;
    // Within a square of the tolerance (device pixels) about the point, edges
    // included.
    bool PtIsOn(KDC* dc, double x, double y, double tolerance) const override;
    int FindPoint(double x, double y) const override;
    void Symmetry(double x1, double y1, double x2, double y2) override;
    void GetCenter(double* x, double* y) const override;
    bool Save(KFile* file, KReadData* data) const override;
    bool Load(KFile* file, KReadData* data) override;
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;

    double x = 0;
    double y = 0;
};
