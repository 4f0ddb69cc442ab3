#pragma once

#include "core/draw/bitmap/kfilebitmap.h"
#include "core/view/kviewcore.h"

class KDocument;
class KFrame;
class KPattern;
class KSurface;

// The design view without its window: the view core with the document, the
// view-state switching of the space bar, wheel and full-extent zoom, the
// piece background picture and the drawing of the document by view state.
class KScrollView : public KViewCore {
public:
    static constexpr double kWheelFactor = 1.1;
    // Sentinels of the full-extent box, world millimetres.
    static constexpr double kNoExtent = 99999;

    KScrollView();
    ~KScrollView() override;

    // Not owned.
    void SetDocument(KDocument* document) { m_document = document; }
    KDocument* GetDocument() const { return m_document; }

    // The space bar in the piece views switches between them.
    void OnChar(unsigned key, unsigned repeat, unsigned flags) override;
    // One zoom step by 1.1 about the client point, whatever the delta's size;
    // forward (positive) zooms in; nothing over an empty document. Answers 0.
    int OnMouseWheel(unsigned flags, int delta, KDevicePoint point) override;

    // The document by view state, with the selection.
    void OnDraw(KSurface* dc) override;
    // Nothing when printing.
    void OnDraw(KSurface* dc, bool printing);

    const KFileBitmap& GetBkBitmap() const { return m_bkBitmap; }

    static KScrollView* GetCurrentView();
    // The current view's registry moves to the tool linked forward or back.
    static void GoForwardTool();
    static void GoBackTool();
    // Fits what the view state shows into the current view's window.
    static void ZoomFull();

protected:
    // The current tool in the coordinates the current frame is drawn in.
    void DrawToolFeedback(KDC* dc) override;

private:
    // The frame whose coordinate block places the current frame's drawing
    // in the view state: the piece's top frame in the one-piece view, else
    // the frame itself; null where the view state does not draw it.
    static const KFrame* PlaceOfCurrentFrame();
    void DrawDesign(KDC* dc, KFrame* frame);
    void DrawPattern(KDC* dc, KPattern* piece, bool ownPlace);
    // Every visible piece but the current frame.
    void DrawPattern(KDC* dc);
    void DrawPieceLayers(KDC* dc, KPattern* piece, bool withGhosts, KColorRef grainColor);
    void DrawSelection(KDC* dc);
    void FillOutline(KDC* dc, KPattern* piece);

    KFileBitmap m_bkBitmap;
    KDocument* m_document = nullptr;
};
