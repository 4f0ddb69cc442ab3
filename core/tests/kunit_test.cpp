/*
 * Tests the unit tables that turn values typed in a display unit into internal millimetres or
 * degrees and back, and the property sheet that uses them. A KUnitTable holds a length table and
 * an angle table, and each picks its current unit by pointer identity. ConvertIn multiplies by the
 * current unit's coefficient and ConvertOut divides by it. With no current unit, both return the
 * number unchanged. The last test installs a size table, selects a shape and reads its length and
 * area as the sheet formats them.
 */
#include <gtest/gtest.h>

#include "core/model/base/kobject.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kunittable.h"

namespace {

// There are five length units and the second is current by default, so ConvertIn(1) gives 10.
// There are two angle units and the first is current.
TEST(KUnit, BuiltInTables) {
    KUnitTable units;
    const KLenUnitTable* lengths = units.GetLenUnitTable();
    ASSERT_EQ(lengths->GetCount(), 5);
    EXPECT_EQ(lengths->GetAt(0)->GetUintName(), "毫米");
    EXPECT_EQ(lengths->GetAt(4)->GetUintName(), "英尺");
    EXPECT_EQ(units.GetCurrLenUnit(), units.GetLenUnitTable()->GetAt(1));
    EXPECT_DOUBLE_EQ(lengths->ConvertIn(1), 10);

    const KAngleUnitTable* angles = units.GetAngleUnitTable();
    ASSERT_EQ(angles->GetCount(), 2);
    EXPECT_EQ(angles->GetAt(1)->GetEnumID(), 1u);  // both angle units carry id 1
    EXPECT_EQ(angles->GetAt(1)->GetCoeff(), 57.29578);
    EXPECT_EQ(units.GetCurrAngUnit(), units.GetAngleUnitTable()->GetAt(0));

    KLenUnit plain;
    // A default unit has an all-ones id and a coefficient of 1.
    EXPECT_EQ(plain.GetEnumID(), 0xFFFFFFFFu);
    EXPECT_EQ(plain.GetCoeff(), 1.0);
}

TEST(KUnit, ConversionsThroughEachCurrentUnit) {
    struct Case {
        bool angle;
        int unit;
        double in;         // typed in the unit
        double internal;   // millimetres or degrees
    };
    // Each case is checked both ways: ConvertIn of the typed value must give the internal value,
    // and ConvertOut of that must give the typed value back. For example, unit 4 turns 1 into
    // 304.8.
    const Case cases[] = {
        {false, 0, 12.5, 12.5},  {false, 1, 2.5, 25},     {false, 2, 2.5, 2500},
        {false, 3, 1, 25.4},     {false, 3, 10, 254},     {false, 4, 1, 304.8},
        {true, 0, 90, 90},       {true, 1, 1, 57.29578},
    };
    for (const Case& c : cases) {
        KUnitTable units;
        double in = 0;
        double out = 0;
        if (c.angle) {
            KAngleUnitTable* table = units.GetAngleUnitTable();
            table->SetCurrAngUnit(table->GetAt(c.unit));
            in = table->ConvertIn(c.in);
            out = table->ConvertOut(c.internal);
        } else {
            KLenUnitTable* table = units.GetLenUnitTable();
            table->SetCurrLenUnit(table->GetAt(c.unit));
            in = table->ConvertIn(c.in);
            out = table->ConvertOut(c.internal);
        }
        EXPECT_NEAR(in, c.internal, 1e-9) << c.angle << " " << c.unit;
        EXPECT_NEAR(out, c.in, 1e-9) << c.angle << " " << c.unit;
    }
}

TEST(KUnit, NoCurrentUnitLeavesNumbers) {
    KLenUnitTable lengths;
    lengths.SetCurrLenUnit(nullptr);
    EXPECT_EQ(lengths.ConvertIn(7.25), 7.25);
    EXPECT_EQ(lengths.ConvertOut(7.25), 7.25);
    KAngleUnitTable angles;
    angles.SetCurrAngUnit(nullptr);
    EXPECT_EQ(angles.ConvertIn(3), 3);
}

TEST(KUnit, CopiesReferToTheirOwnUnits) {
    KUnitTable source;
    KLenUnitTable* lengths = source.GetLenUnitTable();
    lengths->SetCurrLenUnit(lengths->GetAt(3));

    // The copy's current unit points at the element with the same index, 3, in its own table, not
    // at the source's element. Changing the copy's current unit therefore leaves the source alone.
    KUnitTable copy(source);
    EXPECT_EQ(copy.GetLenUnitTable()->FindUint(copy.GetCurrLenUnit()), 3);
    EXPECT_NE(copy.GetCurrLenUnit(), source.GetCurrLenUnit());
    copy.GetLenUnitTable()->SetCurrLenUnit(copy.GetLenUnitTable()->GetAt(2));
    EXPECT_EQ(source.GetCurrLenUnit()->GetUintName(), "英寸");

    KUnitTable assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetCurrLenUnit()->GetUintName(), "英寸");
    EXPECT_NE(assigned.GetCurrLenUnit(), source.GetCurrLenUnit());
}

