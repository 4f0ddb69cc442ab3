// Measures how whole the glyphs of a stroke font are: every ASCII letter and
// digit and every GB2312 level-1 ideograph against the outline font it was
// traced from (GlyphMeasure). Prints the figures and the characters that
// fail; exits 0 when every letter and digit and at least 97% of the
// ideographs pass.
// Usage: vzplot_fontcheck <font file> <stroke font file>
#include <QGuiApplication>

#include <chrono>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "plotserver/tools/glyphmeasure.h"

namespace {

constexpr double kLeastIdeographShare = 0.97;

// Characters of the set that pass; the others are printed.
size_t Passing(const QFont& font, const char* strokeFont, const std::vector<std::string>& characters) {
    size_t passing = 0;
    for (const std::string& character : characters) {
        const GlyphMeasure m = GlyphMeasure::OfFont(font, strokeFont, character);
        if (m.Passes()) {
            ++passing;
            continue;
        }
        std::cout << "fails " << character << ": pieces " << m.strokePieces << " of " << m.characterPieces
                  << ", strokes' ink near " << m.strokeInkNear << ", character's ink near "
                  << m.characterInkNear << "\n";
    }
    return passing;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vzplot_fontcheck <font file> <stroke font file>\n";
        return 2;
    }
    QGuiApplication application(argc, argv);
    const std::optional<QFont> font = GlyphBitmap::LoadCellFont(QString::fromLocal8Bit(argv[1]));
    if (!font) {
        std::cerr << "cannot load font " << argv[1] << "\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> ascii = GlyphMeasure::LettersAndDigits();
    const std::vector<std::string> ideographs = GlyphMeasure::LevelOneIdeographs();
    const size_t asciiPassing = Passing(*font, argv[2], ascii);
    const size_t ideographsPassing = Passing(*font, argv[2], ideographs);
    const double share = double(ideographsPassing) / double(ideographs.size());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The standard streams keep the classic locale whatever the application set.
    std::cout << std::fixed << std::setprecision(2) << "letters and digits: " << asciiPassing << " of "
              << ascii.size() << " pass\nideographs: " << ideographsPassing << " of " << ideographs.size()
              << " pass (" << 100 * share << "%)\nmeasured in " << seconds << " s\n";
    return asciiPassing == ascii.size() && share >= kLeastIdeographShare ? 0 : 1;
}
