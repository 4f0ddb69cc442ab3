#pragma once

#include <memory>

class KDC;
class KFile;
class KObject;
class KPoint;
class KReadCopyData;
class KReadData;

// A frame-grading record: two points of the piece (not owned) joined by a
// line. Stored, drawn and edited; automatic grading applies nothing for it.
class KMFrameData {
public:
    // Hits use this tolerance whatever the caller asks for.
    static constexpr int kHitTolerance = 4;

    KMFrameData() = default;
    KMFrameData(const KMFrameData& other) = default;
    // Copies nothing: files and tools rely on an assigned record keeping
    // its own points.
    KMFrameData& operator=(const KMFrameData&) { return *this; }
    virtual ~KMFrameData();

    void SetPoint(KPoint* first, KPoint* second) {
        m_first = first;
        m_second = second;
    }
    void GetPoint(KPoint** first, KPoint** second) const;
    KPoint* GetFirst() const { return m_first; }
    KPoint* GetSecond() const { return m_second; }

    bool RefersTo(const KObject* object) const;
    void ReplaceObject(const KObject* from, KObject* to);
    bool PtIsOn(KDC* dc, double x, double y, int unusedTolerance) const;
    bool IsOnBox(double left, double top, double right, double bottom) const;
    void Draw(KDC* dc) const;
    void DrawDelete(KDC* dc) const;

    // Frame records follow no size column.
    int IsCorrelationTableCol() const { return 0; }
    void AddSizeTableCol() {}
    void InsertSizeTableCol(int) {}
    void MoveSizeTableCol(long, long, int) {}
    void DeleteSizeTableCol(int) {}

    // Null when either point has no clone.
    std::unique_ptr<KMFrameData> Clone(KReadCopyData* copy) const;
    bool Save(KFile* file, KReadData* data) const;
    // False, changing nothing, for a short record.
    bool Load(KFile* file, KReadData* data);

private:
    KPoint* m_first = nullptr;
    KPoint* m_second = nullptr;
};
