#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "platform/file/kfile.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/ksource.h"
#include "platform/surface/ksurface.h"

#include "core/testing/pixel_canvas.h"
#include "core/testing/saved_record.h"

namespace {


constexpr KColorRef kRed = KRgb(255, 0, 0);
constexpr KColorRef kBlue = KRgb(0, 0, 255);

// A rule that only notes how it was asked to draw.
class NotingRule : public KSource {
public:
    using KSource::KSource;
    long GetSourceID() const override { return 1001; }
    int IsValidate() const override { return 1; }
    int Create() override { return 1; }
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override {
        ++draws;
        pen = dc->GetCurrentPen();
    }
    void DrawSelect(KDC* dc) const override {
        ++selects;
        pen = dc->GetCurrentPen();
    }
    // A test probe: drawing is const, the notes are not the rule's state.
    mutable int draws = 0;
    mutable int selects = 0;
    mutable KPen pen;
};

}  // namespace

TEST(KPoint, AssignmentAndCopyingTakeTheCoordinatesOnly) {
    NotingRule rule;
    KPoint target(1, 2);
    target.SetName("A");
    target.SetLock(1);
    target.SetLineType(2);
    target.SetSource(&rule);
    const KPoint source(7, 8);
    target = source;
    EXPECT_EQ(target.x, 7);
    EXPECT_EQ(target.y, 8);
    EXPECT_EQ(target.GetName(), "A");
    EXPECT_EQ(target.GetLock(), 1);
    EXPECT_EQ(target.GetLineType(), 2);
    EXPECT_EQ(target.GetSource(), &rule);

    // A copy-constructed point is free and unnamed; a default one is "点".
    const KPoint copy(target);
    EXPECT_EQ(copy.GetName(), "");
    EXPECT_EQ(copy.GetSource(), nullptr);
    EXPECT_EQ(copy.x, 7);
    EXPECT_EQ(KPoint().GetName(), "点");
    EXPECT_EQ(KLine().GetName(), "直线");
    const KLine named(1, 2, 3, 4);
    const KLine copied(named);
    EXPECT_EQ(copied.GetName(), "");
    EXPECT_EQ(copied.x2, 3);

    // Copy takes the common fields and the coordinates, never the rule.
    KPoint other;
    other.Copy(target);
    EXPECT_EQ(other.GetName(), "A");
    EXPECT_EQ(other.x, 7);
    EXPECT_EQ(other.GetSource(), nullptr);
    EXPECT_EQ(KPoint().GetObjectID(), 1);
    EXPECT_EQ(KLine().GetObjectID(), 2);
}

TEST(KPoint, TransformsAndTests) {
    KPoint point(3, 4);
    point.Move(1, -1);
    EXPECT_EQ(point.x, 4);
    EXPECT_EQ(point.y, 3);
    // A quarter turn about the origin turns +x to up as displayed (-y).
    KPoint turned(1, 0);
    turned.Rotate(0, 0, kHalfPi);
    EXPECT_NEAR(turned.x, 0, 1e-9);
    EXPECT_NEAR(turned.y, -1, 1e-9);
    // Mirrored across the diagonal y = x.
    KPoint mirrored(3, 1);
    mirrored.Symmetry(0, 0, 10, 10);
    EXPECT_NEAR(mirrored.x, 1, 1e-12);
    EXPECT_NEAR(mirrored.y, 3, 1e-12);
    // Edges count as inside.
    EXPECT_TRUE(point.PtInRect(4, 3, 10, 10));
    EXPECT_TRUE(point.IsOnBox(0, 0, 4, 3));
    EXPECT_FALSE(point.PtInRect(4.1, 0, 10, 10));
    EXPECT_EQ(point.FindPoint(4, 3), 0);
    EXPECT_EQ(point.FindPoint(4, 3.0001), -1);
    EXPECT_FALSE(point.IsLenUsable());
    EXPECT_EQ(point.MapPoint(&point.x, &point.y), -1);
}

TEST(KPoint, PicksWithinASquareOfDevicePixels) {
    PixelCanvas c;
    const KPoint point(100, 100);
    struct Case {
        double x, y;
        bool hit;
    };
    // The square is inclusive: exactly on its border is a hit.
    const Case cases[] = {{104, 104, true},
                          {96, 100, true},
                          {100, 96, true},
                          {104.01, 100, false},
                          {100, 95.99, false}};
    for (const Case& k : cases) {
        EXPECT_EQ(point.PtIsOn(&c.dc, k.x, k.y, 4.0), k.hit) << k.x << "," << k.y;
    }
    // The tolerance stays in pixels whatever the zoom: at 0.4 four pixels are
    // ten millimetres.
    KSurface surface(10, 10);
    KDC dc(&surface);
    EXPECT_TRUE(point.PtIsOn(&dc, 110, 100, 4.0));
    EXPECT_FALSE(point.PtIsOn(&dc, 110.5, 100, 4.0));
}

