/*
 * Builds the fixture that the header declares, which is a new document, a scroll view bound to it
 * and a KViewDriver over that view. The constructor wires them together and the destructor
 * releases them in reverse. The helpers put objects into the selected frame of the document's
 * layer and serialise that layer through KPatternFile. The round-trip check saves the layer, loads
 * it into a fresh layer, recomputes it and saves it again.
 */
#include "frame/testing/ktoolharness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"

KToolHarness::KToolHarness()
    : m_document(std::make_unique<KDocument>()), m_view(std::make_unique<KScrollView>()) {
    // The document gets its layer and selected frame before the view is bound to it.
    m_document->OnNewDocument();
    m_view->SetDocument(m_document.get());
    m_driver = std::make_unique<KViewDriver>(*m_view, KDeviceSize{kClientWidth, kClientHeight});
    // The scroll range is set before scrolling, so the start position (8191, 6553) lies inside the
    // 16383-pixel range.
    m_view->SetScrollSizes({kScrollTotal, kScrollTotal});
    m_view->ScrollToPosition(kStartPosition);
    m_view->GetKDC()->SetScale(kScale);
    m_view->GetKDC();
}

KToolHarness::~KToolHarness() {
    // The driver was built on the view and the view shows the document, so each is released before
    // the object it refers to.
    m_driver.reset();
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
    // The pointer is taken before release() because the frame takes ownership of the raw object.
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

std::string KToolHarness::LayerBytes() {
    KFile file;
    // EXPECT rather than ASSERT, so a failed save still returns whatever bytes the file holds.
    EXPECT_TRUE(KPatternFile::Save(Layer(), &file)) << "the layer could not be saved";
    return file.Bytes();
}

void KToolHarness::ExpectReloadIdentical() {
    const std::string saved = LayerBytes();
    KNameSpace coreFactory;
    KNameSpace* installed = KGlobalData::GetNameSpace();
    if (!installed) {
        KGlobalData::SetNameSpace(&coreFactory);
    }
    KFile file(saved);
    auto loaded = std::make_unique<KLayer>();
    const bool read = KPatternFile::Load(*loaded, &file, "");
    // The global is cleared before ASSERT_TRUE can return early, so it never outlives the local
    // coreFactory.
    if (!installed) {
        KGlobalData::SetNameSpace(nullptr);
    }
    ASSERT_TRUE(read) << "the saved layer did not load";

    // The loaded layer is swapped in so that CreateAll and LayerBytes work on it. The document's
    // own layer is held here and put back after the second save, which drops the loaded layer.
    std::unique_ptr<KLayer> own = m_document->SetLayer(std::move(loaded));
    KDocument::CreateAll(nullptr);
    const std::string again = LayerBytes();
    m_document->SetLayer(std::move(own));

    // Binary blocks: say where they part instead of printing both.
    const auto parted = std::mismatch(saved.begin(), saved.end(), again.begin(), again.end());
    // Both iterators must reach their ends. If one save is a prefix of the other, the check fails
    // at the shorter length.
    EXPECT_TRUE(parted.first == saved.end() && parted.second == again.end())
        << "the reloaded layer saves differently from byte " << (parted.first - saved.begin())
        << " (" << saved.size() << " bytes saved, " << again.size() << " after the reload)";
}

void KToolHarness::WritePng(const std::string& name) {
    m_view->EraseBkgnd(nullptr);
    const std::string path = (TestOutputDir() / name).string();
    EXPECT_TRUE(m_view->GetShownImage().SavePng(path)) << path;
}
