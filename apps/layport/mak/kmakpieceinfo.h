#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KMakPiece;
class KMakReader;

// What one piece has in common over all sizes of a style, with the style's
// pieces it covers (one per size).
class KMakPieceInfo {
public:
    int32_t GetValue() const { return m_value; }
    // Passed on as the marker piece's direction setting.
    int32_t GetDirection() const { return m_direction; }
    const std::string& GetText1() const { return m_text1; }
    const std::string& GetText2() const { return m_text2; }
    int32_t GetPieceCount() const { return m_pieceCount; }
    const std::vector<const KMakPiece*>& GetPieces() const { return m_pieces; }

    // The indexes resolve into the style's pieces; one outside them fails.
    bool Read(KMakReader& in, const std::vector<std::unique_ptr<KMakPiece>>& stylePieces);
    static size_t MinBytes(double /*version*/) { return 6 * 4; }

private:
    int32_t m_value = 0;
    int32_t m_direction = 0;
    std::string m_text1;
    std::string m_text2;
    int32_t m_pieceCount = 0;
    std::vector<const KMakPiece*> m_pieces;  // not owned
};
