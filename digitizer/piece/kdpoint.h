#pragma once

#include "core/model/base/kobject.h"

// A digitized point, world millimetres. Digitized objects carry their own ids
// (1 to 5), which the core factory gives to other classes: they are never
// made or cloned through it.
class KDPoint : public KObject {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 1;
    // Pick distance in device pixels of every digitized object.
    static constexpr double kPickTolerance = 4;

    KDPoint() = default;
    KDPoint(double x, double y) : x(x), y(y) {}
    KDPoint(const KDPoint& other) : KObject(), x(other.x), y(other.y) {}
    ~KDPoint() override;

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    std::unique_ptr<KObject> Clone(KReadCopyData*) const override { return nullptr; }
    int GetObjectID() const override { return kObjectID; }
    void Move(double dx, double dy) override;
    void Rotate(double cx, double cy, double angle) override;
    bool PtInRect(double, double, double, double) const override { return false; }
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override { Draw(dc); }
    void DrawUnActive(KDC* dc) const override { Draw(dc); }
    void DrawDelete(KDC* dc) const override;

    // Copies x and y.
    virtual KDPoint& operator=(const KDPoint& other);
    using KObject::PtIsOn;
    virtual bool PtIsOn(KDC* dc, double px, double py) const;
    // A point is written only as part of its piece: these do nothing.
    using KObject::Save;
    using KObject::Load;
    virtual bool Save(KFile* file) const;
    virtual bool Load(KFile* file, double version);

    double x = 0;
    double y = 0;
};