TEST(KUnit, FindUintAndCurrentUnitGoByIdentity) {
    KLenUnitTable lengths;
    KLenUnit equal = *lengths.GetAt(3);
    // FindUint compares addresses, so an equal copy is not found and gives -1.
    EXPECT_EQ(lengths.FindUint(&equal), -1);
    EXPECT_EQ(lengths.FindUint(lengths.GetAt(3)), 3);
    // A unit that is not an element never becomes current.
    lengths.SetCurrLenUnit(&equal);
    EXPECT_EQ(lengths.GetCurrLenUnit(), lengths.GetAt(1));

    // User units appended after the current unit was chosen keep it valid.
    lengths.SetCurrLenUnit(lengths.GetAt(3));
    for (int i = 0; i < 40; ++i) {
        // Adding 40 units may move the storage, yet the current unit still reads as the same unit
        // afterwards.
        lengths.Add(KLenUnit(100 + i, "u", 1.0 + i));
    }
    EXPECT_EQ(lengths.GetCurrLenUnit()->GetUintName(), "英寸");
    EXPECT_DOUBLE_EQ(lengths.ConvertIn(1), 25.4);

    // Empty keeps the five built-in units and resets the current unit to the second one.
    lengths.Empty();
    EXPECT_EQ(lengths.GetCount(), 5);
    EXPECT_EQ(lengths.GetCurrLenUnit(), lengths.GetAt(1));
}

// The property sheet shows lengths and areas in the display unit.
class Square : public KObject {
public:
    // A stand-alone object whose length and area are usable, so both reach the property sheet.
    int GetObjectID() const override { return 1; }
    bool IsLenUsable() const override { return true; }
    double GetLength() const override { return -125.0; }
    bool IsAreaUsable() const override { return true; }
    double GetArea() const override { return 2500.0; }
    void Draw(KDC*) const override {}
    void DrawSelect(KDC*) const override {}
    void DrawUnActive(KDC*) const override {}
    void DrawDelete(KDC*) const override {}
};

TEST(KUnit, PropertySheetShowsLengthsInTheDisplayUnit) {
    KSizeTable sizes;
    KGlobalData::SetSysSizeTable(&sizes);
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    table->Empty();
    Square square;
    // Selecting the square fills the system property table. The size table must be installed while
    // that happens and can be removed afterwards.
    square.Selected(-1);
    KGlobalData::SetSysSizeTable(nullptr);
    ASSERT_EQ(table->GetPropertyGroupCount(), 1);
    KPropertyGroup* group = table->GetAtPropertyGroup(0);
    ASSERT_EQ(group->GetPopertyCount(), 3);
    // A length of -125 shows as 12.5, so the value is divided by 10 and the sign is dropped. An
    // area of 2500 shows as 25, divided by 100.
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "12.5");  // centimetres
    EXPECT_EQ(group->GetAtPoperty(2)->GetValue(), "25");    // square centimetres
    table->Empty();
}

}  // namespace
