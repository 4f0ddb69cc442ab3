#include "frame/view/kscrollview.h"

#include <algorithm>
#include <cmath>

#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "frame/document/kdocument.h"
#include "frame/view/kviewhost.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/surface/ksurface.h"

namespace {

KScrollView* g_currentView = nullptr;

// Scroll sizes of a fresh view, device units.
constexpr int kInitialTotal = 100;

constexpr char kBackgroundPicture[] = "SysData/DraftorPATBk.bmp";

// A default page is a tenth of the total, a default line a tenth of the page.
int OrDefault(int size, int whole) {
    return size > 0 ? size : std::max(1, whole / 10);
}

// Minus a world origin as a scroll position: truncated toward zero.
int ScrollOf(double origin) {
    return static_cast<int>(-origin);
}

}  // namespace

KViewHost::~KViewHost() = default;

KScrollView::KScrollView() : m_shown(std::make_unique<KSurface>(1, 1)) {
    g_currentView = this;
    KFrame::SetViewState(kViewDesign);
    m_bkBitmap.LoadFromFile((KGlobalData::GetSysExePath() / kBackgroundPicture).string());
    SetScrollSizes({kInitialTotal, kInitialTotal});
}

KScrollView::~KScrollView() {
    m_cache.reset();
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        tool->Exit();
    }
    m_KDC.Detach();
    if (g_currentView == this) {
        g_currentView = nullptr;
    }
}

bool KScrollView::HasWindow() const {
    return m_host && m_host->HasWindow();
}

void KScrollView::OnInitialUpdate() {
    SetScrollSizes({kInitialTotal, kInitialTotal});
}

void KScrollView::SetClientSize(int cx, int cy) {
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    if (m_clientSize == KDeviceSize{cx, cy}) {
        return;
    }
    m_clientSize = {cx, cy};
    m_KDC.Detach();
    // A surface is never empty: a hidden window keeps one pixel.
    m_shown = std::make_unique<KSurface>(std::max(cx, 1), std::max(cy, 1));
    m_cache.reset();
    SetScrollPosition(m_scrollPosition.x, m_scrollPosition.y);
}

void KScrollView::SetScrollSizes(KDeviceSize total, KDeviceSize page, KDeviceSize line) {
    m_totalSize = {std::max(total.cx, 0), std::max(total.cy, 0)};
    m_pageSize = {OrDefault(page.cx, m_totalSize.cx), OrDefault(page.cy, m_totalSize.cy)};
    m_lineSize = {OrDefault(line.cx, m_pageSize.cx), OrDefault(line.cy, m_pageSize.cy)};
    SetScrollPosition(m_scrollPosition.x, m_scrollPosition.y);
}

void KScrollView::SetScrollPosition(int x, int y) {
    const int maxX = std::max(0, m_totalSize.cx - m_clientSize.cx);
    const int maxY = std::max(0, m_totalSize.cy - m_clientSize.cy);
    m_scrollPosition = {std::clamp(x, 0, maxX), std::clamp(y, 0, maxY)};
    if (m_host) {
        m_host->ScrollChanged();
    }
}

void KScrollView::ScrollToPosition(KDevicePoint position) {
    SetScrollPosition(position.x, position.y);
}

void KScrollView::OnHScroll(int position) {
    InvalidateAll();
    SetScrollPosition(position, m_scrollPosition.y);
}

void KScrollView::OnVScroll(int position) {
    InvalidateAll();
    SetScrollPosition(m_scrollPosition.x, position);
}

void KScrollView::InvalidateAll() {
    if (m_host) {
        m_host->InvalidateAll();
    }
}

KDC* KScrollView::GetKDC(KSurface* dc) {
    KSurface* surface = dc ? dc : m_shown.get();
    m_KDC.Attach(KCoordinate());
    m_KDC.SetViewRect(GetClientRect());
    OnPrepareDC(surface);
    m_KDC.SetHitTest(1);
    m_KDC.Attach(surface);
    return &m_KDC;
}

void KScrollView::OnPrepareDC(KSurface* dc) {
    if (!dc) {
        return;
    }
    dc->SetMapMode(KSurface::kMapText);
    dc->SetViewportOrg(-m_scrollPosition.x, -m_scrollPosition.y);
}

void KScrollView::ViewDPtoLP(const KDevicePoint* in, KPoint* out, int n) {
    GetKDC()->DPtoLP(in, out, n);
}

