#pragma once

#include <cstdint>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "marker/tools/kmbasetool.h"

class KMArrange;
class KMOutline;

// Marking by hand, the marker view's default tool: a left click picks a
// placed group off the bed (at a stripe matching point, or anywhere inside
// it) and drags it; the next click drops it, snapped to a stripe phase, the
// stripe grid, the nearest stripe line or, plainly, to the split lines and
// its neighbours. The right button drops a dragged group where it is, or
// pushes a placed group along a drawn line until it meets another; a right
// double click removes a group from the bed. Keys move, turn and flip the
// selection or the dragged group. The dragged group lives in the
// controller's drag state, shared with the windows of pieces to place.
class KToolHandMark : public KMBaseTool {
public:
    static constexpr unsigned kId = 5004;
    static constexpr unsigned kCursorIdle = 10011;
    static constexpr unsigned kCursorOnUnite = 10014;
    static constexpr unsigned kCursorSameX = 10015;
    static constexpr unsigned kCursorSameXY = 10016;
    static constexpr unsigned kCursorSameNone = 10017;
    static constexpr unsigned kCursorSameY = 1;
    // Snapping to a stripe line reaches this far, millimetres.
    static constexpr double kSnapReach = 10;
    // A push shorter than this many pixels only ends the push.
    static constexpr double kPushMinPixels = 20;
    static constexpr const char* kTipCaption = "边界测试";

    explicit KToolHandMark(KMScrollView& view);
    ~KToolHandMark() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned, KDevicePoint, KPoint) override {}
    void OnLButtonDblClk(unsigned, KDevicePoint, KPoint) override {}
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned, unsigned, unsigned) override {}
    // The dragged group stays; the next move inside the view takes the mouse
    // again.
    void OnCaptureLost() override { m_capture = false; }
    int AddToDocument() override { return 1; }
    int IsIdeal() override;
    int Delete() override;
    int SelectAll() override;
    int Command(unsigned message, unsigned key, int32_t value) override;

    void SetSameX(int same) { m_sameX = same; }
    int GetSameX() const { return m_sameX; }
    void SetSameY(int same) { m_sameY = same; }
    int GetSameY() const { return m_sameY; }
    // The tip after a left or right drop, caption "边界测试".
    int PopBoderMessageTip(KMArrange* group);
    int PopBoderRBMessageTip(KMArrange* group);
    // Turns a single dragged piece so its hem faces the border it crosses.
    void OnPATHem(long unused = 0);

    bool HasPhase() const { return m_phaseX >= 0; }
    const KPoint& GetCurrent() const { return m_current; }

private:
    KMArrange* Dragged() const;
    // Moves the dragged group's first piece so the pick point lies on the
    // target (mm); 1 when moved.
    int MoveTo(const KPoint& target);
    KPoint StripePoint(const KPoint& mouse) const;
    KPoint PhasePoint(const KPoint& mouse) const;
    // Puts the dragged group on the bed and selects it.
    void Drop(bool rightButton);
    void SetDragCursor(const KPoint& world);
    void FinishPush(bool rightTip);
    // Gives the mouse back when the tool holds it.
    void ReleaseCapture();
    void ClearPush();
    // The dragged outline in displayed millimetres with the pick point under
    // the current point; false without a dragged piece.
    bool DragOutline(std::vector<double>& xs, std::vector<double>& ys) const;
    // Whether a flip of the group may go on: asks when the copies of the
    // other hand are all placed.
    bool PairCheck(const KMArrange& group, bool upDown);
    void TurnDragged(double degrees);

    bool m_capture = false;
    KPoint m_current;
    int m_sameX = 1;
    int m_sameY = 0;
    int32_t m_phaseX = -1;
    int32_t m_phaseY = -1;
    KMArrange* m_pushGroup = nullptr;  // on the bed, not owned
    std::vector<KPoint> m_pushLine;
    // The stripe lines nearest the dragged outline, from the last drawing.
    bool m_foundX = false;
    bool m_foundY = false;
    double m_edgeX = 0, m_edgeY = 0, m_lineX = 0, m_lineY = 0;
    // The group this tool took from the bed, recording the undo snapshot
    // then: its drop records none (a group handed over by the windows of
    // pieces to place records it at the drop). Compared, never read.
    const KMArrange* m_pickedFromBed = nullptr;
};
