#pragma once

#include <functional>
#include <memory>

#include "core/view/kviewcore.h"

class KDC;
class KMaker;
class KMBed;
class KMLayer;
class KTool;
struct KMAutoMarkInfo;

// The marker view without its window: the controller's selected bed drawn
// 20 mm into the view, two thin rulers (the top strip for the vertical
// auxiliary lines, the left strip for the horizontal ones) whose mouse input
// goes to their own tools, the marker tools fed with bed millimetres with the
// fabric shrinkage taken out, a sideways wheel, the fit of the bed into the
// window and the placements of an automatic run.
//
// One view is the current one for the tools (the constructor makes it so,
// the destructor clears it). The view takes the controller as a parameter
// and hands it to its tools.
class KMScrollView : public KViewCore {
public:
    // The bed is drawn this far (world mm) from the view's top-left corner.
    static constexpr double kOriginOffset = 20.0;
    static constexpr int kRulerThickness = 4;
    static constexpr KDeviceSize kScrollTotal{27851, 10922};
    static constexpr KColorRef kRulerColor = KRgb(192, 255, 255);
    static constexpr KColorRef kSplitColor = KRgb(255, 96, 96);
    // The page division: the lines between pages and the page numbers'
    // fill.
    static constexpr KColorRef kPageColor = KRgb(255, 0, 0);
    static constexpr KColorRef kPageNumberColor = KRgb(0, 255, 255);
    // Half the width of a split mark on a ruler, device pixels.
    static constexpr double kSplitHalfWidth = 2.0;
    // The command that tells the main window the placed groups changed.
    static constexpr uint32_t kCmdPlacementsChanged = 23;

    // The controller is not owned and must outlive the view.
    explicit KMScrollView(KMaker& maker);
    ~KMScrollView() override;

    KMaker& GetMaker() const { return m_maker; }
    // The controller's selected bed, or null.
    KMBed* GetSelBed() const;

    static KMScrollView* GetCurrentView();
    // The current view's registry moves to the linked tool; nothing without
    // a current view.
    static void GoForwardTool();
    static void GoBackTool();

    // The ruler tools, owned by the view (the auxiliary-line handlers unless
    // replaced); null: that ruler's input is lost.
    void SetRulerTools(std::unique_ptr<KTool> xRuler, std::unique_ptr<KTool> yRuler);
    KTool* GetXRuler() const { return m_xRuler.get(); }
    KTool* GetYRuler() const { return m_yRuler.get(); }

    // The ruler strips in client pixels, and their world edges when asked.
    KDeviceRect GetXSplitViewRect(double* left = nullptr, double* top = nullptr,
                                  double* right = nullptr, double* bottom = nullptr);
    KDeviceRect GetYSplitViewRect(double* left = nullptr, double* top = nullptr,
                                  double* right = nullptr, double* bottom = nullptr);
    void DrawXSplitView(KDC* dc);
    void DrawYSplitView(KDC* dc);

    // The page division of the plotter over the marker, when the plot queue
    // is there: a red dash-dot line at the end of every page across, red
    // dotted lines between the pages down, and each page's number in a cyan
    // ellipse at its end. Nothing for a bed whose rectangle is flat.
    int GetShowPages() const { return m_showPages; }
    void SetShowPages(int show) { m_showPages = show; }
    void DrawPrintPages(KDC* dc);

    // The cached picture and the current tool's drawing, shown at once.
    void EraseBkgndOT();
    // Fits the selected bed into the window: by the fabric width into the
    // height when the bed is longer than wide, else by its length into the
    // width.
    void InitBedPosition();
    // A key-down straight to the current tool.
    void AKeyDown(unsigned key, unsigned repeat, unsigned flags);

    // The tools' cursor: the picture of the id through the controller's
    // dialogs; the same id again while the cursor is still the one set does
    // nothing. Answers the previous id. ForgetCursor: something else set the
    // cursor since.
    unsigned SetIconCursor(unsigned id);
    void ForgetCursor() { m_cursorSet = false; }

    // What the program's document does when a tool changed the marker.
    void SetModifiedHandler(std::function<void()> handler) { m_onModified = std::move(handler); }
    void SetModified();

    // One placement of an automatic run, on the user-interface thread: the
    // group laid on the bed, the statistics refreshed, the marker's end
    // scrolled into sight, everything redrawn. The end record sends command
    // 23 and redraws.
    void OnAutoMarkUpdate(const KMAutoMarkInfo& info);

    // Scroll total 27851 by 10922, scrolled to the start, the bed fitted,
    // the current tool's Exit.
    void OnInitialUpdate() override;
    // Turned toward the user (negative) one line right, else one line left.
    // Answers 0.
    int OnMouseWheel(unsigned flags, int delta, KDevicePoint point) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
    void OnDraw(KSurface* dc) override;
    // Nothing when printing.
    void OnDraw(KSurface* dc, bool printing);

protected:
    // Without a window an erase draws nothing and keeps the cached picture.
    bool PaintsWithoutWindow() const override { return false; }
    KColorRef Background() const override { return kColorWhite; }
    void PrepareKDC(KDC& dc) override;
    // The rulers first (their tool only), then the current tool; the world
    // point without the fabric shrinkage. A right double click goes to the
    // current tool alone.
    void RouteMouse(MouseHandler handler, unsigned flags, KDevicePoint device,
                    KPoint world) override;

private:
    // Tools may hold pointers into the layer and bed last shown: when undo,
    // open or a bed change replaced either, the current tool lets go first.
    void CheckTargets();
    KDeviceRect RulerRect(bool xRuler) const;
    // The ruler's corners in world mm through the given context (the one
    // being drawn on, or the view's own).
    void RulerEdges(const KDC& dc, bool xRuler, double& l, double& t, double& r, double& b) const;
    KDeviceRect SplitViewRect(bool xRuler, double* left, double* top, double* right,
                              double* bottom);
    void DrawRuler(KDC* dc, bool xRuler);

    KMaker& m_maker;
    std::unique_ptr<KTool> m_xRuler;
    std::unique_ptr<KTool> m_yRuler;
    int m_showPages = 0;
    std::function<void()> m_onModified;
    const KMLayer* m_shownLayer = nullptr;
    const KMBed* m_shownBed = nullptr;
    unsigned m_cursorId = 0;
    bool m_cursorSet = false;
};
