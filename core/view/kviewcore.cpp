/*
 * Implements the view core: scroll bookkeeping in device pixels, a drawing context prepared afresh
 * by each GetKDC, input forwarded to the current tool, and a repaint through two images.
 * EraseBkgnd draws the whole picture into a fresh surface kept as the cache, then a copy of the
 * cache with the tool's feedback goes to the target or the shown image; EraseBkgndPart only
 * repeats the copy. OnEraseBkgnd chooses between them by m_bEraseAll and m_fullPending, and
 * m_shownIsCurrent lets one paint skip a picture already drawn outside it. Without a host, calls
 * meant for the window do nothing or answer false or the default DPI.
 */
#include "core/view/kviewcore.h"

#include <algorithm>
#include <utility>

#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/tools/ktool.h"
#include "core/view/kviewhost.h"
#include "platform/surface/ksurface.h"
#include "platform/system/kclock.h"

namespace {

// A default page is a tenth of the total, a default line a tenth of the page.
int OrDefault(int size, int whole) {
    return size > 0 ? size : std::max(1, whole / 10);
}

// Minus a world origin as a scroll position: truncated toward zero.
int ScrollOf(double origin) {
    // Origin -12.7 gives 12; a positive origin such as 3.2 gives -3, which SetScrollPosition
    // clamps to 0.
    return static_cast<int>(-origin);
}

}  // namespace

KViewHost::~KViewHost() = default;

void KViewHost::Wait(std::chrono::milliseconds duration) {
    KClock::System().Sleep(duration);
}

KViewCore::KViewCore() {
    SetScrollSizes({kInitialTotal, kInitialTotal});
}

KViewCore::~KViewCore() {
    // The cache goes first, the tool's Exit runs while the context still holds its surface, and
    // the context lets go last.
    m_cache.reset();
    ExitCurrentTool();
    m_KDC.Detach();
}

void KViewCore::ExitCurrentTool() {
    // After the swap the registry has no current tool, so a second call finds none and Exit runs
    // once.
    if (KTool* tool = m_toolCommands.SwapCurrTool(nullptr)) {
        tool->Exit();
    }
}

bool KViewCore::HasWindow() const {
    return m_host && m_host->HasWindow();
}

void KViewCore::OnInitialUpdate() {
    SetScrollSizes({kInitialTotal, kInitialTotal});
}

void KViewCore::SetClientSize(int cx, int cy) {
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    // An unchanged size keeps the shown image, the cache and the context.
    if (m_clientSize == KDeviceSize{cx, cy}) {
        return;
    }
    m_clientSize = {cx, cy};
    m_KDC.Detach();
    // Made again at first use: a window being laid out is resized several
    // times before it shows, and its first paint replaces the picture.
    m_shown.reset();
    m_cache.reset();
    m_shownIsCurrent = false;
    // Counts the dropped shown image as a replacement.
    ++m_shownVersion;
    // Clamps the position again for the new client: total 100 and client 60 allow at most 40, so
    // 50 becomes 40.
    SetScrollPosition(m_scrollPosition.x, m_scrollPosition.y);
}

void KViewCore::SetScrollSizes(KDeviceSize total, KDeviceSize page, KDeviceSize line) {
    m_totalSize = {std::max(total.cx, 0), std::max(total.cy, 0)};
    m_pageSize = {OrDefault(page.cx, m_totalSize.cx), OrDefault(page.cy, m_totalSize.cy)};
    m_lineSize = {OrDefault(line.cx, m_pageSize.cx), OrDefault(line.cy, m_pageSize.cy)};
    SetScrollPosition(m_scrollPosition.x, m_scrollPosition.y);
}

void KViewCore::SetScrollPosition(int x, int y) {
    // When the client is at least the total, the limit is 0 and the position stays at 0.
    const int maxX = std::max(0, m_totalSize.cx - m_clientSize.cx);
    const int maxY = std::max(0, m_totalSize.cy - m_clientSize.cy);
    const KDevicePoint position{std::clamp(x, 0, maxX), std::clamp(y, 0, maxY)};
    // Only a real move outdates the cache; the host hears of every call, moved or not.
    if (position != m_scrollPosition) {
        m_shownIsCurrent = false;
        CacheOutdated();
    }
    m_scrollPosition = position;
    if (m_host) {
        m_host->ScrollChanged();
    }
}

