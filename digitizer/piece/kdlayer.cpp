/*
 * Holds a document's pieces as owned KDPattern objects plus a raw, unowned selection pointer, and
 * reads and writes the digitizer file. Load builds the new pieces in a local vector and moves them
 * in only after the whole file has been read, so a failed load leaves the layer as it was.
 * Deleting a piece clears the selection if it pointed there, and GetSelectedDPattern also checks
 * membership before handing the selection out.
 */
#include "digitizer/piece/kdlayer.h"

#include <string>
#include <utility>

#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "platform/file/kfile.h"

namespace {

constexpr std::string_view kDigitLayerMagic = "Digit";
// The smallest piece record: the counts, reserved and grain fields of a
// version-1 record (no info).
constexpr size_t kSmallestPieceBytes = 9 * 4;

}  // namespace

KDLayer::KDLayer() = default;

KDLayer::~KDLayer() = default;

KDPattern* KDLayer::Add(std::unique_ptr<KDPattern> piece) {
    m_pieces.push_back(std::move(piece));
    return m_pieces.back().get();
}

int KDLayer::Find(const KDPattern* piece) const {
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (m_pieces[i].get() == piece) return static_cast<int>(i);
    }
    return -1;
}

KDPattern* KDLayer::GetSelectedDPattern() const {
    // A selection pointing at a piece no longer in the list is filtered out by address comparison,
    // never dereferenced.
    return Find(m_selected) >= 0 ? m_selected : nullptr;
}

KObject* KDLayer::FindObject(KDC* dc, double x, double y, KDPattern** piece) {
    // The out-parameter is cleared first, so a miss never leaves an earlier piece in it.
    if (piece) *piece = nullptr;
    for (auto& candidate : m_pieces) {
        if (KObject* hit = candidate->FindObject(dc, x, y)) {
            if (piece) *piece = candidate.get();
            return hit;
        }
    }
    return nullptr;
}

bool KDLayer::DeleteObject(KDPattern* piece, KObject* object) {
    if (!piece) return false;
    if (object == piece || (object && object == static_cast<KObject*>(piece->GetSiLiuLine()))) {
        const int index = Find(piece);
        if (index < 0) return false;
        // The selection is dropped before the erase, so it never refers to a destroyed piece.
        if (m_selected == piece) m_selected = nullptr;
        m_pieces.erase(m_pieces.begin() + index);
        return true;
    }
    return piece->DeleteObject(object);
}

void KDLayer::Draw(KDC* dc) const {
    const KDPattern* selected = GetSelectedDPattern();
    for (const auto& piece : m_pieces) {
        if (piece.get() == selected) {
            piece->DrawSelect(dc);
        } else {
            piece->Draw(dc);
        }
    }
}

void KDLayer::Empty() {
    m_pieces.clear();
    m_selected = nullptr;
}

void KDLayer::Swap(KDLayer& other) noexcept {
    m_pieces.swap(other.m_pieces);
    std::swap(m_selected, other.m_selected);
}

bool KDLayer::Save(KFile* file) const {
    file->WriteBytes(kDigitLayerMagic);
    file->WriteDouble(kVersion);
    file->WriteInt(GetCount());
    for (const auto& piece : m_pieces) {
        // The first piece that fails stops the save, leaving a partial stream. Otherwise ok()
        // reports the KFile's state after all writes.
        if (!piece->Save(file)) return false;
    }
    return file->ok();
}

int KDLayer::Load(KFile* file) {
    std::string magic;
    if (!file->ReadBytes(magic, kDigitLayerMagic.size()) || magic != kDigitLayerMagic) return 0;
    double version = 0;
    int32_t count = 0;
    // ReadCount is given the smallest piece record size, so a count larger than the remaining
    // bytes could hold is refused before any piece is built. The version read here tells each
    // piece how its info is stored.
    if (!file->ReadDouble(version) || !file->ReadCount(count, kSmallestPieceBytes)) return 0;
    std::vector<std::unique_ptr<KDPattern>> pieces;
    for (int32_t i = 0; i < count; ++i) {
        auto piece = std::make_unique<KDPattern>();
        if (!piece->Load(file, version)) return 0;
        pieces.push_back(std::move(piece));
    }
    // The pieces end the file: bytes left over mean they were misread (a
    // zeroed body reads as empty pieces and stops early).
    if (file->Remaining() != 0) return 0;
    // Only now are the old pieces released; the selection is dropped because it may point into
    // them.
    m_pieces = std::move(pieces);
    m_selected = nullptr;
    return 1;
}

int KDLayer::SaveFile(const std::filesystem::path& path) const {
    KFile file;
    // SaveAs runs only after Save succeeds, so a failed save leaves the disk file untouched.
    return Save(&file) && file.SaveAs(path) ? 1 : 0;
}

int KDLayer::LoadFile(const std::filesystem::path& path) {
    KFile file;
    // If the file cannot be opened, 0 is returned without calling Load.
    return file.Open(path) ? Load(&file) : 0;
}
