#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

// Fixed-length curves. A click near a key point of a curve, then any second
// click, builds a new end point that slides (horizontally, vertically or
// along the tangent, as chosen) until the curve ending there has the entered
// length, and the curve that ends at it. A click on a point, then one on
// such a fixed-length point, builds a linked point at the first that follows
// the fixed-length point's move. A double click on a curve gives the curve's
// own rule a fixed length.
class KToolDingchangCurve : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5141;
    static constexpr const char* kLinkOwnStart = "定长点,不能创建联动点!";

    KToolDingchangCurve(KDocument* document, KScrollView* view);
    ~KToolDingchangCurve() override;
    KToolDingchangCurve(const KToolDingchangCurve&) = delete;
    KToolDingchangCurve& operator=(const KToolDingchangCurve&) = delete;

    // Document, view and current frame; the view need not have its window.
    int IsUsable() override;
    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Builds the fixed-length end point and its curve; 0 with nothing picked
    // or a cancelled choice or value.
    int AddToDocument() override;
    int IsIdeal() override;

    const KPickList& Link() const { return m_arrLink; }
    const KPickList& Curve() const { return m_arrCurve; }

private:
    // Builds the linked point; 0 with nothing picked or a cancelled choice.
    int AddToDocument1();

    // [start point, moving point], and [start, fixed-length point, moving]
    // while the linked point is built.
    KPickList m_arrLink;
    // [curve, key point, moving point].
    KPickList m_arrCurve;
};
