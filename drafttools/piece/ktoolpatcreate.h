#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

// The piece tracing tool: in a design frame the user selects ruled lines
// and curves (clicks toggle them, a box toggles all inside it) and a right
// click traces them into a piece "套取" whose corners stay bound to the
// sides. In a piece it shows the no-entry cursor and ignores clicks.
class KToolPATCreate : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5019;
    static constexpr unsigned kCursorNoEntry = 4030;
    // Lines and curves.
    static constexpr long kSideKinds = 6;

    KToolPATCreate(KDocument* document, KScrollView* view);
    ~KToolPATCreate() override;
    KToolPATCreate(const KToolPATCreate&) = delete;
    KToolPATCreate& operator=(const KToolPATCreate&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Traces the selection; 1 when a piece was made.
    int AddToDocument() override;
    int IsIdeal() override;

    // The two corners of a box under way, or nothing.
    const KPickList& Picks() const { return m_picks; }

    // Toggles the object in the document selection.
    static void AddSelObject(KObject* object);
    // Toggles every ruled line and curve of the frame inside the box
    // spanned by the two points.
    static void ToggleBox(KDC* dc, KFrame* frame, const KPoint& corner1, const KPoint& corner2);
    // Completes the box whose corners the picks hold: toggles what lies in
    // it, drops the corners, 18 and a repaint.
    static void CompleteBox(KBaseTool& tool, KDC* dc, KFrame* frame, KPickList& picks);
    // The right click of tracing: a box under way is dropped (the tool's
    // Exit), else the selection traced (its AddToDocument); the selection is
    // cleared either way, 18 and a repaint.
    static void TracingRightClick(KBaseTool& tool, const KPickList& picks);
    // The dotted box between the two points.
    static void DrawBox(KDC* dc, KFrame* frame, const KPoint& corner1, const KPoint& corner2);

private:
    KPickList m_picks;
};
