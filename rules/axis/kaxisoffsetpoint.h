#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// What the offset points share: a point at an offset from one source along a
// direction the rule fixes. Sources: the point; value: the offset. A rule says
// how the offset places the point and how a placed point gives the offset.
class KAxisOffsetPoint : public KSource {
public:
    // One destination point, one source point, one value.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override;
    // Follows the drag and records the offset.
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // An arrow from the source to the destination.
    void DrawSelect(KDC* dc) const override;

protected:
    explicit KAxisOffsetPoint(const char* name);
    // Fills the lists; the rule takes the value once its own lists are whole.
    KAxisOffsetPoint(const char* name, KPoint* dest, KPoint* source, KData* offset);

    // Called only on a valid rule.
    virtual void Place(KPoint& dest, const KPoint& source, double offset) const = 0;
    virtual double OffsetOf(const KPoint& dest, const KPoint& source) const = 0;
};
