#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class KDC;
class KDPattern;
class KFile;
class KObject;

// The digitized pieces of a digitizer document, with one selected piece, and
// the digitizer file ("dig").
class KDLayer {
public:
    KDLayer();
    KDLayer(const KDLayer&) = delete;
    KDLayer& operator=(const KDLayer&) = delete;
    ~KDLayer();

    KDPattern* Add(std::unique_ptr<KDPattern> piece);
    int GetCount() const { return static_cast<int>(m_pieces.size()); }
    KDPattern* GetAt(int i) const { return m_pieces[i].get(); }
    int Find(const KDPattern* piece) const;

    void SetSelectedDPattern(KDPattern* piece) { m_selected = piece; }
    // The selection counts only while the piece is in the layer.
    KDPattern* GetSelectedDPattern() const;

    // The first hit over the pieces in order, with its piece; null when none.
    KObject* FindObject(KDC* dc, double x, double y, KDPattern** piece);
    // The piece itself or its grain line deletes the whole piece; anything
    // else goes to the piece.
    bool DeleteObject(KDPattern* piece, KObject* object);
    void Draw(KDC* dc) const;
    void Empty();
    // Exchanges pieces and selection with other: a document loads aside and
    // takes the result over whole.
    void Swap(KDLayer& other) noexcept;

    // The file: "Digit", the version, the piece count and the piece records.
    bool Save(KFile* file) const;
    // 1 on success. On a wrong magic, a short file or a count or index the
    // data cannot hold: 0, and the layer keeps what it held.
    int Load(KFile* file);
    // The same on a file on disk; the save replaces the file only when
    // complete.
    int SaveFile(const std::filesystem::path& path) const;
    int LoadFile(const std::filesystem::path& path);

    static constexpr double kVersion = 3.0;

private:
    KDPattern* m_selected = nullptr;  // not owned
    std::vector<std::unique_ptr<KDPattern>> m_pieces;
};
