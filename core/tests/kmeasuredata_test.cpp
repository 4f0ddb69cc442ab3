/*
 * Checks a measure record's byte layout, reload and damaged input; that Copy replaces the value
 * list; and that a measure draws nothing alone but draws through its rule. The record is the base
 * object record, then the data, then a value count and the values. Loading appends to values
 * already held, and a cut-short record fails, leaving the name empty and no values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/testing/pixel_canvas.h"
#include "core/testing/rules_test_support.h"


namespace {

TEST(KMeasureData, RecordEndsWithTheValues) {
    KMeasureData measure("袖长", kDataLength);
    measure.SetName("m");
    measure.GetData().InitValue(55.5, 1);
    KFile file;
    ASSERT_TRUE(measure.Save(&file, nullptr));
    KFile front;
    // Calling the base Save directly builds the expected front without the value list.
    static_cast<const KObject&>(measure).KObject::Save(&front, nullptr);
    measure.GetData().Save(&front);
    EXPECT_EQ(file.Bytes(), front.Bytes() + std::string(4, '\0'));  // count 0

    measure.AddValue(1.5);
    measure.AddValue(-2);
    KFile withValues;
    measure.Save(&withValues, nullptr);
    KMeasureData loaded;
    // One value held before loading shows that Load appends: 1 held plus 2 read gives 3.
    loaded.AddValue(9);
    KFile in(withValues.Bytes());
    ASSERT_TRUE(loaded.Load(&in, nullptr));
    EXPECT_EQ(loaded.GetName(), "m");
    EXPECT_EQ(loaded.GetData().GetDataName(), "袖长");
    EXPECT_EQ(loaded.GetData().GetValue(), 55.5);
    ASSERT_EQ(loaded.GetValueCount(), 3);  // appended to what it held
    EXPECT_EQ(loaded.GetAtValue(2), -2);

    // Every strict prefix, the empty one included, must fail without leaving a partial name or
    // values.
    for (size_t cut = 0; cut < withValues.Bytes().size(); ++cut) {
        KMeasureData damaged;
        KFile part(withValues.Bytes().substr(0, cut));
        EXPECT_FALSE(damaged.Load(&part, nullptr)) << cut;
        EXPECT_EQ(damaged.GetName(), "") << cut;
        EXPECT_EQ(damaged.GetValueCount(), 0) << cut;
    }
}

TEST(KMeasureData, CopyReplacesTheValues) {
    KMeasureData three("a", kDataNumber), five;
    for (double v : {1, 2, 3}) {
        three.AddValue(v);
    }
    for (double v : {9, 9, 9, 9, 9}) {
        five.AddValue(v);
    }
    five.Copy(three);
    ASSERT_EQ(five.GetValueCount(), 3);
    EXPECT_EQ(five.GetAtValue(0), 1);
    EXPECT_EQ(five.GetData().GetDataName(), "a");
    five.SetAtValue(0, 4);
    EXPECT_EQ(five.GetAtValue(0), 4);
    five.RemoveAllValue();
    EXPECT_EQ(five.GetValueCount(), 0);
}

TEST(KMeasureData, ShowsItselfOnlyThroughItsRule) {
    PixelCanvas canvas(60, 60, 1.0);
    KMeasureData measure;
    measure.Draw(&canvas.dc);
    measure.DrawSelect(&canvas.dc);
    EXPECT_EQ(canvas.Inked(), 0);

    // The rule is wired both ways: the measure as its destination and as the measure's source. Its
    // 40-pixel line from (10, 10) to (50, 10) should ink more than 30 pixels.
    KPoint from(10, 10), to(50, 10);
    KLineSource rule;
    rule.AddDest(&measure);
    measure.SetSource(&rule);
    rule.AddSrc(&from);
    rule.AddSrc(&to);
    measure.Draw(&canvas.dc);
    EXPECT_GT(canvas.Inked(), 30);
}

}  // namespace
