/*
 * Tests a line-grading record and a frame record. The line record holds head and tail length
 * values, an optional list of per-step pairs and its own copies of two end points; the tests cover
 * its defaults, Paste, drawing of offset lines with an arrow, and its byte record. The frame
 * record refers to two points it does not own; its tests cover hit tests, copy, clone and save.
 * Save and load go through the shared Saved, Hex, ValueHex and ExpectTruncationsFail helpers, with
 * a KReadData table that maps each referenced object to an index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/base/kreadcopydata.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/knamespace.h"
#include "grading_test_support.h"
#include "pattern/grading/kmframedata.h"
#include "pattern/grading/kmlinedata.h"

using namespace grading_test;

namespace {

// A fresh record starts with a head value of 10 and a length-typed tail, and IsCorrelationTableCol
// reads 0 while no step list exists.
TEST(KMLineData, NewRecordAndOwnPoints) {
    KMLineData record;
    EXPECT_EQ(record.GetData1()->GetDataName(), "首端");
    EXPECT_EQ(record.GetData2()->GetDataName(), "尾端");
    EXPECT_EQ(record.GetData1()->GetValue(), 10.0);
    EXPECT_EQ(record.GetData2()->GetDataType(), kDataLength);
    EXPECT_EQ(record.IsCorrelationTableCol(), 0);

    KPoint head(1, 2);
    record.SetPoint1(head);
    head.x = 9;  // the record holds its own copy
    EXPECT_EQ(record.GetPoint1().x, 1.0);

    double first = 7, second = 8;
    record.GetAtDataList(0, first, second);  // no list: outputs untouched
    EXPECT_EQ(first, 7.0);
    record.CreateDataList();
    record.AddDataList(3, 4);
    // After AddDataList(3, 4), entry 0 holds (3, 4), so the second output becomes 4.
    record.GetAtDataList(0, first, second);
    EXPECT_EQ(second, 4.0);
}

// Flag 1 negates everything it copies. A plain number flips sign in both its text and its value, a
// formula is wrapped as -(...), and each step pair flips, so (1.5, -2) reads back as (-1.5, 2).
TEST(KMLineData, PasteWithFlagOneNegates) {
    KMLineData src;
    *src.GetData1() = Length("2", 2);
    *src.GetData2() = Length("A+1", 5);
    src.CreateDataList();
    src.AddDataList(1.5, -2);
    KMLineData target;
    target.Paste(&src, 1);
    EXPECT_EQ(target.GetData1()->GetData(), "-2");
    EXPECT_DOUBLE_EQ(target.GetData1()->GetValue(), -2);
    EXPECT_EQ(target.GetData2()->GetData(), "-(A+1)");
    EXPECT_DOUBLE_EQ(target.GetData2()->GetValue(), -5);
    double head = 0, tail = 0;
    target.GetAtDataList(0, head, tail);
    EXPECT_EQ(head, -1.5);
    EXPECT_EQ(tail, 2.0);

    // Flag 0 copies values as they are, and pasting a source that has no list clears the list
    // copied in by the first paste.
    KMLineData plain;
    plain.Paste(&src, 0);
    EXPECT_EQ(plain.GetData2()->GetData(), "A+1");
    const KMLineData listless;
    plain.Paste(&listless, 0);  // no list in the source: none here
    EXPECT_EQ(plain.GetDataList(), nullptr);
}

// Each case gives head and tail steps and the expected side of the offset. A zero head takes the
// sign of the tail; otherwise the head decides, so (3, -5) goes to side +1 and (-3, 5) to side -1.
TEST(KMLineData, ArrowsGoToTheSideOfTheSteps) {
    struct Case {
        double head, tail, side;
    };
    const Case cases[] = {{0, -5, -1}, {0, 5, 1}, {3, -5, 1}, {-3, 5, -1}};
    for (const Case& c : cases) {
        KMLineData record;
        record.SetPoint1(KPoint(0, 0));
        record.SetPoint2(KPoint(100, 0));
        record.GetData1()->InitValue(c.head, 1);
        record.GetData2()->InitValue(c.tail, 1);
        RecordingDC dc;
        record.Draw(&dc);
        ASSERT_EQ(dc.lines.size(), 3u);
        // The offset is 10 device units in world units, signed by the side. Displacement gives the
        // expected end point for that offset from the segment (0,0)-(100,0); the second line must
        // end there, and the third must start at the tail's x of 100 at the same height.
        const double d = 10 * RecordingDC::kWorldPerDevice * c.side;
        double nx = 0, ny = 0;
        KMath::Displacement(nx, ny, 0, 0, 100, 0, 0, d);
        EXPECT_EQ(dc.lines[1].x2, nx) << c.head << " " << c.tail;
        EXPECT_EQ(dc.lines[1].y2, ny) << c.head << " " << c.tail;
        EXPECT_EQ(dc.lines[2].x1, 100.0);
        EXPECT_EQ(dc.lines[2].y2, ny);
        // Of the three lines, only the last ends in an arrow cap.
        EXPECT_EQ(dc.lines[2].cap2, KDC::kCapArrow);
        EXPECT_EQ(dc.lines[0].cap2, KDC::kCapNone);
    }
}

// The record is written as head point, tail point, the two values, a four-byte entry count and
// then each entry.
TEST(KMLineData, RecordBytesAndEmptyList) {
    KMLineData record;
    record.SetPoint1(KPoint(1, 2));
    record.SetPoint2(KPoint(3, 4));
    record.CreateDataList();
    record.AddDataList(1, 2);
    KReadData data;
    const std::string bytes = Saved(record, &data);
    KPoint p1(1, 2), p2(3, 4);
    const std::string expected = Hex(Saved(p1, &data)) + Hex(Saved(p2, &data))  // head, tail
                                 + ValueHex(*record.GetData1()) + ValueHex(*record.GetData2())
                                 + "01000000" + ValueHex(*(*record.GetDataList())[0]);  // steps
    EXPECT_EQ(Hex(bytes), expected);
    // Loading the bytes and saving again must give the same bytes, and every shortened copy must
    // fail to load.
    KFile file(bytes);
    KMLineData loaded;
    ASSERT_TRUE(loaded.Load(&file, &data));
    EXPECT_EQ(Saved(loaded, &data), bytes);
    ExpectTruncationsFail<KMLineData>(bytes, &data);

    // After CreateDataList the saved list is empty, and an empty list loads back as no list at
    // all.
    record.CreateDataList();
    KFile empty(Saved(record, &data));
    ASSERT_TRUE(loaded.Load(&empty, &data));
    EXPECT_EQ(loaded.GetDataList(), nullptr);
}

// For offsets 0, 1.5 and 3 from the line, PtIsOn gives the same answer at tolerance 1 as at
// tolerance 20, and a point on the line hits. Draw makes a single line that ends in an arrow.
TEST(KMFrameData, HitsCopiesAndRecord) {
    KNameSpace factory;
    KPoint a(0, 0), b(100, 0), stranger;
    KMFrameData record;
    record.SetPoint(&a, &b);
    RecordingDC dc;
    for (double y : {0.0, 1.5, 3.0}) {
        EXPECT_EQ(record.PtIsOn(&dc, 50, y, 1), record.PtIsOn(&dc, 50, y, 20)) << y;
    }
    EXPECT_TRUE(record.PtIsOn(&dc, 50, 0, 1));
    record.Draw(&dc);
    ASSERT_EQ(dc.lines.size(), 1u);
    EXPECT_EQ(dc.lines[0].cap2, KDC::kCapArrow);

    // Assignment leaves the target's references null, while the copy constructor on the last line
    // keeps the second point &b.
    KMFrameData assigned;
    assigned = record;  // copies nothing
    KPoint* first = &stranger;
    KPoint* second = &stranger;
    assigned.GetPoint(&first, &second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(KMFrameData(record).GetSecond(), &b);

    // With only one point set, neither hit test reports a hit.
    KMFrameData half;
    half.SetPoint(&a, nullptr);
    EXPECT_FALSE(half.PtIsOn(&dc, 0, 0, 4));
    EXPECT_FALSE(half.IsOnBox(-1, -1, 1, 1));

    KReadCopyData copy(&factory);
    copy.GetReadData().AddObject(&a);
    copy.CreateClone();
    EXPECT_EQ(record.Clone(&copy), nullptr);  // the second point was not copied

    // Only b is in the save table, so a is written as the unlisted marker and loads back as null,
    // while b comes back by its index.
    KReadData data;
    data.AddObject(&b);
    const std::string bytes = Saved(record, &data);
    EXPECT_EQ(Hex(bytes), "ffffffff" "00000000");  // a not listed, b object 0
    KMFrameData loaded;
    KFile file(bytes);
    ASSERT_TRUE(loaded.Load(&file, &data));
    EXPECT_EQ(loaded.GetFirst(), nullptr);
    EXPECT_EQ(loaded.GetSecond(), &b);
    ExpectTruncationsFail<KMFrameData>(bytes, &data);
}

}  // namespace