void KViewCore::ScrollToPosition(KDevicePoint position) {
    SetScrollPosition(position.x, position.y);
}

void KViewCore::OnHScroll(int position) {
    InvalidateAll();
    SetScrollPosition(position, m_scrollPosition.y);
}

void KViewCore::OnVScroll(int position) {
    InvalidateAll();
    SetScrollPosition(m_scrollPosition.x, position);
}

void KViewCore::ShowNow() {
    // What was drawn straight onto the shown image is no full repaint.
    m_shownIsCurrent = false;
    if (m_host) {
        m_host->ShowNow();
    }
}

void KViewCore::Wait(std::chrono::milliseconds duration) {
    if (m_host) {
        m_host->Wait(duration);
    }
}

void KViewCore::SetFocus() {
    if (m_host) {
        m_host->SetFocus();
    }
}

bool KViewCore::SetCapture() {
    return m_host && m_host->SetCapture();
}

void KViewCore::ReleaseCapture() {
    if (m_host) {
        m_host->ReleaseCapture();
    }
}

void KViewCore::OnCaptureLost() {
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        tool->OnCaptureLost();
    }
}

KDeviceSize KViewCore::GetLogicalDpi() const {
    if (!m_host) {
        return {KViewHost::kDefaultDpi, KViewHost::kDefaultDpi};
    }
    return {m_host->LogicalDpiX(), m_host->LogicalDpiY()};
}

void KViewCore::InvalidateAll() {
    m_shownIsCurrent = false;
    if (m_host) {
        m_host->InvalidateAll();
    }
}

KDC* KViewCore::GetKDC(KSurface* dc) {
    KSurface* surface = dc ? dc : &GetShownImage();
    // The order matters: a fresh coordinate block and the client rectangle, the view's hook, then
    // the surface's viewport origin from OnPrepareDC, all before the surface is attached, so the
    // context reads the current scroll position.
    m_KDC.Attach(KCoordinate());
    m_KDC.SetViewRect(GetClientRect());
    PrepareKDC(m_KDC);
    OnPrepareDC(surface);
    m_KDC.SetHitTest(1);
    m_KDC.Attach(surface);
    return &m_KDC;
}

void KViewCore::PrepareKDC(KDC&) {}

void KViewCore::OnPrepareDC(KSurface* dc) {
    if (!dc) {
        return;
    }
    // Set on every call, so any surface handed in gets the same mapping.
    dc->SetMapMode(KSurface::kMapText);
    dc->SetViewportOrg(-m_scrollPosition.x, -m_scrollPosition.y);
}

void KViewCore::ViewDPtoLP(const KDevicePoint* in, KPoint* out, int n) {
    // Each conversion prepares the context on the shown image again, with the current scale and
    // scroll position, making the shown image first if there is none yet.
    GetKDC()->DPtoLP(in, out, n);
}

void KViewCore::ViewLPtoDP(KDevicePoint* out, const KPoint* in, int n) {
    GetKDC()->LPtoDP(out, in, n);
}

void KViewCore::ForwardMouse(MouseHandler handler, unsigned flags, KDevicePoint point) {
    KPoint world;
    // Converted once; RouteMouse gets both the client point and the world point.
    ViewDPtoLP(&point, &world, 1);
    RouteMouse(handler, flags, point, world);
}

void KViewCore::RouteMouse(MouseHandler handler, unsigned flags, KDevicePoint device,
                           KPoint world) {
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        (tool->*handler)(flags, device, world);
    }
}

void KViewCore::OnLButtonDown(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnLButtonDown, flags, point);
}

void KViewCore::OnLButtonUp(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnLButtonUp, flags, point);
}

void KViewCore::OnLButtonDblClk(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnLButtonDblClk, flags, point);
}

void KViewCore::OnMouseMove(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnMouseMove, flags, point);
}

void KViewCore::OnRButtonDown(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnRButtonDown, flags, point);
}

void KViewCore::OnRButtonUp(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnRButtonUp, flags, point);
}

