#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <utility>

#include "plotserver/tools/glyphtracer.h"

namespace {

using Stroke = std::pair<uint8_t, uint8_t>;

GlyphBitmap::Record MakeRecord(std::initializer_list<Stroke> strokes) {
    GlyphBitmap::Record record;
    record.fill(0x20);
    size_t i = 0;
    for (const Stroke& s : strokes) {
        record[i++] = s.first;
        record[i++] = s.second;
    }
    return record;
}

std::vector<Stroke> StrokesOf(const GlyphBitmap::Record& record) {
    std::vector<Stroke> strokes;
    for (size_t i = 0; i + 1 < record.size() && !(record[i] == 0x20 && record[i + 1] == 0x20); i += 2) {
        strokes.emplace_back(record[i], record[i + 1]);
    }
    return strokes;
}

}  // namespace

// Shapes drawn with a thick pen stand for characters: traced, their strokes
// keep the shape's pieces, meet at its corners and junctions and close its
// loops, within a record's 32 strokes. A lattice has more junction to
// junction chains than a record holds: what gives way never breaks it.
TEST(GlyphTracerTest, StrokesMeetWhereTheShapeDoes) {
    std::vector<Stroke> lattice;  // 7 x 7 crossings: far more chains than a record holds
    for (uint8_t k = 2; k <= 14; k += 2) {
        lattice.emplace_back(uint8_t(0x20 | k), uint8_t(0xE0 | k));
        lattice.emplace_back(uint8_t(k << 4 | 2), uint8_t(k << 4 | 14));
    }
    GlyphBitmap::Record latticeRecord = MakeRecord({});
    for (size_t i = 0; i < lattice.size(); ++i) {
        latticeRecord[2 * i] = lattice[i].first;
        latticeRecord[2 * i + 1] = lattice[i].second;
    }
    struct Case {
        const char* what;
        GlyphBitmap::Record shape;
        int pieces;
        bool closed;  // every point an even number of stroke ends
        bool whole;   // the ink shares hold, not only the pieces
    };
    const Case cases[] = {
        {"corner", MakeRecord({{0x33, 0x3C}, {0x3C, 0xCC}}), 1, false, true},
        {"junction", MakeRecord({{0x28, 0xD8}, {0x88, 0x8D}}), 1, false, true},
        {"diagonal", MakeRecord({{0x22, 0xCB}, {0xCB, 0xD3}}), 1, false, true},
        {"ring", MakeRecord({{0x53, 0xA3}, {0xA3, 0xD6}, {0xD6, 0xDA}, {0xDA, 0xAD},
                             {0xAD, 0x5D}, {0x5D, 0x2A}, {0x2A, 0x26}, {0x26, 0x53}}), 1, true, true},
        {"stem and dot", MakeRecord({{0x86, 0x8D}, {0x83, 0x83}}), 2, false, true},
        {"lattice", latticeRecord, 1, false, false},
    };
    for (const Case& c : cases) {
        const GlyphBitmap shape = GlyphBitmap::Strokes(c.shape, 6);
        ASSERT_EQ(shape.Pieces(), c.pieces) << c.what;
        const GlyphBitmap::Record traced = GlyphTracer::Trace(shape);
        const std::vector<Stroke> strokes = StrokesOf(traced);
        EXPECT_LE(strokes.size(), GlyphTracer::kMostStrokes) << c.what;
        const GlyphBitmap drawn = GlyphBitmap::Strokes(traced, 3);
        EXPECT_EQ(drawn.Pieces(), c.pieces) << c.what;
        if (c.whole) {
            EXPECT_GE(drawn.InkNear(shape, 4), 0.9) << c.what;
            EXPECT_GE(shape.InkNear(drawn, 4), 0.8) << c.what;
        }
        if (c.closed) {
            std::map<uint8_t, int> ends;
            for (const Stroke& s : strokes) ++ends[s.first], ++ends[s.second];
            for (const auto& [point, count] : ends) EXPECT_EQ(count % 2, 0) << c.what << " " << int(point);
        }
    }
}
