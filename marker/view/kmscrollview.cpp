/*
 * Shows the selected bed of the marker's current layer in a scrolling view and draws it with its
 * split rulers and, when enabled, the print page boundaries. It passes keys and mouse events on to
 * tools. The view registers itself as the current view on construction, and the static
 * tool-navigation calls act on whichever view holds that place. Before input and drawing it runs
 * CheckTargets, which exits the current tool whenever the layer or the selected bed has changed
 * since it last looked. Mouse events inside the two ruler strips go to the ruler tools instead of
 * the current tool.
 */
#include "marker/view/kmscrollview.h"

#include <cmath>
#include <string>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/plot/kprinting.h"
#include "core/model/tools/ktool.h"
#include "marker/engines/kmautomarkinfo.h"
#include "marker/engines/kmbedplacementsink.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/maker/kmakerui.h"
#include "marker/output/kbedprintfile.h"
#include "platform/surface/ksurface.h"
#include "marker/tools/ktoolmsplitx.h"
#include "marker/tools/ktoolmsplity.h"

namespace {

// The view the marker tools draw, redraw and ask questions through.
KMScrollView* g_currentView = nullptr;

// Right and bottom edges are excluded, so a point on a strip's far edge is outside it.
bool Contains(const KDeviceRect& rect, KDevicePoint point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

}  // namespace

KMScrollView::KMScrollView(KMaker& maker)
    : m_maker(maker),
      m_xRuler(std::make_unique<KToolMSplitX>(*this)),
      m_yRuler(std::make_unique<KToolMSplitY>(*this)) {
    // The latest view constructed replaces any earlier one as the current view.
    g_currentView = this;
    // Recording what is shown now keeps the first CheckTargets from exiting a tool when nothing
    // has changed.
    m_shownLayer = m_maker.GetLayer();
    m_shownBed = GetSelBed();
}

KMScrollView::~KMScrollView() {
    // The tools reach the marker through this view: they let go while it is
    // still whole.
    ExitCurrentTool();
    // Only the view that still holds the global place clears it, so destroying an older view
    // leaves a newer one current.
    if (g_currentView == this) g_currentView = nullptr;
}

KMBed* KMScrollView::GetSelBed() const {
    KMLayer* layer = m_maker.GetLayer();
    return layer ? layer->GetSelBed() : nullptr;
}

KMScrollView* KMScrollView::GetCurrentView() { return g_currentView; }

void KMScrollView::GoForwardTool() {
    if (g_currentView) g_currentView->GetToolCommands().GoFoward();
}

void KMScrollView::GoBackTool() {
    if (g_currentView) g_currentView->GetToolCommands().GoBack();
}

void KMScrollView::SetRulerTools(std::unique_ptr<KTool> xRuler, std::unique_ptr<KTool> yRuler) {
    m_xRuler = std::move(xRuler);
    m_yRuler = std::move(yRuler);
}

unsigned KMScrollView::SetIconCursor(unsigned id) {
    // Repeats are skipped only after a first set, so the first call always reaches the UI, even
    // for the id already stored.
    if (id == m_cursorId && m_cursorSet) return m_cursorId;
    // The id in effect before the call is returned, so a caller can put it back.
    const unsigned previous = m_cursorId;
    if (KMakerUi* ui = m_maker.GetMakerUi()) ui->SetCursorId(id);
    m_cursorId = id;
    m_cursorSet = true;
    return previous;
}

void KMScrollView::SetModified() {
    if (m_onModified) m_onModified();
}

void KMScrollView::PrepareKDC(KDC& dc) {
    dc.Attach(KCoordinate(kOriginOffset, kOriginOffset, 0.0, 0.0));
    dc.SetDrawMode(0);
}

KDeviceRect KMScrollView::RulerRect(bool xRuler) const {
    const KDeviceRect client = GetClientRect();
    // The x strip runs along the client's top and the y strip down its left; both cover the
    // top-left square, and RouteMouse tests the x strip first, so that corner belongs to the x
    // ruler.
    if (xRuler) return {client.left, client.top, client.right, client.top + kRulerThickness};
    return {client.left, client.top, client.left + kRulerThickness, client.bottom};
}

void KMScrollView::RulerEdges(const KDC& dc, bool xRuler, double& l, double& t, double& r,
                              double& b) const {
    const KDeviceRect rect = RulerRect(xRuler);
    const KDevicePoint corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    KPoint world[2];
    // The strip's device corners become world coordinates, so the ruler fill and the split marks
    // share the bed's units.
    dc.DPtoLP(corners, world, 2);
    l = world[0].x;
    t = world[0].y;
    r = world[1].x;
    b = world[1].y;
}

KDeviceRect KMScrollView::SplitViewRect(bool xRuler, double* left, double* top, double* right,
                                        double* bottom) {
    double l = 0, t = 0, r = 0, b = 0;
    RulerEdges(*GetKDC(), xRuler, l, t, r, b);
    // Each output pointer is optional; a null one is not written.
    if (left) *left = l;
    if (top) *top = t;
    if (right) *right = r;
    if (bottom) *bottom = b;
    return RulerRect(xRuler);
}

KDeviceRect KMScrollView::GetXSplitViewRect(double* left, double* top, double* right,
                                            double* bottom) {
    return SplitViewRect(true, left, top, right, bottom);
}

KDeviceRect KMScrollView::GetYSplitViewRect(double* left, double* top, double* right,
                                            double* bottom) {
    return SplitViewRect(false, left, top, right, bottom);
}

void KMScrollView::DrawXSplitView(KDC* dc) { DrawRuler(dc, true); }

void KMScrollView::DrawYSplitView(KDC* dc) { DrawRuler(dc, false); }

void KMScrollView::DrawRuler(KDC* dc, bool xRuler) {
    double l = 0, t = 0, r = 0, b = 0;
    RulerEdges(*dc, xRuler, l, t, r, b);
    const KBrush ruler{KBrush::kSolid, kRulerColor};
    dc->FillRect(l, t, r, b, &ruler);
    const KMBed* bed = GetSelBed();
    if (!bed) return;
    const KSplitGrid& grid = bed->GetSplitGrid();
    // The split marks keep a fixed width on screen: the half width in pixels is turned into a
    // world length at the current scale.
    const double h = dc->DToLLen(kSplitHalfWidth);
    // Only the brush is changed and put back; the outline pen is whatever the context already had.
    const KBrush previous = dc->SelectObject(KBrush{KBrush::kSolid, kSplitColor});
    const int count = xRuler ? grid.GetXSplitCount() : grid.GetYSplitCount();
    for (int i = 0; i < count; ++i) {
        if (xRuler) {
            const double x = grid.GetAtXSplit(i);
            // Each split is a narrow rectangle across the whole strip, centred on the split's
            // world position.
            dc->Rectangle(x - h, t, x + h, b);
        } else {
            const double y = grid.GetAtYSplit(i);
            dc->Rectangle(l, y - h, r, y + h);
        }
    }
    dc->SelectObject(previous);
}

void KMScrollView::DrawPrintPages(KDC* dc) {
    KPrinting& printing = m_maker.GetPrinting();
    const KMBed* bed = GetSelBed();
    if (!bed || !printing.IsUsable()) return;
    // The queue counts the pages of the bed's frame as it would plot it.
    std::unique_ptr<IIPrintFile, void (*)(IIPrintFile*)> frame(CreateBedOutlineFile(*bed),
                                                               &ReleasePrintFile);
    // The deleter hands the frame back through ReleasePrintFile on every return below; without a
    // frame no page marks are drawn.
    if (!frame) return;
    double L = 0, W = 0;
    bed->GetRange(L, W);
    const double s = printing.GetScale();
    long ox = 0, oy = 0, pl = 0, pw = 0;
    printing.GetOffset(ox, oy);
    printing.GetPage(pl, pw);
    const long nx = printing.GetPageNumX(frame.get());
    const long ny = printing.GetPageNumY(frame.get());
    const double x0 = static_cast<double>(ox), y0 = static_cast<double>(oy);
    // Page ends along x are divided by the print scale: offset 10, page length 1000 and scale 2
    // put the end of page 1 at 510.
    const auto pageEnd = [&](long i) { return static_cast<double>(i * pl) / s + x0; };
    {
        KPenScope pen(dc, kPageColor, KPen::kDashDot);
        // One dash-dot mark per page end, from the first to the last, each spanning the bed's
        // width W.
        for (long i = 1; i <= nx; ++i) dc->DrawLine(pageEnd(i), y0, pageEnd(i), y0 + W, 0, 0);
    }
    {
        KPenScope pen(dc, kPageColor, KPen::kDot);
        // Rows run from 1 to ny minus 1, so only the boundaries between rows are marked.
        for (long i = 1; i < ny; ++i) {
            const double y = y0 + static_cast<double>(i * pw);
            dc->DrawLine(x0, y, x0 + L / s, y, 0, 0);
        }
    }
    // The black pen outlines the number circles and stays selected until this function returns,
    // after the brush and mode are restored.
    KPenScope pen(dc, kColorBlack);
    const KBrush previousBrush = dc->SelectObject(KBrush{KBrush::kSolid, kPageNumberColor});
    const int previousMode = dc->SetBkMode(KSurface::kTransparent);
    for (long i = 1; i <= nx; ++i) {
        const std::string number = std::to_string(i);
        // The extent is a world length already.
        const KDeviceSize extent = dc->GetTextExtent(number);
        const double cx = extent.cx, cy = extent.cy;
        const double xm = pageEnd(i), ym = y0 + W / 2;
        // Each number sits in an ellipse two text widths wide that ends one width before the page
        // boundary; halving the extent in integers centres the text in it.
        dc->Ellipse(xm - 3 * cx, ym - cy, xm - cx, ym + cy);
        dc->TextOut(xm - 2 * cx - static_cast<double>(extent.cx / 2),
                    ym - static_cast<double>(extent.cy / 2), number);
    }
    dc->SetBkMode(previousMode);
    dc->SelectObject(previousBrush);
}

void KMScrollView::EraseBkgndOT() {
    EraseBkgndPart();
    ShowNow();
}

void KMScrollView::InitBedPosition() {
    const KMBed* bed = GetSelBed();
    if (!bed) return;
    const KDeviceRect client = GetClientRect();
    // A 20-pixel margin on the left and top; the bottom is taken 10 pixels past the client edge.
    const int left = client.left + 20;
    const int top = client.top + 20;
    const int right = client.right;
    const int bottom = client.bottom + 10;
    double length = 0, width = 0;
    bed->GetRange(length, width);
    const KDevicePoint corner{left, top};
    KPoint p;
    ViewDPtoLP(&corner, &p, 1);
    KDC* dc = GetKDC();
    double scale = 0, ox = 0, oy = 0;
    // The shorter range decides: a bed longer than wide fits a width-sized square into the client
    // height, otherwise a length-sized square into the client width; a 3000 by 1600 bed fits a
    // 1600 square into bottom minus top pixels.
    if (length > width) {
        const int side = bottom - top;
        dc->ZoomRect(scale, ox, oy, p.x, p.y, p.x + width, p.y + width, left, top, left + side,
                     top + side);
    } else {
        const int side = right - left;
        dc->ZoomRect(scale, ox, oy, p.x, p.y, p.x + length, p.y + length, left, top,
                     left + side, top + side);
    }
    dc->SetScale(scale);
    // ZoomRect reports the origin as offsets; the scroll position is their negation, truncated to
    // int.
    SetScrollPosition(static_cast<int>(-ox), static_cast<int>(-oy));
    GetKDC();
    InvalidateAll();
}

void KMScrollView::AKeyDown(unsigned key, unsigned repeat, unsigned flags) {
    CheckTargets();
    // Unlike OnKeyDown, this bypasses KViewCore and goes to the current tool alone.
    if (KTool* tool = GetToolCommands().GetCurrTool()) tool->OnKeyDown(key, repeat, flags);
}

void KMScrollView::OnKeyDown(unsigned key, unsigned repeat, unsigned flags) {
    CheckTargets();
    KViewCore::OnKeyDown(key, repeat, flags);
}

void KMScrollView::OnKeyUp(unsigned key, unsigned repeat, unsigned flags) {
    CheckTargets();
    KViewCore::OnKeyUp(key, repeat, flags);
}

void KMScrollView::OnInitialUpdate() {
    // Scroll extent and position are set before the bed is fitted, and the fit then scrolls again.
    SetScrollSizes(kScrollTotal);
    ScrollToPosition({0, 0});
    InitBedPosition();
    if (KTool* tool = GetToolCommands().GetCurrTool()) tool->Exit();
}

int KMScrollView::OnMouseWheel(unsigned, int delta, KDevicePoint) {
    const int line = GetLineSize().cx;
    // The wheel scrolls sideways by one line whatever the size of delta: negative moves right,
    // anything else moves left.
    OnHScroll(GetScrollPosition().x + (delta < 0 ? line : -line));
    return 0;
}

void KMScrollView::CheckTargets() {
    const KMLayer* layer = m_maker.GetLayer();
    const KMBed* bed = GetSelBed();
    // Nothing happens while both are unchanged; any change, including to none, exits the current
    // tool once.
    if (layer == m_shownLayer && bed == m_shownBed) return;
    m_shownLayer = layer;
    m_shownBed = bed;
    if (KTool* tool = GetToolCommands().GetCurrTool()) tool->Exit();
}

void KMScrollView::RouteMouse(MouseHandler handler, unsigned flags, KDevicePoint device,
                              KPoint world) {
    CheckTargets();
    // World points are taken back out of the fabric shrink, about the origin, before any tool sees
    // them.
    KMaker::ReverseShrinkPoint(world.x, world.y, 0, 0);
    // Right double clicks never go to the rulers and always reach the current tool.
    if (handler != &KTool::OnRButtonDblClk) {
        if (Contains(RulerRect(true), device)) {
            // A click inside a strip stops there even when no ruler tool is set.
            if (m_xRuler) (m_xRuler.get()->*handler)(flags, device, world);
            return;
        }
        if (Contains(RulerRect(false), device)) {
            if (m_yRuler) (m_yRuler.get()->*handler)(flags, device, world);
            return;
        }
    }
    if (KTool* tool = GetToolCommands().GetCurrTool()) (tool->*handler)(flags, device, world);
}

void KMScrollView::OnDraw(KSurface* dc) { OnDraw(dc, false); }

void KMScrollView::OnDraw(KSurface* surface, bool printing) {
    // A printing pass draws nothing here.
    if (printing) return;
    KDC* dc = GetKDC(surface);
    CheckTargets();
    const KMBed* bed = GetSelBed();
    if (!bed) return;
    // Drawing order: the bed first, then both rulers over it, then the page marks on top.
    bed->Draw(dc, m_maker.GetFillPATColor(), m_maker.GetFillPATRevColor(), bed->GetPutOutControl());
    DrawXSplitView(dc);
    DrawYSplitView(dc);
    if (m_showPages) DrawPrintPages(dc);
}

void KMScrollView::OnAutoMarkUpdate(const KMAutoMarkInfo& info) {
    KMBedPlacementSink bedSink(m_maker);
    // An ending update is passed to the sink and redrawn even when no bed is selected.
    if (info.IsEnd()) {
        bedSink.OnAutoMarkUpdate(info);
        EraseBkgnd();
        ShowNow();
        return;
    }
    KMBed* bed = GetSelBed();
    if (!bed) return;
    bedSink.OnAutoMarkUpdate(info);
    // Without a piece the sink lays nothing; the statistics are refreshed
    // all the same.
    if (!info.piece) bed->FillArrangeInfo();
    // The client width is turned into a world length and truncated to int.
    const int w = static_cast<int>(GetKDC()->DToLLen(GetClientSize().cx));
    const int l = static_cast<int>(bed->GetArrangeInfo().GetLenA());
    // When the used length passes the view width, scrolling puts that length mid-view: w = 2000
    // and length 5000 scroll to 4000; otherwise the view goes back to 0.
    SetScrollPosition(l > w ? l - w / 2 : 0, 0);
    EraseBkgnd();
    ShowNow();
}
