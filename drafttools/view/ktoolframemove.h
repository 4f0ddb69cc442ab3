#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/view/kxoroutline.h"
#include "drafttools/base/kbasetool.h"

class KFrame;

// Moves pieces on the sheet while all pieces are shown: press inside a
// piece, drag, release; the piece's origin moves by the drag. Only the
// piece's coordinate block changes, never its geometry; no undo snapshot and
// no command, but the document counts as modified (the block is saved).
// During the drag the piece's box is drawn in exclusive-or straight onto the
// shown image; a repaint under the drag takes it along, and the next move
// draws it afresh.
class KToolFrameMove : public KBaseTool {
public:
    // Draftor registers two instances.
    static constexpr unsigned kCommandId = 5005;
    static constexpr unsigned kViewCommandId = 5020;
    static constexpr unsigned kCursorMove = 4029;

    KToolFrameMove(KDocument* document, KScrollView* view);
    ~KToolFrameMove() override;
    KToolFrameMove(const KToolFrameMove&) = delete;
    KToolFrameMove& operator=(const KToolFrameMove&) = delete;

    // A document and a view; no window or current frame needed.
    int IsUsable() override;
    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    int IsIdeal() override;

    KFrame* MovingFrame() const { return m_pMoveFrame; }

private:
    // The moved piece's box where the drag has put it.
    void DrawMoveBox();

    KFrame* m_pMoveFrame = nullptr;  // not owned
    KXorOutline m_box;
    // [press, current], world millimetres of the view.
    std::vector<KPoint> m_arrPoint;
};
