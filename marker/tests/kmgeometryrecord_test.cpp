/*
 * Tests the binary records of geometry types and their transforms. Each type is saved to an
 * in-memory KFile at version 7.0 and loaded back, and the test checks that it writes the same
 * bytes again. Every shorter prefix of a record must fail to load and leave the target as a
 * default object. Further checks cover the polyline's exact byte layout, an outline's caches after
 * loading and a count larger than the bytes left. The transforms of text, point and comline are
 * checked in units of 1000 per millimetre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "marker/model/geometry/kmcomline.h"
#include "marker/model/geometry/kmoutline.h"
#include "marker/model/geometry/kmpoint.h"
#include "marker/model/geometry/kmpolyline.h"
#include "marker/model/geometry/kmtext.h"
#include "marker/testing/kmsampleoutlines.h"
#include "platform/file/kfile.h"

namespace {

template <class T>
std::string Record(const T& object) {
    KFile file;
    EXPECT_TRUE(object.Save(&file, 7.0));
    return file.Bytes();
}

// Loads the record into a fresh object, checks it writes the same bytes,
// and that every truncated copy fails and leaves the object as it was.
template <class T>
void ExpectRoundTrip(const T& original) {
    const std::string bytes = Record(original);
    T read;
    KFile in(bytes);
    ASSERT_TRUE(read.Load(&in, 7.0));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(Record(read), bytes);
    // A default object's record is the reference for "left as it was". The loop compares each
    // failed load against it.
    const std::string fresh = Record(T());
    // Every prefix length, from empty up to one byte short, is tried.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        T kept;
        KFile shortFile(bytes.substr(0, cut));
        EXPECT_FALSE(kept.Load(&shortFile, 7.0)) << cut;
        EXPECT_EQ(Record(kept), fresh) << cut;
    }
}

TEST(KMGeometryRecordTest, EveryKindRoundTripsAndRefusesShortRecords) {
    ExpectRoundTrip(KMPoint(-12, 345678));
    KMPolyline polyline;
    polyline.AddPoint(1, 2);
    polyline.AddPoint(-3, 4);
    polyline.m_lineType = 5;
    polyline.m_cutType = 1;
    ExpectRoundTrip(polyline);
    KMComline comline;
    comline.AddPoint(10, 20);
    comline.AddPoint(30, 40);
    ExpectRoundTrip(comline);
    ExpectRoundTrip(kmsample::Rect(0, 0, 5000, 3000));
    KMText text;
    text.SetCenter(12.5, -3.25);
    text.SetAngle(30);
    text.SetText("前片");
    text.SetTxtColor(0xFF);
    ExpectRoundTrip(text);
}

TEST(KMGeometryRecordTest, LineRecordLayoutAndOutlineCaches) {
    KMPolyline line;
    line.AddPoint(7, -8);
    const std::string bytes = Record(line);
    // The record holds a 4-byte count, then one point as two 32-bit ints, then two more ints for
    // line type and cut type.
    ASSERT_EQ(bytes.size(), 4u + 8u + 8u);
    const int32_t words[] = {1, 7, -8, -1, 0};  // n, x, y, line type -1, cut type 0
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(words), sizeof words));

    // An outline loaded from the line record has both caches current.
    KMOutline outline;
    // The rectangle spans −1000..9000 by 2000..7000, which is 10000 by 5000 units.
    KFile in(Record(kmsample::Rect(-1000, 2000, 9000, 7000)));
    ASSERT_TRUE(outline.Load(&in, 1.0));
    EXPECT_EQ(outline.m_left, -1000);
    EXPECT_EQ(outline.m_bottom, 7000);
    // That is 10 mm by 5 mm, so the cached area is 50.
    EXPECT_DOUBLE_EQ(outline.m_area, 50.0);

    // A count beyond the bytes left fails at once.
    KMOutline kept;
    // The count asks for far more points than the 8 bytes that follow.
    const int32_t huge[] = {0x7FFFFFFF, 0, 0};
    KFile bad(std::string(reinterpret_cast<const char*>(huge), sizeof huge));
    EXPECT_FALSE(kept.Load(&bad, 7.0));
    // The load fails before any point is taken, so the outline stays empty.
    EXPECT_EQ(kept.GetPointCount(), 0);
}

TEST(KMGeometryRecordTest, TextTransformsWorkInMillimetres) {
    KMText text;
    text.SetCenter(10, 20);
    text.SetAngle(30);
    // The move is in units, so 1500 and −500 shift the centre by 1.5 and −0.5 mm.
    text._Move(1500, -500);
    double x = 0, y = 0;
    text.GetCenter(&x, &y);
    EXPECT_DOUBLE_EQ(x, 11.5);
    EXPECT_DOUBLE_EQ(y, 19.5);
    text._RevLR(1000);  // about x = 1 mm
    text.GetCenter(&x, &y);
    // Mirroring about x = 1 mm maps 11.5 to 2 − 11.5. The angle goes from 30 to 180 − 30 = 150.
    EXPECT_DOUBLE_EQ(x, 2 - 11.5);
    EXPECT_DOUBLE_EQ(text.GetAngle(), 150);
    text._RevUD(0);
    // A vertical flip maps the angle to 360 − 150 = 210.
    EXPECT_DOUBLE_EQ(text.GetAngle(), 210);
    text._Rotate(0, 0, M_PI / 2);
    // A quarter turn adds 90 degrees.
    EXPECT_NEAR(text.GetAngle(), 300, 1e-9);
}

TEST(KMGeometryRecordTest, PointAndLineTransforms) {
    KMPoint p(1000, 0);
    p._Rotate(0, 0, M_PI);
    EXPECT_NEAR(p.x, -1000, 1);
    EXPECT_NEAR(p.y, 0, 1);
    p._RevLR(500);
    // Mirroring about 500 maps −1000 to 2 × 500 + 1000 = 2000.
    EXPECT_NEAR(p.x, 2000, 1);
    p._RevUD(-10);
    // Flipping about −10 maps 0 to −20.
    EXPECT_NEAR(p.y, -20, 1);
    KMPoint q(10, 20);
    q._Scale(0, 0, 2.5);
    EXPECT_EQ(q.x, 25);
    EXPECT_EQ(q.y, 50);
    // Far coordinates are held at the edge of the 32-bit range.
    KMPoint far(2000000000, 0);
    far._Move(2000000000, 0);
    // 2000000000 + 2000000000 would overflow, so x is clamped to INT32_MAX.
    EXPECT_EQ(far.x, INT32_MAX);
    KMComline c;
    c.AddPoint(0, 0);
    c.AddPoint(10, 10);
    c._Move(5, 6);
    c._RevLR(0);
    // The point (10, 10) moves to (15, 16), and the mirror about x = 0 gives (−15, 16).
    EXPECT_EQ(c.x[1], -15);
    EXPECT_EQ(c.y[1], 16);
}

}  // namespace
