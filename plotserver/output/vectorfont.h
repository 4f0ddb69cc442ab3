#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <list>
#include <string_view>

#include "plotserver/output/gpolyline.h"

// The plotter's stroke font "HxrCCvec.lib": 64-byte glyph records without a
// header, up to 32 strokes of two bytes each (high nibble the column, low
// nibble the row of a 16 x 16 grid, rows counted down from the top). The pair
// 0x20 0x20 ends a glyph. Records follow GB2312: rows A1-A3, then B0 on.
// One font object serves one text and caches the glyphs it read.
class VectorFont {
public:
    static constexpr size_t kRecordBytes = 64;
    using Glyph = std::array<uint8_t, kRecordBytes>;

    explicit VectorFont(const std::filesystem::path& path);

    bool IsOpen() const { return m_open; }

    // Record index of a double-byte code; -1 for codes outside the rows the
    // file holds.
    static long GlyphIndex(uint8_t lead, uint8_t trail);

    // The glyph of a code, read once and then taken from the cache. A code
    // without a record in the file gives an empty glyph.
    const Glyph& GetGlyph(uint8_t lead, uint8_t trail);

    // Appends the strokes of a GBK text whose first cell has its top left
    // corner at (x, y); w and h are the size of a full cell.
    void DrawText(double x, double y, std::string_view gbk, double w, double h, GPolyline& strokes);
    static void DrawGlyph(double x, double y, const Glyph& glyph, double w, double h,
                          GPolyline& strokes);

private:
    Glyph ReadGlyph(uint8_t lead, uint8_t trail);

    struct Entry {
        Glyph glyph;
        uint8_t lead;
        uint8_t trail;
    };

    std::ifstream m_file;
    bool m_open = false;
    std::list<Entry> m_cache;  // newest first
};

// Places a text's strokes drawn at (0, 0): centred on x by its width, cell top
// at y, then turned about (x, y) by angle (clockwise for a positive angle; an
// angle of exactly 0 does not turn).
void PlaceTextStrokes(GPolyline& strokes, double x, double y, double angle);

// Draws a UTF-8 text with the font at path and places it (PlaceTextStrokes),
// appending its strokes to the list. A missing font gives no strokes.
void TextToStrokes(const std::filesystem::path& fontPath, GPolyline& strokes, double x, double y,
                   double w, double h, double angle, std::string_view utf8);
