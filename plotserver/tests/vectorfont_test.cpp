#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "plotserver/output/vectorfont.h"

namespace {

// A tiny font: records for rows A1-A3 and the first ideograph row, with a
// diagonal stroke in 'A' (A3 C1), a top-right to bottom-left stroke in the
// first ideograph (B0 A1) and an empty glyph at B0 A2.
class TinyFont : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = std::filesystem::temp_directory_path() /
                 ("vzplot-font-" + std::to_string(::getpid()) + ".lib");
        std::string bytes(4 * 94 * VectorFont::kRecordBytes, '\x20');
        auto put = [&bytes](long index, std::string strokes) {
            bytes.replace(static_cast<size_t>(index) * VectorFont::kRecordBytes, strokes.size(), strokes);
        };
        put(VectorFont::GlyphIndex(0xA3, 0xC1), std::string("\x00\xFF", 2));
        put(VectorFont::GlyphIndex(0xB0, 0xA1), std::string("\xF0\x0F", 2));
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    GComLine Draw(std::string_view gbk, double w = 10, double h = 10) {
        VectorFont font(m_path);
        GComLine strokes;
        font.DrawText(0, 0, gbk, w, h, strokes);
        return strokes;
    }

    std::filesystem::path m_path;
};

}  // namespace

TEST(VectorFontIndex, RowsOfTheFile) {
    struct Case { uint8_t lead, trail; long index; };
    const Case cases[] = {
        {0xA1, 0xA1, 0}, {0xA3, 0xC1, 2 * 94 + 32}, {0xB0, 0xA1, 282}, {0xF7, 0xFE, 7049},
        {0xA4, 0xA1, 282},  // the rows A4-AF index the records of B0 on
        {0x81, 0xA1, -1}, {0xB0, 0x40, -1}, {0xA0, 0xFE, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VectorFont::GlyphIndex(c.lead, c.trail), c.index) << std::hex << int(c.lead) << int(c.trail);
    }
}

TEST_F(TinyFont, AsciiUsesTheFullWidthGlyphInANarrowCell) {
    const GComLine strokes = Draw("AA");
    ASSERT_EQ(strokes.GetCount(), 4);
    // Cell 5 wide and 8 high: grid 15 lies at 15/16 of it, rows go down.
    EXPECT_DOUBLE_EQ(strokes.X[1], 15 * 5.0 / 16);
    EXPECT_DOUBLE_EQ(strokes.Y[1], -15 * 8.0 / 16);
    EXPECT_DOUBLE_EQ(strokes.X[2], 3.5);  // the next character
}

TEST_F(TinyFont, DoubleByteCharactersAdvanceAFullCell) {
    const GComLine strokes = Draw("\xB0\xA1\xB0\xA1");
    ASSERT_EQ(strokes.GetCount(), 4);
    EXPECT_DOUBLE_EQ(strokes.X[0], 15 * 10.0 / 16);  // 0xF0: right, top row
    EXPECT_DOUBLE_EQ(strokes.Y[0], 0);
    EXPECT_DOUBLE_EQ(strokes.X[1], 0);  // 0x0F: left edge, bottom row
    EXPECT_DOUBLE_EQ(strokes.Y[1], -15 * 10.0 / 16);
    EXPECT_DOUBLE_EQ(strokes.X[2], 10 + 15 * 10.0 / 16);
}

TEST_F(TinyFont, CodesWithoutAGlyphDrawNothingButAdvance) {
    struct Case { std::string text; double secondX; };
    const Case cases[] = {
        {"\xB0\xA2\xB0\xA1", 10 + 15 * 10.0 / 16},  // empty glyph
        {"\xF7\xFE\xB0\xA1", 10 + 15 * 10.0 / 16},  // record past the end
        {"\x81\x40\xB0\xA1", 10 + 15 * 10.0 / 16},  // outside the rows
        {" \xB0\xA1", 3.5 + 15 * 10.0 / 16},        // a blank
    };
    for (const Case& c : cases) {
        const GComLine strokes = Draw(c.text);
        ASSERT_EQ(strokes.GetCount(), 2) << c.text;
        EXPECT_DOUBLE_EQ(strokes.X[0], c.secondX) << c.text;
    }
    EXPECT_EQ(Draw("\xB0").GetCount(), 0);  // a final lead byte ends the text
    EXPECT_EQ(Draw(std::string("\xB0\xA1", 2) + "\xB0").GetCount(), 2);
}

TEST_F(TinyFont, TextIsCentredOnXWithItsCellTopAtY) {
    GComLine strokes;
    TextToStrokes(m_path, strokes, 100, 50, 10, 10, 0, "AA");
    ASSERT_EQ(strokes.GetCount(), 4);
    // Box 0 .. 3.5 + 75/16 wide: moved by x - width/2.
    const double width = 3.5 + 15 * 5.0 / 16;
    EXPECT_DOUBLE_EQ(strokes.X[0], 100 - width / 2);
    EXPECT_DOUBLE_EQ(strokes.Y[0], 50);

    GComLine missing;
    TextToStrokes(m_path.string() + ".none", missing, 0, 0, 10, 10, 0, "AA");
    EXPECT_EQ(missing.GetCount(), 0);
}