TEST(KLine, MeasuresMapsAndTransforms) {
    KLine line(0, 0, 30, 40);
    EXPECT_TRUE(line.IsLenUsable());
    EXPECT_EQ(line.GetLength(), 50);
    double l = 0, t = 0, r = 0, b = 0;
    KLine(5, 9, 1, 2).Rect(l, t, r, b);
    EXPECT_EQ((std::vector<double>{l, t, r, b}), (std::vector<double>{1, 2, 5, 9}));
    double cx = 0, cy = 0;
    line.GetCenter(&cx, &cy);
    EXPECT_EQ(cx, 15);
    EXPECT_EQ(cy, 20);
    line.Swap();
    EXPECT_EQ(line.x1, 30);
    EXPECT_EQ(line.FindPoint(0, 0), 1);
    EXPECT_EQ(KLine(2, 2, 2, 2).FindPoint(2, 2), 0);
    line.Move(1, 2);
    EXPECT_EQ(line.y2, 2);
    KLine mirror(1, 0, 2, 0);
    mirror.Symmetry(0, 0, 0, 1);
    EXPECT_EQ(mirror.x1, -1);
    EXPECT_EQ(mirror.x2, -2);

    // MapPoint: the foot when it falls on the segment, else nothing moves.
    const KLine flat(0, 0, 10, 0);
    double x = 4, y = 3;
    EXPECT_EQ(flat.MapPoint(&x, &y), 1);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 0);
    x = 12;
    y = 3;
    EXPECT_EQ(flat.MapPoint(&x, &y), 0);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 3);

    // On the line within 0.1 mm, never on its extension.
    EXPECT_TRUE(flat.PtInLine(5, 0.05));
    EXPECT_FALSE(flat.PtInLine(5, 0.15));
    EXPECT_FALSE(flat.PtInLine(10.5, 0));
    EXPECT_TRUE(flat.PtInLine(10, 0));
}

TEST(KLine, RectangleTestsDifferOnTheBoundary) {
    // A segment lying on the left side: outside for PtInRect, touching for
    // IsOnBox.
    const KLine side(0, 2, 0, 8);
    EXPECT_FALSE(side.PtInRect(0, 0, 10, 10));
    EXPECT_TRUE(side.IsOnBox(0, 0, 10, 10));

    struct Case {
        const char* name;
        KLine line;
        bool inRect;
        bool onBox;
    };
    const Case cases[] = {
        {"crossing the box", KLine(-5, 5, 15, 5), true, true},
        {"inside", KLine(2, 2, 8, 8), true, true},
        {"passing by", KLine(-5, -1, 15, -1), false, false},
        {"cutting the corner", KLine(-5, 6, 6, -5), true, true},
        {"through the corner point", KLine(-5, 5, 5, -5), true, true},
        {"missing the corner", KLine(-5, 4, 4, -5), false, false},
        {"touching the right side", KLine(10, 2, 12, 2), false, true},
        {"a point", KLine(5, 5, 5, 5), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.line.PtInRect(0, 0, 10, 10), c.inRect) << c.name;
        EXPECT_EQ(c.line.IsOnBox(0, 0, 10, 10), c.onBox) << c.name;
    }
}

TEST(KLine, PicksAndIntersects) {
    PixelCanvas c;
    const KLine line(0, 10, 100, 10);
    EXPECT_TRUE(line.PtIsOn(&c.dc, 50, 13.9, 4.0));
    EXPECT_FALSE(line.PtIsOn(&c.dc, 50, 14, 4.0));   // exactly the tolerance
    EXPECT_FALSE(line.PtIsOn(&c.dc, 104, 10, 4.0));  // beyond the end

    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int mode;
        bool found;
    };
    // This line is unbounded; the given points stop short of it (y = 10).
    const Case cases[] = {
        {"segment short of the line", 50, 0, 50, 5, 0, false},
        {"ray towards the line", 50, 0, 50, 5, 1, true},
        {"ray away from the line", 50, 5, 50, 0, 1, false},
        {"unbounded", 50, 5, 50, 0, 2, true},
        {"segment across, beyond the line's end", 500, 0, 500, 20, 0, true},
        {"parallel", 0, 0, 10, 0, 2, false},
    };
    for (const Case& k : cases) {
        double x = -1, y = -1;
        EXPECT_EQ(line.IntersectPoint(&x, &y, k.x1, k.y1, k.x2, k.y2, k.mode), k.found) << k.name;
        if (k.found) {
            EXPECT_EQ(x, k.x1) << k.name;
            EXPECT_EQ(y, 10) << k.name;
        } else {
            EXPECT_EQ(x, 0) << k.name;
            EXPECT_EQ(y, 0) << k.name;
        }
    }
}

