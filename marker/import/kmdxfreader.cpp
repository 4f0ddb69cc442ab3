// The DXF component's interfaces stay in this file: the marker model is
// filled from what it reads (kmdxfimport.cpp).
#include "marker/import/kmdxfdocument.h"

#include "dxfserver/interfaces/vzdxfids.h"
#include "platform/component/kcomruntime.h"

namespace {

// In-process or local server.
constexpr uint32_t kServerContext = 5;

// Holds one reference and lets it go.
template <class Interface>
class Held {
public:
    Held() = default;
    explicit Held(Interface* object) : m_object(object) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    // Only a non-null reference is released, so an empty holder, or one whose out() call left it
    // null, needs no check.
    ~Held() {
        if (m_object) m_object->Release();
    }
    Interface* get() const { return m_object; }
    // Hands the slot to a call that fills it. A reference already held would be overwritten
    // without release, so it is used only on fresh holders.
    Interface** out() { return &m_object; }
    Interface* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    Interface* m_object = nullptr;
};

// The line's vertices; null for a missing line or one that is not a DXF line.
std::unique_ptr<KMDxfLine> ReadLine(IUnknown* object) {
    void* raw = nullptr;
    // QueryInterface adds its own reference, which the holder below gives back. The object passed
    // in stays with the caller.
    if (!object || object->QueryInterface(IDxfPolyline::Iid, &raw) != S_OK || !raw) return nullptr;
    Held<IDxfPolyline> line(static_cast<IDxfPolyline*>(raw));
    auto out = std::make_unique<KMDxfLine>();
    int32_t count = 0;
    line->GetVertexCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        double x = 0, y = 0, n = 0;
        // A vertex that fails to read is skipped, so x and y keep equal lengths but may hold fewer
        // than count points. The third coordinate is dropped.
        if (line->GetVertex(i, &x, &y, &n) != S_OK) continue;
        out->x.push_back(x);
        out->y.push_back(y);
    }
    return out;
}

// Calls one of the piece's line getters, such as GetCutLine, through a member pointer. A null or
// non-line result gives null.
std::unique_ptr<KMDxfLine> ReadRole(IDxfPiece* piece, HRESULT (IDxfPiece::*role)(IDxfPolyline**)) {
    Held<IDxfPolyline> line;
    (piece->*role)(line.out());
    return ReadLine(line.get());
}

void ReadTexts(IDxfPiece* piece, KMDxfPiece& out) {
    int32_t count = 0;
    piece->GetEntityCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        Held<IUnknown> entity;
        piece->GetEntity(i, entity.out());
        void* raw = nullptr;
        // Entities that are not texts are skipped, so the texts keep their relative order in the
        // piece.
        if (!entity || entity->QueryInterface(IDxfText::Iid, &raw) != S_OK || !raw) continue;
        Held<IDxfText> text(static_cast<IDxfText*>(raw));
        KMDxfText item;
        double n = 0;
        text->GetPosition(&item.x, &item.y, &n);
        text->GetAngle(&item.angle);
        text->GetText(&item.text);
        out.texts.push_back(std::move(item));
    }
}

KMDxfPiece ReadPiece(IDxfPiece* piece) {
    KMDxfPiece out;
    piece->GetGroupName(&out.group);
    piece->GetPieceName(&out.name);
    piece->GetSizeName(&out.size);
    out.cut = ReadRole(piece, &IDxfPiece::GetCutLine);
    out.sew = ReadRole(piece, &IDxfPiece::GetSewLine);
    out.grain = ReadRole(piece, &IDxfPiece::GetGrainLine);
    int32_t count = 0;
    piece->GetInternalLineCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        Held<IDxfPolyline> line;
        piece->GetInternalLine(i, line.out());
        // Missing or non-line internal lines are left out, so inner may hold fewer lines than
        // count.
        if (std::unique_ptr<KMDxfLine> inner = ReadLine(line.get())) {
            out.inner.push_back(std::move(*inner));
        }
    }
    ReadTexts(piece, out);
    return out;
}

}  // namespace

// Appends the style and pieces to document. On kNotCreatable or kFailed the document is left
// untouched.
KMDxfRead ReadDxfDocument(const std::string& path, KMDxfDocument& document) {
    void* raw = nullptr;
    if (FAILED(CoCreateInstance(CLSID_DxfFile, nullptr, kServerContext, IDxfFile::Iid, &raw)) ||
        !raw) {
        return KMDxfRead::kNotCreatable;
    }
    Held<IDxfFile> file(static_cast<IDxfFile*>(raw));
    // Only a negative result counts as failure, so positive status codes such as S_FALSE carry on
    // loading.
    if (file->Load(path.c_str()) < 0) return KMDxfRead::kFailed;
    file->GetStyleName(&document.style);
    int32_t count = 0;
    file->GetPieceCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        Held<IDxfPiece> piece;
        file->GetPiece(i, piece.out());
        // A null piece is skipped, so piece positions in document can differ from those in the
        // file.
        if (piece) document.pieces.push_back(ReadPiece(piece.get()));
    }
    return KMDxfRead::kRead;
}