void KScrollView::ViewLPtoDP(KDevicePoint* out, const KPoint* in, int n) {
    GetKDC()->LPtoDP(out, in, n);
}

void KScrollView::ForwardMouse(MouseHandler handler, unsigned flags, KDevicePoint point) {
    KPoint world;
    ViewDPtoLP(&point, &world, 1);
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        (tool->*handler)(flags, point, world);
    }
}

void KScrollView::OnLButtonDown(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnLButtonDown, flags, point);
}

void KScrollView::OnLButtonUp(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnLButtonUp, flags, point);
}

void KScrollView::OnLButtonDblClk(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnLButtonDblClk, flags, point);
}

void KScrollView::OnMouseMove(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnMouseMove, flags, point);
}

void KScrollView::OnRButtonDown(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnRButtonDown, flags, point);
}

void KScrollView::OnRButtonUp(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnRButtonUp, flags, point);
}

void KScrollView::OnRButtonDblClk(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnRButtonDblClk, flags, point);
}

void KScrollView::OnMButtonDown(unsigned, KDevicePoint) {}

void KScrollView::OnKeyDown(unsigned key, unsigned repeat, unsigned flags) {
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        tool->OnKeyDown(key, repeat, flags);
    }
}

void KScrollView::OnKeyUp(unsigned key, unsigned repeat, unsigned flags) {
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        tool->OnKeyUp(key, repeat, flags);
    }
}

void KScrollView::OnChar(unsigned key, unsigned repeat, unsigned flags) {
    const KViewStateEnum state = KFrame::GetViewState();
    if (key == kSpaceKey && (state == kViewAllPieces || state == kViewOnePiece)) {
        const KViewStateEnum next =
            KFrame::GetViewPState() == kViewAllPieces ? kViewOnePiece : kViewAllPieces;
        KFrame::SetViewPState(next);
        KFrame::SetViewState(next);
        EraseBkgnd(nullptr);
        return;
    }
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        tool->OnChar(key, repeat, flags);
    }
}

int KScrollView::OnSetCursor() {
    return m_toolCommands.GetCurrTool() ? 1 : 0;
}

int KScrollView::OnMouseWheel(unsigned, int delta, KDevicePoint point) {
    if (!m_document || m_document->IsEmptyDocument()) {
        return 0;
    }
    KPoint world;
    ViewDPtoLP(&point, &world, 1);
    KDC* dc = GetKDC();
    double scale = 0, ox = 0, oy = 0;
    dc->ZoomPoint(scale, ox, oy, world.x, world.y, point.x, point.y, delta > 0 ? 1 : 0,
                  kWheelFactor);
    dc->SetScale(scale);
    SetScrollPosition(ScrollOf(ox), ScrollOf(oy));
    // The tool's feedback belongs to the old scale: repaint without it, then
    // let the next erase lay it over the new picture.
    KTool* tool = m_toolCommands.SwapCurrTool(nullptr);
    EraseBkgnd(nullptr);
    m_toolCommands.SwapCurrTool(tool);
    DelayEraseBkgnd(0);
    return 0;
}

void KScrollView::DelayEraseBkgnd(int bAll) {
    m_bEraseAll = bAll;
    InvalidateAll();
}

std::unique_ptr<KSurface> KScrollView::MakeSurface() const {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    return std::make_unique<KSurface>(m_shown->GetWidth(), m_shown->GetHeight(),
                                      setting ? setting->BkColor : kColorWhite);
}

void KScrollView::EraseBkgnd(KSurface* target) {
    KSurface* window = target ? target : m_shown.get();
    m_cache.reset();
    std::unique_ptr<KSurface> drawn = MakeSurface();
    OnPrepareDC(drawn.get());
    OnDraw(drawn.get());
    // Two copies of the one drawing: the window never shows it half drawn.
    window->SelectBitmap(drawn->GetImage());
    m_cache = MakeSurface();
    m_cache->SelectBitmap(drawn->GetImage());
    // The context must not keep the temporary surface.
    GetKDC();
    m_bEraseAll = 1;
}

void KScrollView::EraseBkgndPart(KSurface* target) {
    if (!m_cache) {
        EraseBkgnd(target);
        return;
    }
    KSurface* window = target ? target : m_shown.get();
    std::unique_ptr<KSurface> drawn = MakeSurface();
    drawn->SelectBitmap(m_cache->GetImage());
    OnPrepareDC(drawn.get());
    KDC* dc = GetKDC(drawn.get());
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        tool->OnDraw(dc);
    }
    window->SelectBitmap(drawn->GetImage());
    GetKDC();
}

