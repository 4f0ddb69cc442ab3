#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/geometry/kpolygon.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/ksewdata.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/kpatterninfo.h"
#include "pattern/model/ksiliulineinfo.h"

// A pattern piece: a frame (type 1) that adds its clean (net) outline, its
// coarse (cutting) outline, the two outline copies the seam construction
// refreshes, the frames it came from, its information, its grain line, its
// seam data, its grading data and its annotations. The outlines and frames
// are not owned.
//
// The frames it came from can be shown as illusion frames: 0 is the top
// frame, i >= 1 the i-th piece up the chain of parent frames 0. The finders
// try them, when their bit is on, after the piece's own objects.
class KPattern : public KFrame {
public:
    KPattern();
    ~KPattern() override;

    int GetFrameID() const override { return 1; }

    void SetTopFrame(KFrame* frame) { m_topFrame = frame; }
    KFrame* GetTopFrame() const { return m_topFrame; }
    // which 0 selects parent 0, any other value parent 1.
    void SetParentFrame(int which, KFrame* frame) { m_parentFrames[which == 0 ? 0 : 1] = frame; }
    KFrame* GetParentFrame(int which) const { return m_parentFrames[which == 0 ? 0 : 1]; }
    void SetCleanOutline(KPolygon* outline) { m_cleanOutline = outline; }
    KPolygon* GetCleanOutline() const { return m_cleanOutline; }
    void SetCoarseOutline(KPolygon* outline) { m_coarseOutline = outline; }
    KPolygon* GetCoarseOutline() const { return m_coarseOutline; }
    // The clean outline and the coarse outline before unfolding, as the seam
    // construction last left them; neither saved nor cloned.
    KPolygon& GetCleanOutlineCopy() { return m_cleanCopy; }
    KPolygon& GetCoarseOutlineCopy() { return m_coarseCopy; }

    void SetIllusion(int32_t mask) { m_illusion = mask; }
    int32_t GetIllusion() const { return m_illusion; }
    void SetIllusionAction(int i, bool on);
    bool GetIllusionAction(int i) const;
    // 1 plus the length of the chain of parent frames 0 (a chain that comes
    // back on itself ends before the repeat).
    int GetIllusionCount() const;
    // None beyond the chain.
    KFrame* GetIllusionFrame(int i) const;

    KPatternInfo& GetPatternInfo() { return m_info; }
    const KPatternInfo& GetPatternInfo() const { return m_info; }
    KSiLiuLineInfo& GetSiLiuLineInfo() { return m_siLiu; }
    const KSiLiuLineInfo& GetSiLiuLineInfo() const { return m_siLiu; }
    KSewData& GetSewData() { return m_sewData; }
    const KSewData& GetSewData() const { return m_sewData; }
    KMarkData& GetMarkData() { return m_markData; }
    const KMarkData& GetMarkData() const { return m_markData; }
    KPatternData& GetPatternData() { return m_patternData; }
    const KPatternData& GetPatternData() const { return m_patternData; }

    // Empty when the frame lists nothing and there is no clean outline.
    bool IsEmpty() const override;
    // The frame's box widened by the boxes of both outlines.
    void Rect(double& l, double& t, double& r, double& b) const override;

    // Hit finders: the frame's own, then the illusion frames whose bit is
    // on. In the all-pieces view the query loses the piece's offset first.
    KPoint* FindPoint(KDC* dc, double x, double y, double tolerance) const override;
    KLine* FindLine(KDC* dc, double x, double y, double tolerance) const override;
    KPolyline* FindPolyline(KDC* dc, double x, double y, int tolerance) const override;
    KComline* FindComline(KDC* dc, double x, double y, int tolerance) const override;
    KPolygon* FindOutline(KDC* dc, double x, double y, int tolerance) const override;
    KText* FindTextA(KDC* dc, double x, double y, double tolerance) const override;
    KFormula* FindFormula(KDC* dc, double x, double y, double tolerance) const override;
    KFormula* FindFormulaText(KDC* dc, double x, double y, int tolerance) const override;
    KFormula* FindFormulaFrame(KDC* dc, double x, double y, int tolerance) const override;
    KFormula* FindFormulaLine(KDC* dc, double x, double y, int tolerance) const override;
    // Box finders: the frame's own and every illusion frame whose bit is on,
    // all appending to the one list.
    void FindPoint(KDC* dc, double l, double t, double r, double b,
                   std::vector<KObject*>& found) const override;
    void FindLine(KDC* dc, double l, double t, double r, double b,
                  std::vector<KObject*>& found) const override;
    void FindPolyline(KDC* dc, double l, double t, double r, double b,
                      std::vector<KObject*>& found) const override;
    void FindComline(KDC* dc, double l, double t, double r, double b,
                     std::vector<KObject*>& found) const override;
    void FindOutline(KDC* dc, double l, double t, double r, double b,
                     std::vector<KObject*>& found) const override;
    void FindFormula(KDC* dc, double l, double t, double r, double b,
                     std::vector<KObject*>& found) const override;
    void FindTextA(KDC* dc, double l, double t, double r, double b,
                   std::vector<KObject*>& found) const override;
    using KFrame::FindComline;
    using KFrame::FindFormula;
    using KFrame::FindLine;
    using KFrame::FindOutline;
    using KFrame::FindPoint;
    using KFrame::FindPolyline;
    using KFrame::FindTextA;

