/*
 * Provides a test double for the DXF component's document class, registered under CLSID_DxfFile
 * for a KMFakeDxf's lifetime. The first constructor builds one FakeDxfFile with the given style
 * and pieces. It registers a factory that hands that same document to every creation request; its
 * Load only records the path and returns success or E_FAIL. The default constructor registers the
 * component's real factory instead. The destructor revokes the registration. Every instance shares
 * g_readPaths, which each construction clears.
 */
#include "marker/tests/kmfakedxf.h"

#include <memory>

#include "dxfserver/server/dxfclassfactory.h"
#include "dxfserver/testing/dxfdirectfactories.h"
#include "platform/component/kcomruntime.h"

namespace {

// The list is shared by all instances and cleared by each constructor, so only the newest fake's
// reads remain.
std::vector<std::string> g_readPaths;

// A document that reads nothing: it holds what the test put in it.
class FakeDxfFile : public DxfFile {
public:
    bool readFails = false;
    HRESULT Load(const char* path) override {
        g_readPaths.push_back(path ? path : "");
        return readFails ? E_FAIL : S_OK;
    }
};

IDxfPolyline* Line(const std::vector<double>& xy) {
    IDxfPolyline* line = DxfSample::NewDirect<DxfPolyline>();
    // The loop stops when no full pair remains, so a trailing odd value is dropped. One pair, like
    // a one-point grain, gives a single vertex.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) line->AddVertex(xy[i], xy[i + 1], 0);
    return line;
}

// Hands out one prepared document for every creation.
class FixedFactory final : public IClassFactory {
public:
    explicit FixedFactory(FakeDxfFile* file) : m_file(file) {}
    HRESULT QueryInterface(const KGuid& iid, void** object) override {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++m_references; }
    uint32_t Release() override {
        const uint32_t left = --m_references;
        // At zero the factory gives up the file's reference it took at construction and deletes
        // itself. The destructor is private, so Release is the only way it is freed.
        if (left == 0) {
            m_file->Release();
            delete this;
        }
        return left;
    }
    HRESULT CreateInstance(IUnknown*, const KGuid& iid, void** object) override {
        // The outer object is ignored, and each request is served from the one document. So every
        // creation sees the same pieces and the same readFails setting.
        return m_file->QueryInterface(iid, object);
    }
    HRESULT LockServer(bool) override { return S_OK; }

private:
    ~FixedFactory() = default;
    FakeDxfFile* m_file;
    uint32_t m_references = 1;
};

}  // namespace

KMFakeDxf::KMFakeDxf(const std::string& style, const std::vector<KMFakeDxfPiece>& pieces,
                     bool readFails) {
    g_readPaths.clear();
    FakeDxfFile* file = DxfSample::NewDirect<FakeDxfFile>();
    file->readFails = readFails;
    file->SetStyleName(style.c_str());
    for (const KMFakeDxfPiece& item : pieces) {
        IDxfPiece* piece = DxfSample::NewDirect<DxfPiece>();
        piece->SetGroupName(item.group.c_str());
        piece->SetPieceName(item.name.c_str());
        piece->SetSizeName(item.size.c_str());
        if (!item.cut.empty()) {
            IDxfPolyline* cut = Line(item.cut);
            piece->SetCutLine(cut);
            // The local reference is dropped once the piece has been given the line.
            cut->Release();
        }
        if (!item.grain.empty()) {
            IDxfPolyline* grain = Line(item.grain);
            piece->SetGrainLine(grain);
            grain->Release();
        }
        for (const KMFakeDxfText& t : item.texts) {
            IDxfText* text = DxfSample::NewDirect<DxfText>();
            text->SetPosition(t.x, t.y, 0);
            text->SetAngle(t.angle);
            text->SetText(t.text.c_str());
            piece->AddEntity(text);
            text->Release();
        }
        file->AddPiece(piece);
        piece->Release();
    }
    // The factory starts with one reference, which the Release below gives up after registration.
    auto* factory = new FixedFactory(file);  // takes the file's reference
    CoRegisterClassObject(CLSID_DxfFile, factory, &m_cookie);
    factory->Release();
}

KMFakeDxf::KMFakeDxf() {
    g_readPaths.clear();
    // The real factory is a shared singleton, so it is registered without any ownership transfer.
    CoRegisterClassObject(CLSID_DxfFile, &DxfClassFactory<DxfFile>::Instance(), &m_cookie);
}

KMFakeDxf::~KMFakeDxf() { CoRevokeClassObject(m_cookie); }

const std::vector<std::string>& KMFakeDxf::ReadPaths() const { return g_readPaths; }

bool KMFakeDxf::WriteSampleBdxf(const std::filesystem::path& path) {
    IDxfFile* file = DxfSample::MakeFile(DxfSample::kDirect);
    // Any non-negative result counts as success.
    const bool saved = file->Save(path.string().c_str(), 0, 0) >= 0;
    file->Release();
    return saved;
}