int KScrollView::OnEraseBkgnd(KSurface* target) {
    if (m_cache && m_bEraseAll != 1) {
        EraseBkgndPart(target);
    } else {
        EraseBkgnd(target);
    }
    m_bEraseAll = 1;
    return 1;
}

KScrollView* KScrollView::GetCurrentView() {
    return g_currentView;
}

void KScrollView::GoForwardTool() {
    if (g_currentView) {
        g_currentView->m_toolCommands.GoFoward();
    }
}

void KScrollView::GoBackTool() {
    if (g_currentView) {
        g_currentView->m_toolCommands.GoBack();
    }
}

void KScrollView::ZoomFull() {
    KScrollView* view = g_currentView;
    if (!view || !view->HasWindow()) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    if (!frame) {
        return;
    }
    double l = kNoExtent, t = kNoExtent, r = -kNoExtent, b = -kNoExtent;
    // Merges a frame's box shifted by its origin; a frame whose box stays
    // unset adds nothing.
    auto merge = [&](const KFrame* part) {
        double pl = kNoExtent, pt = kNoExtent, pr = -kNoExtent, pb = -kNoExtent;
        part->Rect(pl, pt, pr, pb);
        if (pl == kNoExtent || pt == kNoExtent || pr == -kNoExtent || pb == -kNoExtent) {
            return;
        }
        const KCoordinate origin = part->GetCoordinate();
        l = std::min(l, pl + origin.offsetX);
        t = std::min(t, pt + origin.offsetY);
        r = std::max(r, pr + origin.offsetX);
        b = std::max(b, pb + origin.offsetY);
    };
    switch (KFrame::GetViewState()) {
    case kViewDesign:
        if (!frame->IsEmpty()) {
            frame->Rect(l, t, r, b);
        }
        break;
    case kViewOnePiece: {
        if (frame->GetFrameID() == 0) {
            return;
        }
        auto* piece = static_cast<KPattern*>(frame);
        if (!piece->IsEmpty()) {
            piece->Rect(l, t, r, b);
        }
        for (int i = 0; i < piece->GetIllusionCount(); ++i) {
            const KFrame* ghost = piece->GetIllusionAction(i) ? piece->GetIllusionFrame(i) : nullptr;
            if (ghost && ghost->GetVisible() && !ghost->IsEmpty()) {
                merge(ghost);
            }
        }
        break;
    }
    case kViewAllPieces:
        if (KLayer* layer = KDocument::GetTopLayer()) {
            for (int i = 0; i < layer->GetPatternCount(); ++i) {
                const KPattern* piece = layer->GetAtPattern(i);
                if (piece && piece->GetVisible() && !piece->IsEmpty()) {
                    merge(piece);
                }
            }
        }
        break;
    default:
        break;
    }
    if (l == kNoExtent || t == kNoExtent || r == -kNoExtent || b == -kNoExtent || t == b ||
        l == r) {
        return;
    }
    view->FitBox(l, t, r, b);
}

void KScrollView::FitBox(double l, double t, double r, double b) {
    // The target: the client area less a tenth on the left and top and a
    // fifth of what is left on the right and bottom, in whole pixels.
    int left = 0, top = 0, right = m_clientSize.cx, bottom = m_clientSize.cy;
    left += (right - left) / 10;
    right -= (right - left) / 5;
    top += (bottom - top) / 10;
    bottom -= (bottom - top) / 5;
    // A window without a client area has nothing to fit into.
    if (right <= left || bottom <= top) {
        return;
    }
    const double width = right - left;
    const double height = bottom - top;
    const double fx = (r - l) / width;
    const double fy = (b - t) / height;
    if (fx > fy) {
        const double centre = (t + b) / 2;
        t = centre - fx * height / 2;
        b = centre + fx * height / 2;
    } else {
        const double centre = (l + r) / 2;
        l = centre - fy * width / 2;
        r = centre + fy * width / 2;
    }
    KDC* dc = GetKDC();
    double scale = 0, ox = 0, oy = 0;
    dc->ZoomRect(scale, ox, oy, l, t, r, b, left, top, right, bottom);
    if (ox > 0 || oy > 0) {
        return;
    }
    dc->SetScale(scale);
    SetScrollPosition(ScrollOf(ox), ScrollOf(oy));
    GetKDC();
    InvalidateAll();
}
