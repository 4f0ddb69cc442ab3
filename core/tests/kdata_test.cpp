/*
 * Tests the value classes. KData holds a sign, an unsigned stored value and a text. Setting a user
 * value converts through the installed size table's current length or angle unit and leaves typed
 * text alone. InitValue splits off the sign and folds a numeric change into a formula's trailing
 * constant. Every value class writes a record that reads back to the same bytes and refuses any
 * cut-short prefix. Clones and copies get a unique index of -1, while assignment keeps the
 * target's own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/file/kfile.h"
#include "platform/testing/klocaletest.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/kuniquespace.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "core/model/values/kdata2.h"
#include "core/model/values/kdoubledata.h"
#include "core/model/values/kintdata.h"
#include "core/model/values/ksimpledata.h"
#include "core/model/values/kstringdata.h"

namespace {

// Values convert through the installed size table's current units; every
// case runs under the C locale and under a comma-decimal one.
class KDataUnits : public KLocaleTest {
protected:
    void SetUp() override {
        KLocaleTest::SetUp();
        // The table stays installed only for the test's length; TearDown resets it to null, so
        // plain TEST cases such as NoSizeTableMeansNoConversion run with no conversion at all.
        KGlobalData::SetSysSizeTable(&m_sizes);
    }
    void TearDown() override { KGlobalData::SetSysSizeTable(nullptr); }
    // Index is a position in the table's unit list; the named constants below pick the entries the
    // tests treat as centimetre, inch and radian.
    void UseLength(int index) {
        KLenUnitTable* lengths = m_sizes.GetUnitTable()->GetLenUnitTable();
        lengths->SetCurrLenUnit(lengths->GetAt(index));
    }
    void UseAngle(int index) {
        KAngleUnitTable* angles = m_sizes.GetUnitTable()->GetAngleUnitTable();
        angles->SetCurrAngUnit(angles->GetAt(index));
    }
    static constexpr int kCentimetre = 1;
    static constexpr int kInch = 3;
    static constexpr int kRadian = 1;

    KSizeTable m_sizes;
};

// SetSign keeps only the direction of its argument, and both zeros count as positive.
TEST(KData, NewValueAndSigns) {
    KData data;
    EXPECT_EQ(data.GetSign(), 1.0);
    EXPECT_EQ(data.GetDataType(), kDataGeneric);
    EXPECT_EQ(data.GetValue(), 0.0);
    EXPECT_NE(data.IsEmpty(), 0);
    EXPECT_EQ(data.GetUniqueIndex(), -1);

    const struct {
        double given;
        double sign;
    } signs[] = {{0.0, 1.0}, {-0.5, -1.0}, {3.0, 1.0}, {-0.0, 1.0}};
    for (const auto& c : signs) {
        data.SetSign(c.given);
        EXPECT_EQ(data.GetSign(), c.sign) << c.given;
    }
    data.SetUnsignedValue(12);
    data.SetSign(-1);
    // GetValue is sign times unsigned value: 12 with sign -1 gives -12.
    EXPECT_EQ(data.GetValue(), -12.0);
}

TEST_P(KDataUnits, SetValueRewritesTextByType) {
    UseLength(kCentimetre);
    KData length("L", kDataLength);
    // In centimetres a user 2.5 is stored as 25, and the text is written as given.
    length.SetUserValue(2.5);
    EXPECT_EQ(length.GetUnsignedValue(), 25.0);
    EXPECT_EQ(length.GetData(), "2.5");
    length.SetUserValue(3);  // a typed text survives numeric updates
    EXPECT_EQ(length.GetUnsignedValue(), 30.0);
    EXPECT_EQ(length.GetData(), "2.5");
    // GetUserValue converts back from the stored value, not the text: 30 / 10 = 3.
    EXPECT_DOUBLE_EQ(length.GetUserValue(), 3.0);

    KData generic;
    // Generic data rewrites its text on each SetValue, with no trailing zeros.
    generic.SetValue(1.5);
    EXPECT_EQ(generic.GetData(), "1.5");
    generic.SetValue(2);
    EXPECT_EQ(generic.GetData(), "2");
    generic.SetValue(-1234567.125);
    EXPECT_EQ(generic.GetData(), "-1234567.125");

    KData ratio(kDataNumber);
    ratio.SetValue(0.125);
    EXPECT_EQ(ratio.GetData(), "0.125");
    // For a number the second SetValue leaves the text written by the first.
    ratio.SetValue(7);
    EXPECT_EQ(ratio.GetData(), "0.125");

    UseAngle(kRadian);
    KData angle(kDataAngle);
    angle.SetUserValue(1);
    // With radians current, a user 1 is stored as 57.29578, while the text stays "1".
    EXPECT_DOUBLE_EQ(angle.GetUnsignedValue(), 57.29578);
    EXPECT_EQ(angle.GetData(), "1");
}

TEST(KData, NoSizeTableMeansNoConversion) {
    KData length(kDataLength);
    length.SetUserValue(2.5);
    EXPECT_EQ(length.GetUnsignedValue(), 2.5);
    EXPECT_EQ(length.GetUserValue(), 2.5);
}

TEST_P(KDataUnits, InitValueSplitsSignAndKeepsFormulas) {
    UseLength(kCentimetre);
    struct Case {
        KDataTypeEnum type;
        std::string text;  // before
        double x;
        int split;
        double sign;
        double unsignedValue;
        std::string after;
    };
    // With split 1 a negative length moves its sign out: -12 gives sign -1, unsigned 12, text
    // "1.2". A formula absorbs the change from the old 45 in centimetres: 55 - 45 = 10 adds 1 to
    // "+2", and 55.5 - 45 = 10.5 adds 1.05. A formula with no constant gains "+1". A number keeps
    // its formula, and its negative value stays unsigned even with split 1.
    const Case cases[] = {
        {kDataLength, "", -12, 1, -1.0, 12, "1.2"},
        {kDataLength, "", -12, 0, 1.0, -12, "-1.2"},
        {kDataLength, "3", 45, 1, 1.0, 45, "4.5"},
        {kDataLength, "A/4+2", 55, 1, 1.0, 55, "A/4+3"},  // 10 mm folded in as 1 cm
        {kDataLength, "A/4", 55, 0, 1.0, 55, "A/4+1"},
        {kDataNumber, "A*2", 7, 1, 1.0, 7, "A*2"},
        {kDataNumber, "", -7.5, 1, 1.0, -7.5, "-7.5"},
        {kDataGeneric, "A", 2, 1, 1.0, 2, "2"},
        {kDataGeneric, "", 12.5, 0, 1.0, 12.5, "12.5"},
        {kDataLength, "A/4+2", 55.5, 1, 1.0, 55.5, "A/4+3.05"},
    };
    for (const Case& c : cases) {
        KData data(c.type);
        data.SetData(c.text);
        // Each case starts from 45 so that the formula cases have a known old value.
        data.SetUnsignedValue(45);
        data.InitValue(c.x, c.split);
        EXPECT_EQ(data.GetSign(), c.sign) << c.text << " " << c.x;
        EXPECT_DOUBLE_EQ(data.GetUnsignedValue(), c.unsignedValue) << c.text << " " << c.x;
        EXPECT_EQ(data.GetData(), c.after) << c.text << " " << c.x;
    }
}

// A record written and read back for every value class.
TEST(KData, RecordsRoundTripAndRejectTruncation) {
    KIntData integer;
    integer.SetValue(-7);
    KDoubleData real;
    real.SetValue(0.1);
    KStringData text;
    text.SetValue("前片");
    KSimpleData simple("胸围", 96.5);
    KData value("袖长", kDataLength);
    value.SetData("A/4+2");
    value.SetUnsignedValue(45);
    value.SetSign(-1);
    KData2 pair("移动", kDataLength);
    pair.SetData(0, "1");
    pair.SetData(1, "B");
    pair.SetUserValue(0, 1);

    const KDataObject* originals[] = {&integer, &real, &text, &simple, &value, &pair};
    const std::function<std::unique_ptr<KDataObject>()> makers[] = {
        [] { return std::make_unique<KIntData>(); },    [] { return std::make_unique<KDoubleData>(); },
        [] { return std::make_unique<KStringData>(); }, [] { return std::make_unique<KSimpleData>(); },
        [] { return std::make_unique<KData>(); },       [] { return std::make_unique<KData2>(); },
    };
    for (int i = 0; i < 6; ++i) {
        // Data IDs run 1 to 6 in the order of originals.
        EXPECT_EQ(originals[i]->GetDataID(), i + 1);
        KFile file;
        ASSERT_TRUE(originals[i]->Save(&file));
        KFile in(file.Bytes());
        std::unique_ptr<KDataObject> loaded = makers[i]();
        ASSERT_TRUE(loaded->Load(&in)) << i;
        // A record is read to its end, with no bytes left over.
        EXPECT_EQ(in.Remaining(), 0u);
        KFile again;
        loaded->Save(&again);
        EXPECT_EQ(again.Bytes(), file.Bytes()) << i;
        // Every strict prefix, the empty one included, must fail to load.
        for (size_t size = 0; size < file.Bytes().size(); ++size) {
            KFile cut(file.Bytes().substr(0, size));
            EXPECT_FALSE(makers[i]()->Load(&cut)) << i << " cut at " << size;
        }
    }
}

TEST(KData, RecordBytes) {
    KData value("L", kDataLength);
    value.SetSign(-1);
    value.SetData("2");
    value.SetUnsignedValue(20);
    KFile file;
    value.Save(&file);
    // Lengths are 4-byte little-endian counts and doubles are 8 bytes. The explicit size 30 (5 + 4
    // + 8 + 5 + 8) is needed because the bytes contain NULs, which would otherwise end the string
    // early.
    const std::string expected(
        "\x01\x00\x00\x00" "L"                   // name
        "\x04\x00\x00\x00"                       // type: length
        "\x00\x00\x00\x00\x00\x00\xF0\xBF"       // sign -1.0
        "\x01\x00\x00\x00" "2"                   // text
        "\x00\x00\x00\x00\x00\x00\x34\x40",      // unsigned value 20.0
        30);
    EXPECT_EQ(file.Bytes(), expected);
}

TEST(KData, ClonesAndCopiesNeverTakeTheUniqueIndex) {
    KNameSpace factory;
    KReadCopyData copy(&factory);
    // The next CreateUniqueIndex answers one past this value, 41.
    KUniqueSpace::SetLastUnique(40);
    KData value("袖长", kDataLength);
    value.SetData("A/4");
    value.SetSign(-1);
    value.SetUnsignedValue(25);
    value.CreateUniqueIndex();
    EXPECT_EQ(value.GetUniqueIndex(), 41);

    // The clone keeps name, type, text and signed value but takes no unique index.
    std::unique_ptr<KDataObject> clone = value.Clone(&copy);
    auto* cloned = dynamic_cast<KData*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetUniqueIndex(), -1);
    EXPECT_EQ(cloned->GetDataName(), "袖长");
    EXPECT_EQ(cloned->GetDataType(), kDataLength);
    EXPECT_EQ(cloned->GetData(), "A/4");
    EXPECT_EQ(cloned->GetValue(), -25.0);

    KData copied(value);
    EXPECT_EQ(copied.GetUniqueIndex(), -1);
    KData assigned;
    assigned.SetUniqueIndex(7);
    // Assignment copies the value but leaves the target's own index, 7, in place.
    assigned = value;
    EXPECT_EQ(assigned.GetUniqueIndex(), 7);
    EXPECT_EQ(assigned.GetValue(), -25.0);

    // Copy from another class leaves the value as it is.
    KIntData other;
    assigned.Copy(other);
    EXPECT_EQ(assigned.GetData(), "A/4");
}

TEST_P(KDataUnits, PairHelpersUseTheGivenTable) {
    UseLength(kCentimetre);
    KUnitTable inches;
    // A separate table set to inches, passed explicitly, so the process-wide centimetre unit is
    // not touched.
    inches.GetLenUnitTable()->SetCurrLenUnit(inches.GetLenUnitTable()->GetAt(kInch));

    KData2 pair(kDataLength);
    pair.SetData(0, "A");
    // 254 stored is 10 inches (254 / 25.4), and the text is rewritten even over the formula "A".
    KData2::_SetValue(&pair, 0, 254, &inches);
    EXPECT_EQ(pair.GetValue(0), 254.0);
    EXPECT_EQ(pair.GetData(0), "10");  // overwritten even over a formula
    // 2 inches are stored as 50.8.
    KData2::_SetUserValue(&pair, 1, 2, &inches);
    EXPECT_DOUBLE_EQ(pair.GetValue(1), 50.8);
    EXPECT_EQ(pair.GetData(1), "2");
    EXPECT_DOUBLE_EQ(KData2::_GetUserValue(&pair, 1, &inches), 2.0);
    // A null table returns the stored value unconverted.
    EXPECT_DOUBLE_EQ(KData2::_GetUserValue(&pair, 1, nullptr), 50.8);
    // With a null table the text is the raw stored value.
    KData2::_SetValue(&pair, 1, 12.5, nullptr);
    EXPECT_EQ(pair.GetData(1), "12.5");

    // Without a table argument the process-wide unit (centimetre) counts.
    KData2 plain(kDataLength);
    // The form without a table uses the installed centimetre unit: 4 is stored as 40.
    plain.SetUserValue(1, 4);
    EXPECT_EQ(plain.GetValue(1), 40.0);
    EXPECT_EQ(plain.GetData(1), "4");
    EXPECT_DOUBLE_EQ(plain.GetUserValue(1), 4.0);
    EXPECT_EQ(plain.GetData(0), "");  // any index but 0 is the second
    // Index 7 is not 0, so it writes the second entry.
    plain.SetData(7, "x");
    EXPECT_EQ(plain.GetData(1), "x");
}

// Expected texts such as "2.5" must hold under both locales, so formatting never uses a
// comma-decimal locale's separator.
VZ_INSTANTIATE_LOCALES(KDataUnits);

}  // namespace
