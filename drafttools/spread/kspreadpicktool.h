#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KPattern;

// What the spreading and dart tools share: a pick list of points of the
// current piece with a rubber-band end that follows the mouse, released by
// Exit, and the cursor by what lies under the mouse.
class KSpreadPickTool : public KBaseTool {
public:
    // `cursorKinds`: what the cursor shows (the frame's hit-test kinds).
    KSpreadPickTool(KDocument* document, KScrollView* view, long cursorKinds);
    ~KSpreadPickTool() override;
    KSpreadPickTool(const KSpreadPickTool&) = delete;
    KSpreadPickTool& operator=(const KSpreadPickTool&) = delete;

    // Forgets the picks.
    void Enter() override;
    // Deletes the rubber-band end, forgets the picks and repaints at once.
    void Exit() override;
    // Idle without a current frame, or with nothing picked and nothing
    // selected.
    int IsIdeal() override;
    // The cursor on a piece with an outline rule; the rubber-band end
    // follows the mouse.
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;

    const KPickList& Picks() const { return m_picks; }

protected:
    // The point of the current piece (one with an outline rule) under a
    // left press, with the press in the piece's coordinates; null when the
    // press hit none or switched the current piece.
    KPoint* PointUnderClick(const KPoint& world, KPoint& local, KPattern** piece = nullptr);
    // The first point with a rubber-band end after it, each later one before
    // the band unless it is the entry just before it; false when the press
    // picked nothing.
    bool PickPoint(const KPoint& world);
    // The object taken: first with a rubber-band end at the press after it,
    // later before the band.
    void Append(KObject* picked, const KPoint& local);

    KPickList m_picks;

private:
    long m_cursorKinds;
};
