#pragma once

#include <memory>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "drafttools/base/kpicklist.h"
#include "drafttools/digitized/ktoolparampatcombine.h"

// Checks two digitized pieces that are sewn together ("缝合"). A second piece
// is chosen with the right button and shown beside the current piece as a
// node; a node point and the current piece's point it meets start a walk in
// which the node rolls along the current piece's outline after the mouse,
// the two outlines running against each other as in a seam, with the walked
// length shown. A press fixes the walk; a node point then matched to a point
// of the current piece moves the second piece's own point there. Shift or
// Ctrl reverses the walking direction.
class KToolParamGDFH : public KToolParamBase {
public:
    static constexpr unsigned kCommandId = 5127;
    // Half a turn as the walk takes it.
    static constexpr double kHalfTurn = 3.14159265358;

    // The node of the second piece with its walk.
    struct PATTERN_NODE : ::PATTERN_NODE {
        bool placed = false;
        KPoint shift;
        KPoint center;
        KPoint walkShift;
        double walkAngle = 0;
        bool walking = false;
        KPoint pieceStart;
        KPoint nodeStart;
        KPoint mouse;
    };
    // Where a walk puts the node: the contact point T on the current piece,
    // the walked length, the node outline's arc position g that meets T, the
    // move T - Q and the turn about T, and the node outline so placed.
    struct KWalk {
        KPoint contact;
        double length = 0;
        double nodeArc = 0;
        double dx = 0;
        double dy = 0;
        double angle = 0;
        KPolygon outline;
    };

    KToolParamGDFH(KDocument* document, KScrollView* view);
    ~KToolParamGDFH() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    int IsIdeal() override;

    // The node, null when none or when its piece left the layer.
    const PATTERN_NODE* Node();
    bool IsReverse() const { return m_bReverse; }
    const KPickList& Picks() const { return m_arrObject; }

    // The node of `other` beside `current`, not placed.
    void CreatePATNode(KPattern* current, KPattern* other);
    // The fixed walk applied to the node's points and outline.
    static void UpdatePATNode(PATTERN_NODE* node);
    // The walk of the node to the local point; false without a node or a
    // current piece with a clean outline.
    bool WalkPATNode(const KPoint& mouse, KWalk& walk) const;

protected:
    std::string CopyWarning() const override { return "非数字层,不能作数字层拷贝!"; }
    std::string CopyTitle() const override { return "数字层拷贝"; }

private:
    static bool CanMove();
    // A node point under the local point starts the picks.
    void StartPicks(KDC* dc, const KPoint& local);
    // The placed node's point at the first pick moves the second piece's
    // point so that it lies on the piece point D.
    void MatchPoint(KDC* dc, const KPoint& d);

    std::unique_ptr<PATTERN_NODE> m_pNode;
    bool m_bReverse = false;
    // A tool-owned copy of a node point and the moving point.
    KPickList m_arrObject;
};
