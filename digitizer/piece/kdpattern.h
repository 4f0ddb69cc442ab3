#pragma once

#include <memory>
#include <vector>

#include "core/model/base/kobject.h"
#include "digitizer/piece/kdcurve.h"
#include "digitizer/piece/kdpatterninfo.h"

class KDData;
class KDLine;
class KDPoint;
class KPolygon;

// One digitized piece. It owns its point table, mark lines, grain line and
// grading records; the outline, the mark lists and the mark lines refer to
// points of the table. Indexes are not range-checked except where said.
class KDPattern : public KObject {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 5;

    KDPattern();
    KDPattern(const KDPattern&) = delete;
    ~KDPattern() override;

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    std::unique_ptr<KObject> Clone(KReadCopyData*) const override { return nullptr; }
    int GetObjectID() const override { return kObjectID; }
    // Moves the point table; grading steps are relative and stay.
    void Move(double dx, double dy) override;
    // Turns the point table and every grading step.
    void Rotate(double cx, double cy, double angle) override;
    // The box of the closed outline.
    void Rect(double& left, double& top, double& right, double& bottom) const override;
    bool PtInRect(double, double, double, double) const override { return false; }
    // Every graded size overlaid: the digitized and the last size in the
    // caller's pen, those between dotted, then the grading steps. Drawing sets
    // the kinds of every run's first and last point to corners.
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC*) const override {}
    void DrawDelete(KDC* dc) const override;

    // Leaves the piece as it is.
    virtual KDPattern& operator=(const KDPattern& other);
    using KObject::Save;
    using KObject::Load;
    // The piece record of the digitizer file. Load reads into this piece and
    // fails (false) on a short record or an index outside its point table.
    virtual bool Save(KFile* file) const;
    virtual bool Load(KFile* file, double version);

    KDPatternInfo& GetPatternInfo() { return m_info; }
    const KDPatternInfo& GetPatternInfo() const { return m_info; }
    KDCurve& GetCleanOutline() { return m_cleanOutline; }
    const KDCurve& GetCleanOutline() const { return m_cleanOutline; }

    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    int GetInnerFlagCount() const { return static_cast<int>(m_innerFlags.size()); }
    int GetOuterFlagCount() const { return static_cast<int>(m_outerFlags.size()); }
    int GetFlagLineCount() const { return static_cast<int>(m_flagLines.size()); }
    int GetDDataCount() const { return static_cast<int>(m_data.size()); }
    KDPoint* GetAtPoint(int i) const { return m_points[i].get(); }
    KDPoint* GetAtInnerFlag(int i) const { return m_innerFlags[i]; }
    KDPoint* GetAtOuterFlag(int i) const { return m_outerFlags[i]; }
    KDCurve* GetAtFlagLine(int i) const { return m_flagLines[i].get(); }
    KDData* GetAtDData(int i) const { return m_data[i].get(); }
    // Hands back the line it replaces.
    std::unique_ptr<KDLine> SetSiLiuLine(std::unique_ptr<KDLine> line);
    KDLine* GetSiLiuLine() const { return m_siLiuLine.get(); }
    KDLine* GetSiliuLine() const { return GetSiLiuLine(); }

    // A point already in the table stays there once (and is not owned twice).
    KDPoint* AddPoint(std::unique_ptr<KDPoint> point);
    // Marks refer to points of the table; a point already marked is skipped.
    void AddInnerFlag(KDPoint* point);
    void AddOuterFlag(KDPoint* point);
    KDCurve* AddFlagLine(std::unique_ptr<KDCurve> line);
    KDData* AddDigitData(std::unique_ptr<KDData> data);

    using KObject::FindPoint;
    // Index by identity, or -1.
    int FindPoint(const KObject* point) const;
    int FindInnerFlag(const KObject* point) const;
    int FindOuterFlag(const KObject* point) const;
    int FindFlagLine(const KObject* line) const;
    int FindDigitData(const KDData* data) const;

    // Hit tests at a world point: the first hit, or null.
    KDPoint* FindPoint(KDC* dc, double x, double y) const;
    KDPoint* FindInnerFlag(KDC* dc, double x, double y) const;
    KDPoint* FindOuterFlag(KDC* dc, double x, double y) const;
    KDCurve* FindFlagLine(KDC* dc, double x, double y) const;
    KDLine* FindSiLiuLine(KDC* dc, double x, double y) const;
    KDLine* FindSiLiuHead(KDC* dc, double x, double y) const;
    KDLine* FindSiLiuTail(KDC* dc, double x, double y) const;
    // The piece when its closed outline is hit.
    const KDPattern* FindPattern(KDC* dc, double x, double y) const;
    KDPattern* FindPattern(KDC* dc, double x, double y);
    // Inner mark, outer mark, mark line, grain line, piece: the first hit.
    KObject* FindObject(KDC* dc, double x, double y);
    int FindPoint(KDC* dc, double x, double y, KDPoint** point) const;
    // The outline's points, then each mark line's: the point and its kind.
    int FindCPoint(KDC* dc, double x, double y, KDPoint** point, double** kind);
    // The first straight segment (two consecutive corners) hit; the
    // outline's closing segment counts, a mark line has none.
    int FindLine(KDC* dc, double x, double y, KDPoint** head, KDPoint** tail) const;

    // Removes the point with its grading records and frees it; callers make
    // sure nothing else refers to it.
    bool DeletePoint(KObject* point);
    // Remove the mark; its point is freed when nothing else refers to it.
    bool DeleteInnerFlag(KObject* point);
    bool DeleteOuterFlag(KObject* point);
    bool DeleteFlagLine(KObject* line);
    // Takes the record out of the piece and hands it to the caller.
    std::unique_ptr<KDData> DeleteCurveFlag(KDData* data);
    // Deletes a mark (true only for a mark line, with all its points).
    bool DeleteObject(KObject* object);

    // The closed outline: the fitted clean outline with its first vertex
    // repeated at the end.
    void GetOutline(KPolygon& polygon) const;

    static void DrawInnerFlag(KDC* dc, double x, double y);
    static void DrawOuterFlag(KDC* dc, double x, double y);
    static void DrawSiLuLine(KDC* dc, double x1, double y1, double x2, double y2, int headless);

    // Grading points: the ends and every non-free point of the outline, then
    // of each mark line, without duplicates.
    void GetMarkPointArray(std::vector<KDPoint*>& points) const;
    int GetMarkPointCount() const;
    KDPoint* GetAtMarkPoint(int i) const;
    bool IsMarked(int i) const;
    // The first grading point without data from i on, wrapping round; -1
    // when every one has data.
    void SetCurrMarkPoint(int i);
    void MoveNextMarkPoint();
    KDPoint* GetCurrMarkPoint() const;
    int GetCurrMarkPointIndex() const { return m_currMarkPoint; }

    // Whether the outline, a mark list, a mark line or the grain line refers to
    // the point.
    bool IsReferenced(const KObject* point) const;

private:
    void DrawSizes(KDC* dc, bool selected) const;
    // Every run (outline, then mark lines).
    std::vector<const KDCurve*> Runs() const;
    void FreeIfUnreferenced(KObject* point);

    KDPatternInfo m_info;
    std::vector<std::unique_ptr<KDPoint>> m_points;
    // Drawing resets the run ends, so it may change the outline's kinds.
    mutable KDCurve m_cleanOutline;
    std::vector<KDPoint*> m_innerFlags;
    std::vector<KDPoint*> m_outerFlags;
    std::vector<std::unique_ptr<KDCurve>> m_flagLines;
    std::unique_ptr<KDLine> m_siLiuLine;
    std::vector<std::unique_ptr<KDData>> m_data;
    int32_t m_currMarkPoint = 0;
};
