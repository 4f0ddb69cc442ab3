#pragma once

#include "drafttools/points/kpicktool.h"

// Point replacement: a point P is replaced by a point Q clicked next (every
// rule and piece that used P uses Q, and P is deleted), or, with Shift or
// Ctrl, the points inside a dragged rectangle are merged into the first of
// them that can take the others.
class KToolReplacePoint : public KPickTool {
public:
    static constexpr unsigned kCommandId = 5017;

    KToolReplacePoint(KDocument* document, KScrollView* view);
    ~KToolReplacePoint() override;
    KToolReplacePoint(const KToolReplacePoint&) = delete;
    KToolReplacePoint& operator=(const KToolReplacePoint&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    // Builds nothing: 1 when usable with two picks.
    int AddToDocument() override;

    int GetBoxMode() const { return m_boxMode; }

private:
    void Replace(KPoint* old, KPoint* by);
    void MergeBox();

    // 0 replace one point, 1 merge the points of a rectangle. Picks: [P, R]
    // or [corner 1, corner 2]; R and the corners are the tool's.
    int m_boxMode = 0;
};
