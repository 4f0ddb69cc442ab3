#pragma once

#include "drafttools/base/kpicklist.h"
#include "drafttools/digitized/ktoolparambase.h"

// Turns constructed points (any rule but the reference-point rule, or none)
// into free digitized points that stay where they are: a press on a point,
// or a box around several, and a yes to "是否转化为数字点?". Reference
// points, free or bound, are left alone. Works on any current frame.
class KToolParamPointTD : public KToolParamBase {
public:
    static constexpr unsigned kCommandId = 5126;

    KToolParamPointTD(KDocument* document, KScrollView* view);
    ~KToolParamPointTD() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;

    bool IsBoxOpen() const { return !m_arrBox.IsEmpty(); }
    // Whether the point is not a reference point (and so is converted).
    static bool IsConvertible(const KObject* point);
    // The point's rule replaced by a free reference-point rule at the old
    // rule's place in the frame's data frame (appended when it had none
    // there); the old rule listed there is deleted.
    static void Convert(KFrame* frame, KPoint* point);

private:
    // [fixed corner, moving corner].
    KPickList m_arrBox;
};
