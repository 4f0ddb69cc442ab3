/*
 * Judges a stroke-font record against the character it was traced from: both are drawn into cell
 * bitmaps, and their piece counts and the share of each one's ink near the other's are compared
 * with fixed limits. OfFont finds a character's record in a stroke font file by its GB2312 code,
 * and two helpers list the characters to be checked.
 */
#include "plotserver/tools/glyphmeasure.h"

#include <algorithm>

#include "platform/text/kcodepage.h"
#include "plotserver/output/vectorfont.h"

namespace {

// The GB2312 row of full-width ASCII forms.
constexpr uint8_t kFullWidthRow = 0xA3;
constexpr uint8_t kFirstLevelOneRow = 0xB0;
constexpr uint8_t kLastLevelOneRow = 0xD7;
constexpr uint8_t kLastLevelOneTrail = 0xF9;  // D7FA-D7FE are empty
constexpr uint8_t kFirstTrail = 0xA1;
constexpr uint8_t kLastTrail = 0xFE;

}  // namespace

// Both directions of nearness use the same 4-pixel radius, with the strokes drawn by a 3-pixel
// pen.
GlyphMeasure GlyphMeasure::Of(const QFont& cellFont, const QString& character,
                              const GlyphBitmap::Record& record) {
    const GlyphBitmap drawn = GlyphBitmap::Character(cellFont, character);
    const GlyphBitmap strokes = GlyphBitmap::Strokes(record, kPenPixels);
    GlyphMeasure measure;
    measure.characterPieces = drawn.Pieces();
    measure.strokePieces = strokes.Pieces();
    measure.strokeInkNear = strokes.InkNear(drawn, kNearPixels);
    measure.characterInkNear = drawn.InkNear(strokes, kNearPixels);
    return measure;
}

bool GlyphMeasure::Passes() const {
    // An empty record has no pieces and fails; more stroke pieces than character pieces means a
    // piece was broken apart.
    return strokePieces > 0 && strokePieces <= characterPieces && strokeInkNear >= kLeastStrokeShare &&
           characterInkNear >= kLeastCharacterShare;
}

GlyphMeasure GlyphMeasure::OfFont(const QFont& cellFont, const std::filesystem::path& strokeFont,
                                  std::string_view utf8) {
    std::string gbk;
    // A failed or empty conversion yields a default measure, whose zero stroke pieces fail Passes.
    if (!KCodePage::Utf8ToGbk(utf8, gbk) || gbk.empty()) return {};
    uint8_t lead = kFullWidthRow;
    // A one-byte character maps to row A3: 'A' (0x41) gives trail 0xC1, code A3C1.
    auto trail = static_cast<uint8_t>(gbk[0] + 0x80);
    if (gbk.size() == 2) {
        lead = static_cast<uint8_t>(gbk[0]);
        trail = static_cast<uint8_t>(gbk[1]);
    }
    // The character the glyph was traced from: a letter's full-width form.
    const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    std::string drawn;
    // The code is converted back so the character drawn for comparison is the full-width form the
    // glyph was traced from.
    if (!KCodePage::GbkToUtf8(std::string_view(code, 2), drawn)) return {};
    VectorFont font(strokeFont);
    const VectorFont::Glyph& glyph = font.GetGlyph(lead, trail);
    GlyphBitmap::Record record;
    std::copy(glyph.begin(), glyph.end(), record.begin());
    return Of(cellFont, QString::fromStdString(drawn), record);
}

std::vector<std::string> GlyphMeasure::LettersAndDigits() {
    std::vector<std::string> characters;
    // 62 strings of one byte each: ten digits, then upper and lower case.
    for (char c = '0'; c <= '9'; ++c) characters.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) characters.emplace_back(1, c);
    for (char c = 'a'; c <= 'z'; ++c) characters.emplace_back(1, c);
    return characters;
}

std::vector<std::string> GlyphMeasure::LevelOneIdeographs() {
    std::vector<std::string> characters;
    for (int lead = kFirstLevelOneRow; lead <= kLastLevelOneRow; ++lead) {
        // The last row stops at F9.
        const int last = lead == kLastLevelOneRow ? kLastLevelOneTrail : kLastTrail;
        for (int trail = kFirstTrail; trail <= last; ++trail) {
            const char gbk[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            std::string utf8;
            // A code that does not convert is left out.
            if (KCodePage::GbkToUtf8(std::string_view(gbk, 2), utf8)) characters.push_back(utf8);
        }
    }
    return characters;
}