void KViewCore::OnRButtonDblClk(unsigned flags, KDevicePoint point) {
    ForwardMouse(&KTool::OnRButtonDblClk, flags, point);
}

void KViewCore::DrawToolFeedback(KDC* dc) {
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        tool->OnDraw(dc);
    }
}

void KViewCore::OnMButtonDown(unsigned, KDevicePoint) {}

void KViewCore::OnKeyDown(unsigned key, unsigned repeat, unsigned flags) {
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        tool->OnKeyDown(key, repeat, flags);
    }
}

void KViewCore::OnKeyUp(unsigned key, unsigned repeat, unsigned flags) {
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        tool->OnKeyUp(key, repeat, flags);
    }
}

void KViewCore::OnChar(unsigned key, unsigned repeat, unsigned flags) {
    if (KTool* tool = m_toolCommands.GetCurrTool()) {
        tool->OnChar(key, repeat, flags);
    }
}

int KViewCore::OnSetCursor() {
    // 1 only with a current tool; otherwise the window keeps its default cursor.
    return m_toolCommands.GetCurrTool() ? 1 : 0;
}

int KViewCore::OnMouseWheel(unsigned, int, KDevicePoint) {
    return 0;
}

void KViewCore::ZoomAbout(KDevicePoint point, bool in, double factor) {
    KPoint world;
    ViewDPtoLP(&point, &world, 1);
    KDC* dc = GetKDC();
    double scale = 0, ox = 0, oy = 0;
    // ZoomPoint fills in the new scale and world origin; in is passed as 1 or 0.
    dc->ZoomPoint(scale, ox, oy, world.x, world.y, point.x, point.y, in ? 1 : 0, factor);
    dc->SetScale(scale);
    // The origin becomes the scroll position, negated: origin -40.5 scrolls to 40.
    SetScrollPosition(ScrollOf(ox), ScrollOf(oy));
    // The tool's feedback belongs to the old scale: repaint without it, then
    // let the next erase lay it over the new picture.
    KTool* tool = m_toolCommands.SwapCurrTool(nullptr);
    // With no current tool this full repaint leaves the feedback out of both the cache and the
    // shown image.
    EraseBkgnd(nullptr);
    m_toolCommands.SwapCurrTool(tool);
    // Asks for a quick repaint; EraseBkgnd just cleared the pending full one, and the
    // InvalidateAll here clears m_shownIsCurrent, so the next paint lays the restored tool's
    // feedback over the cache.
    DelayEraseBkgnd(0);
}

void KViewCore::DelayEraseBkgnd(int bAll) {
    // Nonzero asks for a full repaint; zero asks for a quick one only while no full one is
    // pending.
    if (bAll != 0) {
        CacheOutdated();
    } else if (!m_fullPending) {
        m_bEraseAll = 0;
    }
    InvalidateAll();
}

void KViewCore::CacheOutdated() {
    // Both flags together keep a full repaint asked for until EraseBkgnd clears them.
    m_fullPending = true;
    m_bEraseAll = 1;
}

KColorRef KViewCore::Background() const {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    // Without a system setting the background is white.
    return setting ? setting->BkColor : kColorWhite;
}

KDeviceSize KViewCore::SurfaceSize() const {
    // A surface is never empty: a hidden window keeps one pixel.
    return {std::max(m_clientSize.cx, 1), std::max(m_clientSize.cy, 1)};
}

KSurface& KViewCore::GetShownImage() {
    // Made at first use, at least one pixel each way, with no background colour given, unlike
    // MakeSurface.
    if (!m_shown) {
        const KDeviceSize size = SurfaceSize();
        m_shown = std::make_unique<KSurface>(size.cx, size.cy);
    }
    return *m_shown;
}

std::unique_ptr<KSurface> KViewCore::MakeSurface() const {
    const KDeviceSize size = SurfaceSize();
    return std::make_unique<KSurface>(size.cx, size.cy, Background());
}

void KViewCore::Show(KSurface* target, const QImage& picture) {
    // A target gets the picture; the shown image and its version stay as they were.
    if (target) {
        target->SelectBitmap(picture);
        return;
    }
    // Every picture shown in the window counts as a replacement of the shown image.
    ++m_shownVersion;
    if (m_shown) {
        m_shown->SelectBitmap(picture);
    } else {
        m_shown = std::make_unique<KSurface>(picture);
    }
}

