#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

// A point tool whose state is its pick list with the rubber band last: the
// steps such tools share. The pointer moves the rubber band, the tool is busy
// while it holds picks or objects are selected, and the right button with
// nothing picked empties the selection.
class KPickTool : public KBaseTool {
public:
    KPickTool(KDocument* document, KScrollView* view) : KBaseTool(document, view) {}
    ~KPickTool() override;
    KPickTool(const KPickTool&) = delete;
    KPickTool& operator=(const KPickTool&) = delete;

    // The cursor by what lies under the pointer (CursorKinds); the rubber
    // band follows.
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    // With picks Exit; else the selection emptied.
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int IsIdeal() override;

    const KPickList& Picks() const { return m_picks; }

protected:
    // The kinds the cursor shows: points, lines and curves.
    virtual long CursorKinds() const { return 7; }
    // When usable: the picks emptied (the tool's own objects deleted) and a
    // full repaint.
    void ClearPicks();
    // The selection emptied, command 18 and a full repaint, when there is one.
    void ClearSelection();

    KPickList m_picks;
};
