#pragma once

#include "core/model/geometry/kpoint.h"
#include "drafttools/drafting/kpointpicktool.h"

class KPolyline;

// The crossing point of two figures: each operand is a straight line through
// two picked points, a line made by a line rule, or a curve. The point is
// tied to its operands by a rule; of several crossings the one nearest the
// click that completed the second operand is meant.
class KToolInsect : public KPointPickTool {
public:
    static constexpr unsigned kCommandId = 5013;

    KToolInsect(KDocument* document, KScrollView* view);
    ~KToolInsect() override;
    KToolInsect(const KToolInsect&) = delete;
    KToolInsect& operator=(const KToolInsect&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Builds the crossing; 0 when not usable or with nothing picked, else 1
    // (also when the operands do not cross).
    int AddToDocument() override;

private:
    // The picks read from entry i: a straight line (two points) or a curve;
    // the next entry after it.
    struct Operand {
        KPoint* a = nullptr;
        KPoint* b = nullptr;
        KPolyline* curve = nullptr;
        int next = 0;
    };
    Operand ReadOperand(int i) const;
    // The crossing rule of the picks and where the point goes; null when
    // they do not cross. tangent tells the tangent form.
    KSource* MakeRule(KPoint* point, bool& tangent) const;

    // 1 while the next click starts an operand or ends the first's two
    // points; 0 once the first operand is complete.
    int m_nStart = 1;
    KPoint m_lastClick;
};
