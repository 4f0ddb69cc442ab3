#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/kwidgettestapplication.h"
#include "plotserver/tools/glyphmeasure.h"

namespace {

// The stroke font the build made, measured against the outline font it was
// traced from: the strokes as a 3 px pen draws them on a 4 px grid step, the
// character 56 px high.
class StrokeFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        static const std::optional<QFont> font = GlyphBitmap::LoadCellFont(VZPLOT_OUTLINE_FONT);
        ASSERT_TRUE(font) << VZPLOT_OUTLINE_FONT;
        m_font = *font;
        ASSERT_TRUE(std::filesystem::exists(m_strokeFont));
    }

    GlyphMeasure Measure(const std::string& character) const {
        return GlyphMeasure::OfFont(m_font, m_strokeFont, character);
    }

    QFont m_font;
    const std::filesystem::path m_strokeFont = std::filesystem::path(VZPLOT_BUILD_DIR) / "HxrCCvec.lib";
};

std::string Describe(const std::string& character, const GlyphMeasure& m) {
    std::ostringstream text;
    text << character << ": pieces " << m.strokePieces << " of " << m.characterPieces << ", strokes' ink near "
         << m.strokeInkNear << ", character's ink near " << m.characterInkNear;
    return text.str();
}

}  // namespace

// Fabric groups, the picture's name, grading sizes, cut counts: what the
// suite's own plots label; and two of the densest ideographs.
TEST_F(StrokeFontTest, CharactersOfThePlotsLabelsAreWhole) {
    const char* const characters[] = {"款", "式", "图", "面", "料", "里", "衬", "净", "样", "剪", "切",
                                      "S",  "M",  "L",  "X",  "0",  "1",  "2",  "3",  "4",  "5",
                                      "6",  "7",  "8",  "9",  "*",
                                      // more strokes than a record holds at the finest simplification
                                      "矗", "攫"};
    for (const char* character : characters) {
        const GlyphMeasure m = Measure(character);
        EXPECT_TRUE(m.Passes()) << Describe(character, m);
    }
}

// Every letter and digit, and a spread sample of the ideographs at the rate
// the whole set must reach (vzplot_fontcheck measures all of them).
TEST_F(StrokeFontTest, LettersDigitsAndIdeographsAreWhole) {
    for (const std::string& character : GlyphMeasure::LettersAndDigits()) {
        const GlyphMeasure m = Measure(character);
        EXPECT_TRUE(m.Passes()) << Describe(character, m);
    }
    const std::vector<std::string> ideographs = GlyphMeasure::LevelOneIdeographs();
    ASSERT_EQ(ideographs.size(), 3755u);
    constexpr size_t kStride = 30;
    size_t measured = 0, passing = 0;
    std::string failing;
    for (size_t i = 0; i < ideographs.size(); i += kStride) {
        ++measured;
        if (Measure(ideographs[i]).Passes()) {
            ++passing;
        } else {
            failing += ideographs[i];
        }
    }
    EXPECT_GE(double(passing) / double(measured), 0.97) << "failing: " << failing;
}
