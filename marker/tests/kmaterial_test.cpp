/*
 * Checks KMaterial: its defaults, the paired lists of sub-stripe positions and colours, the
 * versioned record, the expansion and shrink factors from kmshrink and the stripe bands laid out
 * across a bed. Striped sets every field to a non-default value, so a round trip at version 7
 * covers the whole record and the older versions show which fields they skip.
 */
#include "marker/model/fabric/kmaterial.h"

#include <gtest/gtest.h>

#include <string>

#include "marker/model/geometry/kmshrink.h"
#include "platform/file/kfile.h"

namespace {

// A material with every field changed: three X sub-stripes each with its colour, one Y sub-stripe,
// and the gram weight and waste that only newer versions store.
KMaterial Striped() {
    KMaterial m;
    m.SetMatName("格子布");
    m.SetMatRatio(0.2, 0.05);
    m.SetDirect(1);
    m.SetOffset(5, 7);
    m.SetStrip(30, 40);
    // Each position goes in together with its colour, which keeps the two lists the same length.
    for (const auto& [at, color] : {std::pair{3.0, 0xFFl}, {7.0, 0xFF00l}, {9.0, 0xFF0000l}}) {
        m.AddXSubStrip(at);
        m.AddXSubColor(color);
    }
    m.AddYSubStrip(11);
    m.AddYSubColor(0x123456);
    m.SetGramWeight(180);
    m.SetMaterialWaste(0.03);
    return m;
}

std::string Record(const KMaterial& m, double version = 7.0) {
    KFile file;
    EXPECT_TRUE(m.Save(&file, version));
    return file.Bytes();
}

TEST(KMaterialTest, Defaults) {
    const KMaterial m;
    EXPECT_EQ(m.GetMatName(), "材料");
    EXPECT_EQ(m.GetMatType(), "面料");
    EXPECT_EQ(m.GetMatWidth(), 1440.0);
    double x = -1, y = -1;
    m.GetMatRatio(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    m.GetStrip(x, y);
    EXPECT_EQ(x, 80.0);
    EXPECT_EQ(y, 80.0);
    m.GetOffset(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(m.GetDirect(), 0);
    EXPECT_EQ(m.GetXSubStripCount() + m.GetYSubStripCount(), 0);
    EXPECT_EQ(m.GetGramWeight(), 0);
    EXPECT_EQ(m.GetMaterialWaste(), 0);
}

TEST(KMaterialTest, RemovingASubStripeTakesItsColour) {
    KMaterial m = Striped();
    // Index 1 takes both the stripe at 7.0 and its colour, leaving the pairs at 3.0 and 9.0.
    m.RmoveAtXSubStrip(1);
    ASSERT_EQ(m.GetXSubStripCount(), 2);
    EXPECT_EQ(m.GetAtXSubStrip(0), 3.0);
    EXPECT_EQ(m.GetAtXSubColor(0), 0xFF);
    EXPECT_EQ(m.GetAtXSubStrip(1), 9.0);
    EXPECT_EQ(m.GetAtXSubColor(1), 0xFF0000);
    m.RmoveAtXSubStrip(5);  // outside: nothing
    EXPECT_EQ(m.GetXSubStripCount(), 2);
    m.RmoveAllYSubStrip();
    EXPECT_EQ(m.GetYSubStripCount(), 0);
}

TEST(KMaterialTest, RecordRoundTripsAndHonoursItsVersions) {
    const KMaterial striped = Striped();
    const std::string bytes = Record(striped);
    KMaterial read;
    KFile in(bytes);
    // At version 7 the whole record is read and writing it again gives the same bytes.
    ASSERT_TRUE(read.Load(&in, 7.0));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(Record(read), bytes);

    // Version 6 reads no gram weight or waste: they stay 0 and 16 bytes stay.
    KMaterial six;
    KFile in6(bytes);
    ASSERT_TRUE(six.Load(&in6, 6.0));
    EXPECT_EQ(six.GetGramWeight(), 0);
    EXPECT_EQ(six.GetMaterialWaste(), 0);
    EXPECT_EQ(six.GetXSubStripCount(), 3);
    EXPECT_EQ(in6.Remaining(), 16u);

    // Version 1 reads the base fields alone; the lists stay as they were.
    KMaterial one;
    // One prefilled pair shows that a version 1 load leaves the lists untouched.
    one.AddXSubStrip(1);
    one.AddXSubColor(2);
    KFile in1(bytes);
    ASSERT_TRUE(one.Load(&in1, 1.0));
    EXPECT_EQ(one.GetMatName(), "格子布");
    EXPECT_EQ(one.GetXSubStripCount(), 1);
    EXPECT_EQ(one.GetGramWeight(), 0);

    // Versions below 1 or between 1 and 2 read nothing.
    for (double version : {0.5, 1.5}) {
        KMaterial none;
        KFile inNone(bytes);
        // These loads report success yet read nothing: the position stays at 0 and the name keeps
        // its default.
        EXPECT_TRUE(none.Load(&inNone, version));
        EXPECT_EQ(inNone.GetPosition(), 0u);
        EXPECT_EQ(none.GetMatName(), "材料");
    }

    // Every truncated copy fails and changes nothing.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        KMaterial kept;
        KFile shortFile(bytes.substr(0, cut));
        EXPECT_FALSE(kept.Load(&shortFile, 7.0)) << cut;
        EXPECT_EQ(Record(kept), Record(KMaterial())) << cut;
    }
}

TEST(KMaterialTest, UnevenSubStripeListsStoreTheirPairs) {
    KMaterial m;
    m.AddXSubStrip(1);
    m.AddXSubStrip(2);
    m.AddXSubColor(9);
    KMaterial read;
    KFile in(Record(m));
    // Only complete pairs are stored: two positions with one colour read back as a single
    // sub-stripe.
    ASSERT_TRUE(read.Load(&in, 7.0));
    EXPECT_EQ(read.GetXSubStripCount(), 1);
    // The default 80 mm repeat over 100 mm gives trunc(100 / 80 + 1) = 2 lines, each with its
    // sub-stripe band.
    EXPECT_EQ(m.GetXStripBands(100).size(), 2u * 2u);  // two lines, one pair each
}

TEST(KMaterialTest, ExpansionFactors) {
    struct Case {
        double ratio;
        double factor;
    } const cases[] = {{0, 0}, {0.2, 0.25}, {1, 0}, {0.05, 0.05 / 0.95}};
    for (const Case& c : cases) {
        KMaterial m;
        m.SetMatRatio(c.ratio, c.ratio);
        double fx = -1, fy = -1;
        m.GetExpandFactor(fx, fy);
        EXPECT_DOUBLE_EQ(fx, c.factor) << c.ratio;
        EXPECT_DOUBLE_EQ(fy, c.factor) << c.ratio;
    }
    double fx = 0, fy = 0;
    // A shrink of 0.2 gives a factor of 0.25, so a shrunk 800 grows back to 800 × 1.25 = 1000.
    GetShrinkFactor(fx, fy, 0.2, 0);
    EXPECT_DOUBLE_EQ(800 * (1 + fx), 1000);
}

TEST(KMaterialTest, ShrinkRoundTrips) {
    double fx = 0, fy = 0;
    GetShrinkFactor(fx, fy, 0.05, 0.2);
    double x = 130, y = -40;
    // The offset from the origin (10, 20) is scaled by 1 + f: 130 - 10 = 120 becomes 120 / 0.95,
    // and RemoveShrink undoes this.
    ApplyShrink(x, y, 10, 20, fx, fy);
    EXPECT_DOUBLE_EQ(x, 10 + 120 / 0.95);
    RemoveShrink(x, y, 10, 20, fx, fy);
    EXPECT_NEAR(x, 130, 1e-9);
    EXPECT_NEAR(y, -40, 1e-9);
    x = 5;
    // A factor of -1 puts x on the origin, 1, and a factor of 0 leaves y as it was.
    RemoveShrink(x, y, 1, 2, -1, 0);
    EXPECT_EQ(x, 1);
    EXPECT_NEAR(y, -40, 1e-9);
}

TEST(KMaterialTest, StripeLayout) {
    KMaterial m;
    m.SetStrip(30, 0);
    m.SetOffset(10, 0);
    m.AddXSubStrip(5);
    m.AddXSubColor(0xFF);
    // n = trunc(100 / 30 + 1) = 4 lines at 10, 40, 70, 100; sub-stripes 5
    // further, the last (105) beyond the bed.
    const auto bands = m.GetXStripBands(100);
    ASSERT_EQ(bands.size(), 7u);
    const double want[] = {10, 15, 40, 45, 70, 75, 100};
    for (size_t i = 0; i < bands.size(); ++i) EXPECT_DOUBLE_EQ(bands[i].position, want[i]);
    // Bands alternate between a main line, colour -1, and its sub-stripe. The sub-stripe at 105 is
    // dropped, so there are 7 bands and not 8.
    EXPECT_EQ(bands[0].color, -1);
    EXPECT_EQ(bands[1].color, 0xFF);
    // A repeat of 0 across gives no bands at all.
    EXPECT_TRUE(m.GetYStripBands(1440).empty());  // no repeat across
}

}  // namespace
