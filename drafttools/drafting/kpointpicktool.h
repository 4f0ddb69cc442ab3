#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

// The share of the point construction tools that pick their parents in
// click order with a rubber-band point last: idle without picks, a right
// click drops what was picked (or else the selection), the rubber band
// follows the mouse, and Exit deletes only what the tool made.
class KPointPickTool : public KBaseTool {
public:
    KPointPickTool(KDocument* document, KScrollView* view);
    ~KPointPickTool() override;
    KPointPickTool(const KPointPickTool&) = delete;
    KPointPickTool& operator=(const KPointPickTool&) = delete;

    void Enter() override;
    void Exit() override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int IsIdeal() override;

    const KPickList& Picks() const { return m_picks; }

protected:
    // What the current frame finds at the local point with the kind mask.
    KObject* Find(const KPoint& local, long kinds) const;
    // A straight line the tools cannot read: one without its line rule.
    static bool IsUnruledLine(const KObject* object);

    KPickList m_picks;
};
