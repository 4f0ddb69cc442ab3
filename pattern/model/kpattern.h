#pragma once

#include <array>
#include <cstdint>

#include "core/model/geometry/kpolygon.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/kpatterninfo.h"

// A pattern piece: a frame (type 1) that adds its clean (net) outline, its
// coarse (cutting) outline, the two outline copies the seam construction
// refreshes, the frames it came from, its information and its annotations.
// The outlines and frames are not owned.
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

    KPatternInfo& GetPatternInfo() { return m_info; }
    const KPatternInfo& GetPatternInfo() const { return m_info; }
    KPatternData& GetPatternData() { return m_patternData; }
    const KPatternData& GetPatternData() const { return m_patternData; }

    // The frame's emptying; then the frames and outlines become none.
    void EmptyData() override;

private:
    KFrame* m_topFrame = nullptr;
    std::array<KFrame*, 2> m_parentFrames{};
    KPolygon* m_cleanOutline = nullptr;
    KPolygon* m_coarseOutline = nullptr;
    KPolygon m_cleanCopy;
    KPolygon m_coarseCopy;
    int32_t m_illusion = 0;
    KPatternInfo m_info;
    KPatternData m_patternData;
};
