#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One glyph cell of the stroke font as pixels (1 = ink): a character
// rendered from the outline font, or the strokes of a font record drawn as a
// plotter draws them. The font's grid point c lies on pixel c * kGridStep, so
// the 16 grid steps span the cell and a character kTextPixels high, centred,
// lies within the grid.
class GlyphBitmap {
public:
    static constexpr int kCell = 64;
    static constexpr int kGrid = 16;
    static constexpr int kGridStep = kCell / kGrid;
    static constexpr int kTextPixels = 56;
    static constexpr size_t kRecordBytes = 64;
    using Record = std::array<uint8_t, kRecordBytes>;

    // The outline font of a font file at the cell's text size, without
    // antialiasing, so that a pixel is ink or not; none when the file does
    // not load. Needs a running QGuiApplication.
    static std::optional<QFont> LoadCellFont(const QString& fontFile);
    // A character centred in the cell.
    static GlyphBitmap Character(const QFont& font, const QString& text);
    // The strokes of a record as lines penPixels wide with round ends; a
    // stroke from a point to itself is a dot.
    static GlyphBitmap Strokes(const Record& record, double penPixels);

    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < kCell && y < kCell && m_bits[static_cast<size_t>(y * kCell + x)];
    }
    int InkCount() const;
    // Pieces of ink, pixels touching at an edge or a corner joined; labels,
    // when given, get each pixel's piece (0, 1, ...; -1 without ink).
    int Pieces(std::vector<int>* labels = nullptr) const { return Pieces(m_bits, kCell, kCell, labels); }
    // The same of any picture, a byte a pixel row by row, nonzero for ink.
    static int Pieces(const std::vector<uint8_t>& bits, int width, int height, std::vector<int>* labels = nullptr);
    // The share of this bitmap's ink within radius pixels of other's ink; 0
    // without ink.
    double InkNear(const GlyphBitmap& other, int radius) const;

private:
    static GlyphBitmap FromImage(const QImage& image);

    std::vector<uint8_t> m_bits = std::vector<uint8_t>(static_cast<size_t>(kCell * kCell), 0);
};
