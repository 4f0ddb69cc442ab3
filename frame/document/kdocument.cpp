/*
 * Implements the document that owns the edited layer. The constructor makes the document current
 * through g_current, and the static accessors reach the current layer through it, forwarding to
 * the layer or answering null or 0 when there is none. Destruction frees the layer and empties the
 * system size table, and it clears g_current only if that still points here, so a newer document
 * stays current. OnNewDocument empties the layer and then refills it through InitLayer. SetLayer
 * swaps layers for undo and loading.
 */
#include "frame/document/kdocument.h"

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// The most recently constructed document that is still alive; a new document replaces it.
KDocument* g_current = nullptr;

struct GroupDefault {
    const char* name;
    long color;  // 0x00BBGGRR
};
// Order matters: InitLayer selects the group of the first entry.
constexpr GroupDefault kDefaultGroups[] = {
    {"面料", 0xB1D8FE},
    {"里料", 0xB5FFFF},
    {"衬料", 0xC1FDC1},
    {"净样", 0xF1D3FE},
};

// The system size table lives in KGlobalData and may be absent, so it is only emptied when
// present.
void EmptySysSizeTable() {
    if (KSizeTable* table = KGlobalData::GetSysSizeTable()) {
        table->DeleteContent();
    }
}

// The current document's layer, for the statics that need one.
KLayer* Layer() {
    // Every static goes through this function, so a document whose layer was swapped out for null
    // behaves like no document.
    return g_current ? g_current->GetLayer() : nullptr;
}

}  // namespace

KDocument::KDocument() : m_pLayer(std::make_unique<KLayer>()) {
    g_current = this;
}

KDocument::~KDocument() {
    m_pLayer.reset();
    EmptySysSizeTable();
    // The statics must not reach a document that is gone.
    if (g_current == this) {
        g_current = nullptr;
    }
}

int KDocument::OnNewDocument() {
    DeleteContents();
    // InitLayer runs after DeleteContents, so the default frame and groups go into the emptied
    // layer.
    InitLayer(m_pLayer.get());
    return 1;
}

void KDocument::DeleteContents() {
    if (m_pLayer) {
        m_pLayer->EmptyData();
    }
    EmptySysSizeTable();
}

std::unique_ptr<KLayer> KDocument::SetLayer(std::unique_ptr<KLayer> layer) {
    // After the swap `layer` holds the old layer, which is returned. Passing null leaves the
    // document without a layer, and both IsEmptyDocument and the statics accept that.
    std::swap(m_pLayer, layer);
    return layer;
}

int KDocument::IsEmptyDocument() const {
    const KLayer* layer = m_pLayer.get();
    if (!layer) {
        return 1;
    }
    // Null entries are skipped. The first non-empty frame, or after the frames the first non-empty
    // piece, ends the scan with 0.
    for (int i = 0; i < layer->GetFrameCount(); ++i) {
        const KFrame* frame = layer->GetAtFrame(i);
        if (frame && !frame->IsEmpty()) {
            return 0;
        }
    }
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        const KPattern* piece = layer->GetAtPattern(i);
        if (piece && !piece->IsEmpty()) {
            return 0;
        }
    }
    return 1;
}

KDocument* KDocument::GetCurrent() {
    return g_current;
}

KLayer* KDocument::GetTopLayer() {
    return Layer();
}

KFrame* KDocument::GetDataFrame() {
    KLayer* layer = Layer();
    return layer ? layer->GetDataFrame() : nullptr;
}

KFrame* KDocument::GetCurrFrame() {
    KLayer* layer = Layer();
    return layer ? layer->GetSelFrame() : nullptr;
}

int KDocument::GetSelObjectCount() {
    KLayer* layer = Layer();
    return layer ? layer->GetSelObjectCount() : 0;
}

void KDocument::AddSelObject(KObject* object) {
    if (KLayer* layer = Layer()) {
        layer->AddSelObject(object);
    }
}

KObject* KDocument::GetAtSelObject(int i) {
    KLayer* layer = Layer();
    return layer ? layer->GetAtSelObject(i) : nullptr;
}

void KDocument::SetSelObject(KObject* object) {
    if (KLayer* layer = Layer()) {
        layer->SetSelObject(object);
    }
}

void KDocument::RemoveAtSelObject(int i) {
    if (KLayer* layer = Layer()) {
        layer->RemoveAtSelObject(i);
    }
}

void KDocument::RemoveAllSelObject() {
    if (KLayer* layer = Layer()) {
        layer->RemoveAllSelObject();
    }
}

int KDocument::GetHotObjectCount() {
    KLayer* layer = Layer();
    return layer ? layer->GetHotObjectCount() : 0;
}

void KDocument::AddHotObject(KObject* object) {
    if (KLayer* layer = Layer()) {
        layer->AddHotObject(object);
    }
}

KObject* KDocument::GetAtHotObject(int i) {
    KLayer* layer = Layer();
    return layer ? layer->GetAtHotObject(i) : nullptr;
}

void KDocument::SetHotObject(KObject* object) {
    if (KLayer* layer = Layer()) {
        layer->SetHotObject(object);
    }
}

void KDocument::RemoveAllHotObject() {
    if (KLayer* layer = Layer()) {
        layer->RemoveAllHotObject();
    }
}

int KDocument::FindHotObject(KObject* object) {
    KLayer* layer = Layer();
    if (!layer) {
        return 0;
    }
    // Compares pointers linearly and answers 1 on the first match. It answers 0 when the object is
    // absent or there is no layer.
    for (int i = 0; i < layer->GetHotObjectCount(); ++i) {
        if (layer->GetAtHotObject(i) == object) {
            return 1;
        }
    }
    return 0;
}

void KDocument::CreateAll(KObject* object) {
    KLayer* layer = Layer();
    if (!layer) {
        return;
    }
    // Rules depending on the object are recomputed first; the seam outlines of every piece in the
    // same layer are rebuilt after that.
    layer->CreateAll(object);
    KSewCreate::CreateAllSewOutlineData(layer);
}

void KDocument::InitLayer(KLayer* layer) {
    if (!layer) {
        return;
    }
    layer->SetName("款式图");
    auto frame = std::make_unique<KFrame>();
    frame->SetName("款式");
    // The raw pointer is taken before the move, because `frame` is empty once AddFrame has taken
    // it.
    KFrame* added = frame.get();
    layer->AddFrame(std::move(frame));
    layer->SetSelFrame(added);
    bool first = true;
    for (const GroupDefault& entry : kDefaultGroups) {
        auto group = std::make_unique<KPatternGroup>();
        group->SetName(entry.name);
        group->SetColor(entry.color);
        // Kept for the same reason, since `group` is moved into the layer on the next line.
        KPatternGroup* groupAdded = group.get();
        layer->AddPatternGroup(std::move(group));
        // Only the first entry of kDefaultGroups becomes the selected group; the others are only
        // added.
        if (first) {
            layer->SetSelGroup(groupAdded);
            first = false;
        }
    }
}
