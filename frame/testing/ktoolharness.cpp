#include "frame/testing/ktoolharness.h"

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"

namespace {

// Keys that also give a character: the space, digits and letters.
bool GivesCharacter(unsigned code) {
    return code == 32 || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

}  // namespace

KToolHarness::KToolHarness()
    : m_document(std::make_unique<KDocument>()), m_view(std::make_unique<KScrollView>()) {
    m_document->OnNewDocument();
    m_view->SetDocument(m_document.get());
    m_host = std::make_unique<KHeadlessViewHost>(*m_view);
    m_view->SetClientSize(kClientWidth, kClientHeight);
    m_view->SetScrollSizes({kScrollTotal, kScrollTotal});
    m_view->ScrollToPosition(kStartPosition);
    m_view->GetKDC()->SetScale(kScale);
    m_view->GetKDC();
}

KToolHarness::~KToolHarness() {
    m_host.reset();
    m_view.reset();
    m_document.reset();
}

KLayer& KToolHarness::Layer() {
    return *m_document->GetLayer();
}

KFrame& KToolHarness::Frame() {
    return *Layer().GetSelFrame();
}

KPoint* KToolHarness::AddPoint(double x, double y) {
    auto point = std::make_unique<KPoint>(x, y);
    KPoint* kept = point.get();
    Frame().AddPoint(point.release());
    return kept;
}

KLine* KToolHarness::AddLine(double x1, double y1, double x2, double y2) {
    auto line = std::make_unique<KLine>(x1, y1, x2, y2);
    KLine* kept = line.get();
    Frame().AddLine(line.release());
    return kept;
}

KDevicePoint KToolHarness::ToDevice(double x, double y) {
    const KPoint world(x, y);
    KDevicePoint device;
    m_view->ViewLPtoDP(&device, &world, 1);
    return device;
}

void KToolHarness::click(double x, double y, unsigned flags) {
    const KDevicePoint p = ToDevice(x, y);
    m_view->OnLButtonDown(flags | KScrollView::kFlagLButton, p);
    m_view->OnLButtonUp(flags, p);
}

void KToolHarness::move(double x, double y, unsigned flags) {
    m_view->OnMouseMove(flags, ToDevice(x, y));
}

void KToolHarness::rclick(double x, double y, unsigned flags) {
    const KDevicePoint p = ToDevice(x, y);
    m_view->OnRButtonDown(flags | KScrollView::kFlagRButton, p);
    m_view->OnRButtonUp(flags, p);
}

void KToolHarness::dblclick(double x, double y, unsigned flags) {
    const KDevicePoint p = ToDevice(x, y);
    m_view->OnLButtonDown(flags | KScrollView::kFlagLButton, p);
    m_view->OnLButtonUp(flags, p);
    m_view->OnLButtonDblClk(flags | KScrollView::kFlagLButton, p);
    m_view->OnLButtonUp(flags, p);
}

void KToolHarness::key(unsigned code, unsigned flags) {
    m_view->OnKeyDown(code, 1, flags);
    if (GivesCharacter(code)) {
        m_view->OnChar(code, 1, flags);
    }
    m_view->OnKeyUp(code, 1, flags);
}
