#pragma once

#include "drafttools/base/kpicklist.h"
#include "drafttools/digitized/ktoolparambase.h"

// What the move, rotate and symmetry tools of the digitized layer share:
// picks of tool-owned points with a rubber-band end, and a snap flag that
// follows the Shift and Ctrl keys. The right button abandons the picks.
class KToolParamSnapTool : public KToolParamBase {
public:
    KToolParamSnapTool(KDocument* document, KScrollView* view);
    ~KToolParamSnapTool() override;

    void Enter() override;
    void Exit() override;
    // The cursor by what lies under the pointer (points, lines, curves); the
    // rubber-band end follows.
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
    int IsIdeal() override;

    bool IsSnapping() const { return m_bSnap; }
    const KPickList& Picks() const { return m_arrObject; }

protected:
    // A new tool-owned point at the frame's point under the world point, or
    // at the local point; placed before the rubber-band end.
    KPoint* AddPick(const KPoint& world, const KPoint& local);

    bool m_bSnap = false;
    KPickList m_arrObject;
};
