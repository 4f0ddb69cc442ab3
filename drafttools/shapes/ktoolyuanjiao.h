#pragma once

#include <memory>
#include <vector>

#include "drafttools/points/kpicktool.h"

// The round corner: two lines or curves are clicked near where the rounding
// should start and end, then the corner point. A point measured from the
// corner ("测量长度" each, both asked in one dialog) is placed on each, and
// a curve joins them with the corner as its middle control point.
class KToolYuanJiao : public KPickTool {
public:
    static constexpr unsigned kCommandId = 5021;

    KToolYuanJiao(KDocument* document, KScrollView* view);
    ~KToolYuanJiao() override;
    KToolYuanJiao(const KToolYuanJiao&) = delete;
    KToolYuanJiao& operator=(const KToolYuanJiao&) = delete;

    // The picks and the click copies emptied.
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // 0 when the distances were cancelled, else 1.
    int AddToDocument() override;

    // Copies of the clicks that picked the first and the second object.
    const std::vector<std::unique_ptr<KPoint>>& Clicks() const { return m_clicks; }
    // Picks: [o1, R], [o1, o2, R], [o1, o2, corner, R].

private:
    std::vector<std::unique_ptr<KPoint>> m_clicks;
};
