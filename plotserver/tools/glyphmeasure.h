#pragma once

#include <QFont>
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "plotserver/tools/glyphbitmap.h"

// How well the strokes of a font record stand for the character they were
// traced from: the strokes drawn as a plotter pen draws them against the
// character rendered from the outline font. The strokes may join pieces
// of the character that lie close together but never break one apart, and
// their ink and the character's lie near each other.
struct GlyphMeasure {
    static constexpr double kPenPixels = 3;
    static constexpr int kNearPixels = 4;
    static constexpr double kLeastStrokeShare = 0.9;
    static constexpr double kLeastCharacterShare = 0.8;

    int characterPieces = 0;
    int strokePieces = 0;
    double strokeInkNear = 0;     // share of the strokes' ink near the character's
    double characterInkNear = 0;  // share of the character's ink near the strokes'

    static GlyphMeasure Of(const QFont& cellFont, const QString& character, const GlyphBitmap::Record& record);
    // The glyph the stroke font draws a character with (UTF-8; a letter or
    // digit takes its full-width form) against the character.
    static GlyphMeasure OfFont(const QFont& cellFont, const std::filesystem::path& strokeFont,
                               std::string_view utf8);
    // The characters the font must draw whole: ASCII letters and digits, and
    // the 3,755 ideographs of GB2312 level 1 (rows B0-D7), each as UTF-8.
    static std::vector<std::string> LettersAndDigits();
    static std::vector<std::string> LevelOneIdeographs();
    bool Passes() const;
};