    // 0 on the first end, 1 on the second, 2 on the line between, -1 off it.
    int FindSiLiuLine(KDC* dc, double x, double y, int tolerance) const;
    KInnerFlag* FindInnerFlag(KDC* dc, double x, double y, int tolerance) const;
    int FindInnerFlag(KDC* dc, double l, double t, double r, double b,
                      std::vector<KObject*>& found) const;
    KOuterFlag* FindOuterFlag(KDC* dc, double x, double y, int tolerance) const;
    int FindOuterFlag(KDC* dc, double l, double t, double r, double b,
                      std::vector<KObject*>& found) const;
    KPlyData* FindPly(KDC* dc, double x, double y, int tolerance) const;
    KPleateData* FindPleate(KDC* dc, double x, double y, int tolerance) const;
    KFlagLineData* FindFlagLineData(KDC* dc, double x, double y, int tolerance) const;
    KSymbolData* FindSymbolData(KDC* dc, double x, double y, int tolerance) const;
    KNetData* FindNetData(KDC* dc, double x, double y, int tolerance) const;
    KZhiKouLineData* FindZhiKouData(KDC* dc, double x, double y, int tolerance) const;
    KShrinkData* FindShrinkData(KDC* dc, double x, double y, int tolerance) const;
    KMarkEnding* FindMarkEnding(KDC* dc, double x, double y, int tolerance) const;

    // The frame's removal; then the outlines, the grain line, the seam data,
    // the grading data and the annotations let go of the object.
    bool RemoveAtObject(KObject* object) override;
    // The frame's emptying; then the frames and outlines become none.
    void EmptyData() override;
    void Collect(KReadData* data) const override;
    // The frame's values, then those of the seam data, the grading data and
    // the annotations.
    void CollectData(KReadData* data) const override;
    // The piece record: the frame record, outlines, illusion mask, piece
    // information, grain line, seam data, grading data and annotations.
    bool Save(KFile* file, KReadData* data) const override;
    bool Load(KFile* file, KReadData* data) override;
    // The same with the frame's department record in place of its record.
    bool SaveDepartment(KFile* file, KReadData* data) const override;
    bool LoadDepartment(KFile* file, KReadData* data) override;
    // The frame's recomputation, then CreatePATData.
    void CreateAll(KObject* unused) override;
    // Rebuilds the seam allowance, then places the annotations.
    void CreatePATData();

    // Into the target when given (answering none), else into a new piece.
    // Top and parent frames are left to the caller.
    using KFrame::Clone;
    std::unique_ptr<KPattern> Clone(KReadCopyData* copy, KPattern* target) const;

    void DrawCleanOutline(KDC* dc) const;
    void DrawCoarseOutline(KDC* dc) const;
    // The grain line and its label "name*count"; nothing without a coarse
    // outline.
    void DrawSiLiuLine(KDC* dc) const;
    // The first fold edge of the seam data as a straight line.
    void DrawSymmetryLine(KDC* dc) const;
    void DrawInnerFlag(KDC* dc) const;
    void DrawOuterFlag(KDC* dc) const;
    void DrawPly(KDC* dc) const;
    void DrawPleate(KDC* dc) const;
    void DrawSymbolData(KDC* dc) const;
    void DrawFlagLineData(KDC* dc) const;
    void DrawNetData(KDC* dc) const;
    void DrawZhikouData(KDC* dc) const;

private:
    // The query point as the piece's own lists see it.
    void ToLocal(KDC* dc, double& x, double& y) const;
    bool SaveTail(KFile* file, KReadData* data) const;
    bool LoadTail(KFile* file, KReadData* data);
    template <typename T, typename Finder>
    T* HitWithIllusions(Finder find) const;
    template <typename Finder>
    void BoxWithIllusions(Finder find) const;

    KFrame* m_topFrame = nullptr;
    std::array<KFrame*, 2> m_parentFrames{};
    KPolygon* m_cleanOutline = nullptr;
    KPolygon* m_coarseOutline = nullptr;
    KPolygon m_cleanCopy;
    KPolygon m_coarseCopy;
    int32_t m_illusion = 0;
    KPatternInfo m_info;
    KSiLiuLineInfo m_siLiu;
    KSewData m_sewData;
    KMarkData m_markData;
    KPatternData m_patternData;
};