TEST(KPoint, RecordsSaveAndReloadByteExact) {
    // A default point: a 26-byte base record ("点" is two GBK bytes) and two
    // doubles.
    const std::string bytes = SaveRecord(KPoint());
    ASSERT_EQ(bytes.size(), 26u + 16u);
    const std::string base(
        "\x02\x00\x00\x00\xb5\xe3"  // name
        "\x01\x00\x00\x00"          // visible
        "\x00\x00\x00\x00"          // lock
        "\xff\xff\xff\xff"          // line type
        "\x00\x00\x00\x00"          // cut type
        "\xff\xff\xff\xff",         // line colour
        26);
    EXPECT_EQ(bytes.substr(0, 26), base);
    EXPECT_EQ(bytes.substr(26), std::string(16, '\0'));

    KPoint point(12.5, -3);
    point.SetName("P1");
    point.SetLineColor(0x0000FF);
    KLine line(1.5, 2.5, 3.5, 4.5);
    line.SetVisible(0);
    // The line's ends are stored x1, y1, x2, y2.
    const std::string lineBytes = SaveRecord(line);
    double stored[4];
    std::memcpy(stored, lineBytes.data() + lineBytes.size() - 32, 32);
    EXPECT_EQ((std::vector<double>(stored, stored + 4)), (std::vector<double>{1.5, 2.5, 3.5, 4.5}));

    for (const KObject* original : std::initializer_list<const KObject*>{&point, &line}) {
        const std::string saved = SaveRecord(*original);
        std::unique_ptr<KObject> loaded;
        if (original->GetObjectID() == KPoint::kObjectID) {
            loaded = std::make_unique<KPoint>();
        } else {
            loaded = std::make_unique<KLine>();
        }
        KFile in(saved);
        KReadData data;
        ASSERT_TRUE(loaded->Load(&in, &data));
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(SaveRecord(*loaded), saved);

        // Every truncated copy fails cleanly and leaves the object as it was.
        for (size_t size = 0; size < saved.size(); ++size) {
            KFile cut(saved.substr(0, size));
            KPoint intoPoint(7, 8);
            KLine intoLine(1, 2, 3, 4);
            KObject& target = original == &point ? static_cast<KObject&>(intoPoint) : intoLine;
            target.SetName("before");
            target.SetLineColor(5);
            const std::string before = SaveRecord(target);
            EXPECT_FALSE(target.Load(&cut, &data)) << size;
            EXPECT_EQ(SaveRecord(target), before) << size;
        }
    }
}

TEST(KPoint, DrawsWithTheObjectsPenOrThroughItsRule) {
    PixelCanvas c;
    c.dc.SelectObject(KPen{KPen::kSolid, 1, kColorBlack});
    KPoint point(50, 50);
    point.SetLineColor(static_cast<int32_t>(kRed));
    point.Draw(&c.dc);
    int red = 0;
    for (int y = 46; y <= 54; ++y) {
        for (int x = 46; x <= 54; ++x) {
            red += c.surface.GetPixel(x, y) == kRed ? 1 : 0;
        }
    }
    EXPECT_GT(red, 4);
    // The previous pen is back.
    EXPECT_EQ(c.dc.GetCurrentPen().color, kColorBlack);

    // With a rule the rule draws, under the object's pen; DrawSelect keeps
    // the selection pen's colour and takes only the style.
    NotingRule rule(&point);
    point.SetLineType(KPen::kDot);
    point.Draw(&c.dc);
    EXPECT_EQ(rule.draws, 1);
    EXPECT_EQ(rule.pen.color, kRed);
    c.dc.SelectObject(KPen{KPen::kSolid, 1, kBlue});
    point.DrawSelect(&c.dc);
    EXPECT_EQ(rule.selects, 1);
    EXPECT_EQ(rule.pen.color, kBlue);
    EXPECT_EQ(rule.pen.style, KPen::kDot);
    // DrawUnActive never goes through the rule for a point; a line's does.
    point.DrawUnActive(&c.dc);
    EXPECT_EQ(rule.draws, 1);
    KLine line(10, 100, 150, 100);
    NotingRule lineRule(&line);
    line.DrawUnActive(&c.dc);
    EXPECT_EQ(lineRule.draws, 1);

    // A free line draws itself; its delete mark sits at its middle.
    PixelCanvas d;
    KLine free(10, 100, 150, 100);
    free.SetLineColor(static_cast<int32_t>(kBlue));
    free.Draw(&d.dc);
    EXPECT_EQ(d.surface.GetPixel(80, 100), kBlue);
    free.DrawDelete(&d.dc);
    EXPECT_EQ(d.surface.GetPixel(77, 97), kColorBlack);
}
