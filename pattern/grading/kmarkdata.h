#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pattern/grading/kmarkending.h"
#include "pattern/grading/kmframedata.h"
#include "pattern/grading/kmlinedata.h"
#include "pattern/grading/kmpointdata.h"

class KDC;
class KFile;
class KObject;
class KPoint;
class KReadCopyData;
class KReadData;

// The grading data of a piece: the point, line and frame grading records by
// which the piece grows from the base size to the other sizes, the grading
// method, the lock, and the graded pieces the last grading run made (one per
// size column). It owns records and graded pieces; the points and curves the
// records refer to belong to the piece's frames.
class KMarkData {
public:
    using PointList = std::vector<std::unique_ptr<KMPointData>>;
    using LineList = std::vector<std::unique_ptr<KMLineData>>;
    using FrameList = std::vector<std::unique_ptr<KMFrameData>>;
    using EndingList = std::vector<std::unique_ptr<KMarkEnding>>;

    // The base-point cross reaches this many device units each way.
    static constexpr double kBaseCrossLength = 24;

    KMarkData();
    // The values only; the copy starts unlocked, with no current graded
    // piece and empty lists.
    KMarkData(const KMarkData& other);
    // The values, lock and current piece; the base point becomes null and
    // the lists stay as they are.
    KMarkData& operator=(const KMarkData& other);
    virtual ~KMarkData();

    int GetMPointDataCount() const { return static_cast<int>(m_points.size()); }
    int GetMLineDataCount() const { return static_cast<int>(m_lines.size()); }
    int GetMFrameDataCount() const { return static_cast<int>(m_frames.size()); }
    // Null outside the list.
    KMPointData* GetAtMPointData(int i) const;
    KMLineData* GetAtMLineData(int i) const;
    KMFrameData* GetAtMFrameData(int i) const;
    // Appends; null is ignored.
    void AddMPointData(std::unique_ptr<KMPointData> record);
    void AddMLineData(std::unique_ptr<KMLineData> record);
    void AddMFrameData(std::unique_ptr<KMFrameData> record);
    int FindMPointData(const KMPointData* record) const;
    int FindMLineData(const KMLineData* record) const;
    int FindMFrameData(const KMFrameData* record) const;
    // The first point record grading that point; -1 when none.
    int FindMPointData(const KPoint* point) const;
    // Delete the record when it is in the list.
    void RemoveMPointData(const KMPointData* record);
    void RemoveMLineData(const KMLineData* record);
    void RemoveMFrameData(const KMFrameData* record);
    void RemoveAllMPoints() { m_points.clear(); }
    void RemoveAllMLines() { m_lines.clear(); }
    void RemoveAllMFrames() { m_frames.clear(); }

    int GetMarkEndingCount() const { return static_cast<int>(m_endings.size()); }
    KMarkEnding* GetAtMarkEnding(int i) const;
    void AddMarkEnding(std::unique_ptr<KMarkEnding> piece);
    // Deletes the graded pieces; no current piece, unlocked.
    void RemoveAllEnding();
    void RemoveAll();

    void SetHorzZhiBan(bool horizontal) { m_horzZhiBan = horizontal; }
    bool GetHorzZhiBan() const { return m_horzZhiBan; }
    void SetMarkMethod(int method) { m_markMethod = method; }
    int GetMarkMethod() const { return m_markMethod; }
    void SetShrinkX(double value) { m_shrinkX = value; }
    double GetShrinkX() const { return m_shrinkX; }
    void SetShrinkY(double value) { m_shrinkY = value; }
    double GetShrinkY() const { return m_shrinkY; }
    void SetShrinkA(double degrees) { m_shrinkA = degrees; }
    double GetShrinkA() const { return m_shrinkA; }
    void SetBasePoint(KPoint* point) { m_basePoint = point; }
    KPoint* GetBasePoint() const { return m_basePoint; }
    void SetLocked(int locked) { m_locked = locked; }
    int GetLocked() const { return m_locked; }
    void SetCurrMark(int index) { m_currMark = index; }
    int GetCurrMark() const { return m_currMark; }

    // The first record (graded piece) hit at (x, y), or null.
    KMPointData* FindMPointXAData(KDC* dc, double x, double y, int tolerance) const;
    KMPointData* FindMPointYAData(KDC* dc, double x, double y, int tolerance) const;
    KMPointData* FindMPointXLAData(KDC* dc, double x, double y, int tolerance) const;
    KMPointData* FindMPointYLAData(KDC* dc, double x, double y, int tolerance) const;
    KMPointData* FindMPointData(KDC* dc, double x, double y, int tolerance) const;
    KMLineData* FindMLineHeadData(KDC* dc, double x, double y, int tolerance) const;
    KMLineData* FindMLineTailData(KDC* dc, double x, double y, int tolerance) const;
    KMLineData* FindMLineLineData(KDC* dc, double x, double y, int tolerance) const;
    KMLineData* FindMLineData(KDC* dc, double x, double y, int tolerance) const;
    KMFrameData* FindMFrameData(KDC* dc, double x, double y, int tolerance) const;
    KMarkEnding* FindMarkEnding(KDC* dc, double x, double y, int tolerance) const;
    // Append every record (graded piece) on the box; the array's count.
    int FindMPointData(std::vector<KMPointData*>& found, double l, double t, double r,
                       double b) const;
    int FindMLineData(std::vector<KMLineData*>& found, double l, double t, double r,
                      double b) const;
    int FindMFrameData(std::vector<KMFrameData*>& found, double l, double t, double r,
                       double b) const;
    int FindMarkEnding(std::vector<KMarkEnding*>& found, double l, double t, double r,
                       double b) const;

    // Point records with their list index in the default GUI font.
    void DrawMPoint(KDC* dc) const;
    void DrawMLine(KDC* dc) const;
    void DrawMFrame(KDC* dc) const;
    // A cross with arrowheads about the base point.
    void DrawBasePoint(KDC* dc) const;

    // Removes every point and frame record referring to the object; 1 when
    // one was removed.
    int DeleteObject(const KObject* object);
    void ReplaceObject(const KObject* from, KObject* to);
    // 1 when a point or line record follows the size table's columns.
    int IsCorrelationTableCol() const;
    // Forwarded to every point record, then every line record.
    void AddSizeTableCol();
    void InsertSizeTableCol(int i);
    void MoveSizeTableCol(long from, long to, int unused);
    void DeleteSizeTableCol(int i);
    void CollectData(KReadData* data);

    // Copies into target (appending to its lists) and returns it: records
    // whose points have no clone are dropped.
    KMarkData* Clone(KReadCopyData* copy, KMarkData& target) const;
    std::unique_ptr<KMarkData> Clone(KReadCopyData* copy) const;
    // The referenced points move with the piece; the layer turns the axes.
    void _Move(double, double) {}
    void _Rotate(double, double, double) {}
    void _Symmetry(double, double, double, double) {}

    bool Save(KFile* file, KReadData* data) const;
    // Appends what it reads; false, changing nothing, for a short or corrupt
    // record.
    bool Load(KFile* file, KReadData* data);

private:
    bool m_horzZhiBan = false;
    int32_t m_markMethod = 0;
    double m_shrinkX = 0;
    double m_shrinkY = 0;
    double m_shrinkA = 0;  // degrees
    KPoint* m_basePoint = nullptr;
    PointList m_points;
    LineList m_lines;
    FrameList m_frames;
    int32_t m_locked = 0;
    int32_t m_currMark = -1;
    EndingList m_endings;
};
