#pragma once

#include "core/model/tools/ktool.h"

class KDC;
class KData;
class KDocument;
class KFrame;
class KObject;
class KPoint;
class KPolyline;
class KScrollView;

// The base of the design tools: the document and the view a tool works in
// (neither owned), and the services every tool shares: whether it can work
// now, repaints, the click that switches the current piece (BeginClick
// wraps it with the usability test and the frame's coordinates), the cursor
// by what lies under the mouse and modal value entry. The rest of the tool
// toolkit lies beside it: KPickList (picks and temporaries), KPreviewPen
// (the preview pen) and KToolEdit (one change from snapshot to repaint).
class KBaseTool : public KTool {
public:
    // Cursor icons by what lies under the mouse.
    static constexpr unsigned kCursorNothing = 4001;
    static constexpr unsigned kCursorLine = 4002;
    static constexpr unsigned kCursorPoint = 4003;
    static constexpr unsigned kCursorPolyline = 4005;
    static constexpr unsigned kCursorPolygon = 4006;
    static constexpr unsigned kCursorComline = 4007;
    // Free points of the edited curve are hit within this many pixels.
    static constexpr double kFreePointTolerance = 4.0;
    // Key codes of OnKeyDown and OnKeyUp.
    static constexpr unsigned kKeyShift = 16;
    static constexpr unsigned kKeyControl = 17;

    KBaseTool() = default;
    KBaseTool(KDocument* document, KScrollView* view);
    KBaseTool(const KBaseTool&) = default;
    KBaseTool& operator=(const KBaseTool&) = default;
    ~KBaseTool() override;

    // 1 with a document, a view that has its window and a current frame.
    int IsUsable() override;
    // Without a view or window nothing; 1 repaints everything at once, 0
    // asks for the cached image and the tool's drawing at the next erase.
    void Refresh(int bAll);
    // The click that makes another piece current in the all-pieces view;
    // true when it did (the click is then consumed).
    bool PATSelected(KPoint point);
    // The first step of every left press: false when the tool cannot work
    // now or when the click switched the current piece (it is used up then);
    // otherwise true with the world point in the current frame's own
    // coordinates (they differ only while all pieces are shown), where the
    // tool picks and builds.
    bool BeginClick(const KPoint& world, KPoint& local);
    // The world point in the current frame's own coordinates.
    KPoint ToFrame(const KPoint& world) const;
    // The view's window takes the keyboard focus back; nothing without a
    // view.
    void FocusView();

    // Shows the cursor icon; answers the id.
    static unsigned SetIconCursor(unsigned id);
    // The cursor by what lies under the world point: a free point of the
    // given curve, else what the frame finds with the kind mask.
    static unsigned SetIconCursor(KDC* dc, double x, double y, KFrame* frame, long mask,
                                  KPolyline* curve);
    static unsigned GetLastIconCursor();

    // One value (either) or two; 1 when confirmed and written, 0 when
    // cancelled or with none (then nothing is shown).
    int EditData(KData* first, KData* second);
    // Every rule re-evaluated and every piece's seam outlines rebuilt.
    void AutoCreateAll();
    // One undo snapshot, when the view has its window.
    void AutoUndoSave();
    static void EmptyClipBoard();
    virtual void InitProcessCreateAll() {}
    virtual void ProcessCreateAll(KObject*) {}

    KDocument* GetDocument() const { return m_pDocument; }
    KScrollView* GetView() const { return m_pView; }
    bool HasWindow() const;

protected:

    KDocument* m_pDocument = nullptr;  // not owned
    KScrollView* m_pView = nullptr;    // not owned
};
