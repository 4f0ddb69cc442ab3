#pragma once

#include <memory>

#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "pattern/grading/ksizesteprecord.h"

class KDC;
class KFile;
class KObject;
class KReadCopyData;
class KReadData;

// A line-grading record: a segment across the piece from a head point to a
// tail point (its own copies, not pattern objects) with a grading value at
// each end, per size column or one step for all columns.
class KMLineData : public KSizeStepRecord {
public:
    // The direction arrows are this many device units long.
    static constexpr double kArrowLength = 10;

    KMLineData();
    KMLineData(const KMLineData& other);
    KMLineData& operator=(const KMLineData& other);
    ~KMLineData();

    KPoint GetPoint1() const { return m_point1; }
    KPoint GetPoint2() const { return m_point2; }
    void SetPoint1(const KPoint& point) { m_point1 = point; }
    void SetPoint2(const KPoint& point) { m_point2 = point; }
    KData* GetData1() { return &m_data1; }
    KData* GetData2() { return &m_data2; }

    // The stored values of entry i; outside the list, or without one, the
    // outputs are left as they are.
    void GetAtDataList(int i, double& head, double& tail) const;
    // The offset of both ends in size `column` against the base size.
    void GetDataValue(double& head, double& tail, int column);
    // Copies values and list of another record; flag 1 negates them.
    void Paste(const KMLineData* src, unsigned long flag);

    bool PtIsOnHead(KDC* dc, double x, double y, int tolerance) const;
    bool PtIsOnTail(KDC* dc, double x, double y, int tolerance) const;
    bool PtIsOnLine(KDC* dc, double x, double y, int tolerance) const;
    bool PtIsOn(KDC* dc, double x, double y, int tolerance) const;
    bool IsOnBox(double left, double top, double right, double bottom) const;
    // The record refers to no pattern object.
    void ReplaceObject(const KObject*, KObject*) {}
    // The segment and an arrow at each end to the side the steps go.
    void Draw(KDC* dc) const;
    void DrawDelete(KDC* dc) const;

    // A copy; the record refers to no pattern object, so nothing is mapped.
    std::unique_ptr<KMLineData> Clone(KReadCopyData* copy) const;
    void CollectData(KReadData* data);

    bool Save(KFile* file, KReadData* data) const;
    // False, changing nothing, for a short or corrupt record.
    bool Load(KFile* file, KReadData* data);

private:
    KPoint m_point1;
    KPoint m_point2;
    KData m_data1;
    KData m_data2;
};
