/*
 * Turns text into stroke points using a font file of fixed-size glyph records. TextToStrokes
 * converts UTF-8 to GBK, DrawText walks the bytes and looks up each glyph through a cache that
 * reads records from the file on demand, DrawGlyph turns a record into pairs of points, and
 * PlaceTextStrokes centres and turns the result before it is appended to the caller's polyline.
 */
#include "plotserver/output/vectorfont.h"

#include <cmath>
#include <string>

#include "platform/text/kcodepage.h"

namespace {

// A record ends at the first pair in which both bytes equal this value; EmptyGlyph fills a whole
// record with it, so an unreadable glyph draws nothing.
constexpr uint8_t kEndOfGlyph = 0x20;
constexpr int kGrid = 16;
// A printable ASCII byte borrows the full-width form of row A3.
constexpr uint8_t kFullWidthRow = 0xA3;
constexpr double kHalfCellWidth = 0.5;
constexpr double kHalfCellHeight = 0.8;
constexpr double kNarrowAdvance = 0.35;

VectorFont::Glyph EmptyGlyph() {
    VectorFont::Glyph glyph;
    glyph.fill(kEndOfGlyph);
    return glyph;
}

}  // namespace

VectorFont::VectorFont(const std::filesystem::path& path) {
    m_file.open(path, std::ios::binary);
    m_open = m_file.is_open();
}

long VectorFont::GlyphIndex(uint8_t lead, uint8_t trail) {
    // Both bytes must have the high bit set and be at least 0xA1; rows are 94 wide. 0xA1A1 gives
    // (33 * 94) + 33 - 3135 = 0, and 0xA3C1 gives 220.
    if (lead < 0xA1 || trail < 0xA1) return -1;
    const long row = lead & 0x7F;
    const long column = trail & 0x7F;
    const long skip = (lead & 0x5F) >= 0x10 ? 12 : 0;
    const long index = (row - skip) * 94 + column - 3135;
    return index < 0 ? -1 : index;
}

VectorFont::Glyph VectorFont::ReadGlyph(uint8_t lead, uint8_t trail) {
    Glyph glyph = EmptyGlyph();
    const long index = GlyphIndex(lead, trail);
    if (!m_open || index < 0) return glyph;
    // The stream is cleared first because a short read at the end of the file sets eof and fail,
    // which would stop every later seek.
    m_file.clear();
    m_file.seekg(static_cast<std::streamoff>(index) * static_cast<std::streamoff>(kRecordBytes));
    Glyph record;
    m_file.read(reinterpret_cast<char*>(record.data()), kRecordBytes);
    // A record is used only when it was read in full; otherwise the empty glyph is kept.
    if (m_file.gcount() == static_cast<std::streamsize>(kRecordBytes)) glyph = record;
    return glyph;
}

const VectorFont::Glyph& VectorFont::GetGlyph(uint8_t lead, uint8_t trail) {
    // The cache is searched linearly and is never trimmed; it lasts as long as the VectorFont,
    // which TextToStrokes creates for a single call.
    for (const Entry& entry : m_cache) {
        if (entry.lead == lead && entry.trail == trail) return entry.glyph;
    }
    m_cache.push_front({ReadGlyph(lead, trail), lead, trail});
    return m_cache.front().glyph;
}

void VectorFont::DrawText(double x, double y, std::string_view gbk, double w, double h,
                          GPolyline& strokes) {
    if (!m_open) return;
    for (size_t i = 0; i < gbk.size() && gbk[i] != '\0'; ++i) {
        const auto byte = static_cast<uint8_t>(gbk[i]);
        if (byte & 0x80) {
            // A lead byte at the end of the text, or one followed by a NUL, ends drawing.
            if (i + 1 >= gbk.size() || gbk[i + 1] == '\0') break;  // no trail byte
            DrawGlyph(x, y, GetGlyph(byte, static_cast<uint8_t>(gbk[i + 1])), w, h, strokes);
            x += w;
            ++i;
        } else if (byte >= 0x21 && byte <= 0x7E) {
            // The full-width form is found by adding 0x80 to the ASCII byte, so 'A' (0x41) reads
            // 0xA3C1. It is drawn at half width and 0.8 height and advances 0.35 cells.
            DrawGlyph(x, y, GetGlyph(kFullWidthRow, static_cast<uint8_t>(byte + 0x80)),
                      kHalfCellWidth * w, kHalfCellHeight * h, strokes);
            x += kNarrowAdvance * w;
        } else {
            x += kNarrowAdvance * w;
        }
    }
}

void VectorFont::DrawGlyph(double x, double y, const Glyph& glyph, double w, double h,
                           GPolyline& strokes) {
    for (size_t i = 0; i + 1 < glyph.size(); i += 2) {
        const uint8_t from = glyph[i];
        const uint8_t to = glyph[i + 1];
        if (from == kEndOfGlyph && to == kEndOfGlyph) break;
        // Each byte packs x in its high nibble and y in its low nibble on a 16-step grid, with y
        // going down from the pen: 0x4C in a 16 by 16 cell gives (x + 4, y - 12). The two points
        // of each pair form one stroke.
        strokes.AddPoint(x + (from >> 4) * w / kGrid, y - (from & 0x0F) * h / kGrid);
        strokes.AddPoint(x + (to >> 4) * w / kGrid, y - (to & 0x0F) * h / kGrid);
    }
}

void PlaceTextStrokes(GPolyline& strokes, double x, double y, double angle) {
    if (strokes.GetCount() == 0) return;
    double l = 0, t = 0, r = 0, b = 0;
    strokes.GetRect(l, t, r, b);
    // The shift is x minus half the width of the box, so text drawn from 0 with its box starting
    // at 0 ends up centred on x.
    strokes.Move(x - (r - l) * 0.5, y);
    if (angle == 0) return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int i = 0; i < strokes.GetCount(); ++i) {
        const double dx = strokes.X[i] - x;
        const double dy = strokes.Y[i] - y;
        // Points are turned about (x, y) with cos in the diagonal and sin off it: at a quarter
        // turn, a point with dx 1, dy 0 moves to (x, y - 1).
        strokes.X[i] = x + dx * c + dy * s;
        strokes.Y[i] = y - dx * s + dy * c;
    }
}

void TextToStrokes(const std::filesystem::path& fontPath, GPolyline& strokes, double x, double y,
                   double w, double h, double angle, std::string_view utf8) {
    std::string gbk;
    // When the conversion fails, nothing is added to strokes.
    if (!KCodePage::Utf8ToGbk(utf8, gbk)) return;
    GComLine own;
    {
        // The font is opened for each call and closed at the end of this block, so glyphs cached
        // here are never shared with another call.
        VectorFont font(fontPath);
        font.DrawText(0, 0, gbk, w, h, own);
    }
    PlaceTextStrokes(own, x, y, angle);
    // Points are appended in pairs, one pair per stroke, after whatever strokes already holds.
    strokes.X.insert(strokes.X.end(), own.X.begin(), own.X.end());
    strokes.Y.insert(strokes.Y.end(), own.Y.begin(), own.Y.end());
}
