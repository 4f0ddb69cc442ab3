#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/layport/mak/kmakpiece.h"

class KMakReader;
class KMakSource;

// A piece placed in a marker: its placement values, the source piece it came
// from and its own full copy of the piece.
class KMakPlaced {
public:
    KMakPlaced();
    ~KMakPlaced();

    const std::string& GetText() const { return m_text; }
    int32_t GetValue() const { return m_value; }
    int32_t GetF() const { return m_f; }
    int32_t GetG() const { return m_g; }
    // Five doubles; files before version 4 hold the first four.
    const std::array<double, 5>& GetValues() const { return m_values; }
    // The piece of the first style of the marker's source it was placed from;
    // null when the file names none.
    const KMakPiece* GetSourcePiece() const { return m_sourcePiece; }
    const KMakPiece& GetPiece() const { return m_piece; }

    // sources: the marker's, read before its placed pieces.
    bool Read(KMakReader& in, const std::vector<std::unique_ptr<KMakSource>>& sources);
    static size_t MinBytes(double version);

private:
    std::string m_text;
    int32_t m_value = 0;
    int32_t m_f = 0;
    int32_t m_g = 0;
    std::array<double, 5> m_values{};
    const KMakPiece* m_sourcePiece = nullptr;  // not owned
    KMakPiece m_piece;
};