void KViewCore::OnDraw(KSurface*) {}

void KViewCore::EraseBkgnd(KSurface* target) {
    // The old cache goes before the new picture is drawn.
    m_cache.reset();
    // A background-filled surface with the scroll origin set; OnDraw puts the picture on it, and
    // the cache keeps a copy of that image alone.
    std::unique_ptr<KSurface> drawn = MakeSurface();
    OnPrepareDC(drawn.get());
    OnDraw(drawn.get());
    m_cache = std::make_unique<KSurface>(drawn->GetImage());
    // The window never shows the picture half drawn, and the cache never
    // holds the tool's feedback: a quick repaint laying the feedback where
    // it has moved to leaves nothing of where it was.
    ShowCacheWithFeedback(target);
    // After a full repaint the next erase is full again unless DelayEraseBkgnd(0) asks otherwise,
    // and nothing is pending.
    m_bEraseAll = 1;
    m_fullPending = false;
    // Drawn for the window outside its paint: the window must show it, and
    // its paint need not draw it again.
    if (!target && !m_painting && m_host) {
        m_shownIsCurrent = true;
        m_host->InvalidateAll();
    }
}

void KViewCore::EraseBkgndPart(KSurface* target) {
    // Without a cache there is nothing to lay the feedback over, so the repaint is a full one.
    if (!m_cache) {
        EraseBkgnd(target);
        return;
    }
    ShowCacheWithFeedback(target);
}

void KViewCore::ShowCacheWithFeedback(KSurface* target) {
    // The feedback goes onto a copy, so the cache keeps the picture alone.
    auto drawn = std::make_unique<KSurface>(m_cache->GetImage());
    OnPrepareDC(drawn.get());
    // The context is prepared over the copy, with the scroll origin set on it.
    DrawToolFeedback(GetKDC(drawn.get()));
    Show(target, drawn->GetImage());
    // The context must not keep the temporary surface.
    GetKDC();
}

int KViewCore::OnEraseBkgnd(KSurface* target) {
    // A view that paints only with a window draws nothing without one.
    if (!PaintsWithoutWindow() && !HasWindow()) {
        return 1;
    }
    // Reads and clears the flag: one paint of the shown image only shows it, and the next one
    // paints again.
    if (!target && std::exchange(m_shownIsCurrent, false)) {
        return 1;
    }
    // Kept and restored so that a nested call leaves the outer paint's flag as it found it.
    const bool outer = std::exchange(m_painting, true);
    // Quick only with a cache and after DelayEraseBkgnd(0) set m_bEraseAll to 0.
    if (m_cache && m_bEraseAll != 1) {
        EraseBkgndPart(target);
    } else {
        EraseBkgnd(target);
    }
    m_painting = outer;
    // Back to 1: the next paint is a full one unless DelayEraseBkgnd(0) is asked for again.
    m_bEraseAll = 1;
    return 1;
}

void KViewCore::FitBox(double l, double t, double r, double b) {
    // The target: the client area less a tenth on the left and top and a
    // fifth of what is left on the right and bottom, in whole pixels.
    int left = 0, top = 0, right = m_clientSize.cx, bottom = m_clientSize.cy;
    // Client 500 by 300: left 50 and right 500 - 90 = 410; top 30 and bottom 300 - 54 = 246, so
    // the target is 360 by 216.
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
    // The larger ratio rules, and the other side is widened about its centre to the target's
    // shape: box 0..720 by 0..216 in 360 by 216 gives fx 2 and fy 1, so t and b become -108 and
    // 324.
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
    // A positive origin would mean a negative scroll position; scale and scroll stay as they were.
    if (ox > 0 || oy > 0) {
        return;
    }
    dc->SetScale(scale);
    // The new scale outdates the cache, the position follows the origin, and GetKDC prepares the
    // context again at both before the window repaints.
    CacheOutdated();
    SetScrollPosition(ScrollOf(ox), ScrollOf(oy));
    GetKDC();
    InvalidateAll();
}
