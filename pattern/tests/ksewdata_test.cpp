/*
 * Tests KSewData, the per-piece store of seam records: type captions and defaults, how Add files
 * its extra amount texts by corner type and updates an edge it already holds, and the default
 * amount in the user's unit. It also covers deleting and replacing points, collecting every amount
 * for a context, cloning through a copy context, and the binary save and load format, including
 * older versions that lack later amounts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/ksystemsetting.h"
#include "grading_test_support.h"
#include "pattern/grading/ksewdata.h"
#include "platform/testing/klocaletest.h"

using namespace grading_test;

namespace {

// An object of type id 0, which seam records never hold.
class Untyped : public KObject {
public:
    // Id 0 lets DeleteObject be handed an object that no seam record can contain, which must
    // answer 0.
    int GetObjectID() const override { return 0; }
    void Draw(KDC*) const override {}
    void DrawSelect(KDC*) const override {}
    void DrawUnActive(KDC*) const override {}
    void DrawDelete(KDC*) const override {}
};

TEST(KSewData, TypeCaptionsAndDefaults) {
    // Captions are indexed by type value; type 8, past the end, gives an empty caption, and only
    // the first six types can start an edge.
    const char* captions[] = {"普通类型",       "净边垂直类型", "毛边垂直类型", "平分线剪尖角类型",
                              "净边相交剪尖角", "对折类型",     "自然类型",     "平行四边形类型"};
    for (int type = 0; type < kSewEndTypeCount; ++type) {
        EXPECT_STREQ(GetPointSewTypeCaption(type), captions[type]);
    }
    EXPECT_STREQ(GetPointSewTypeCaption(8), "");
    EXPECT_EQ(kSewStartTypeCount, 6);

    KSewInfo info;
    for (const KData* amount : {&info.startVert, &info.endVert, &info.extend1, &info.extend2}) {
        EXPECT_EQ(amount->GetDataType(), kDataLength);
        EXPECT_EQ(amount->GetValue(), 0.0);
    }
    EXPECT_EQ(info.startValue.GetDataType(), kDataGeneric);
    EXPECT_EQ(info.startValue.GetData(), "");

    // With no settings installed the default is 10; an installed setting's DefaultSewWidth takes
    // over.
    EXPECT_EQ(KSewData().GetDefaultValue(), 10.0);  // no settings installed
    KSystemSetting setting;
    setting.DefaultSewWidth = 7.5;
    KGlobalData::SetSystemSetting(&setting);
    EXPECT_EQ(KSewData().GetDefaultValue(), 7.5);
    // The setting is taken off again so later tests see no settings.
    KGlobalData::SetSystemSetting(nullptr);
}

TEST(KSewData, AddSortsTheExtraTextsByCornerType) {
    KPoint a(0, 0), b(100, 0);
    struct Case {
        const char* what;
        int curve, hem;
        KPointSewTypeEum startType, endType;
        int wantStart, wantEnd;
        const char *value, *startCut, *startVert, *endCut, *endVert, *extend1, *extend2;
    };
    // The two extra texts "3" and "4" go to whichever field the corner type uses: cut, vert, or
    // both extensions for a parallelogram end, which then leaves the clean-vert start with no vert
    // text. Fold and natural ends take none. A straight fold edge is reset to types 0 with amount
    // "0", while a curved one keeps what was given.
    const Case cases[] = {
        {"plain fold line", 0, 1, kSewTypeCleanVert, kSewTypeBisectorCut, 0, 0, "0", "", "", "", "", "", ""},
        {"curved fold keeps", 1, 1, kSewTypeCleanVert, kSewTypeBisectorCut, 1, 3, "12", "", "3", "4", "", "", ""},
        {"perpendicular ends", 0, 0, kSewTypeCoarseVert, kSewTypeCleanVert, 2, 1, "12", "", "3", "", "4", "", ""},
        {"cut ends", 0, 0, kSewTypeBisectorCut, kSewTypeBisectorCut, 3, 3, "12", "3", "", "4", "", "", ""},
        {"parallelogram", 0, 0, kSewTypeCleanVert, kSewTypeParallelogram, 1, 7, "12", "", "", "", "", "3", "4"},
        {"no extra", 0, 0, kSewTypeFold, kSewTypeNatural, 5, 6, "12", "", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        KSewData sew;
        sew.Add(&a, &b, c.curve, c.startType, "12", "3", c.endType, "12", "4", c.hem);
        ASSERT_EQ(sew.GetSewInfoA().size(), 1u) << c.what;
        const KSewInfo& info = sew.GetSewInfoA()[0];
        EXPECT_EQ(info.startType, c.wantStart) << c.what;
        EXPECT_EQ(info.endType, c.wantEnd) << c.what;
        EXPECT_EQ(info.hem, c.hem) << c.what;
        EXPECT_EQ(info.startValue.GetData(), c.value) << c.what;
        EXPECT_EQ(info.endValue.GetData(), c.value) << c.what;
        EXPECT_EQ(info.startCut.GetData(), c.startCut) << c.what;
        EXPECT_EQ(info.startVert.GetData(), c.startVert) << c.what;
        EXPECT_EQ(info.endCut.GetData(), c.endCut) << c.what;
        EXPECT_EQ(info.endVert.GetData(), c.endVert) << c.what;
        EXPECT_EQ(info.extend1.GetData(), c.extend1) << c.what;
        EXPECT_EQ(info.extend2.GetData(), c.extend2) << c.what;
        // Each amount is a length holding its leading number.
        for (const KData* v : {&info.startValue, &info.startCut, &info.startVert, &info.extend1,
                               &info.extend2}) {
            EXPECT_EQ(v->GetDataType(), kDataLength) << c.what;
            // Each amount holds the number its text starts with.
            EXPECT_EQ(v->GetValue(), KString::GetLeadingValue(v->GetData())) << c.what;
        }
    }
}

TEST(KSewData, AddReadsTheLeadingNumberInTheUserUnitWhateverTheLocale) {
    KScopedLocale comma(kCommaDecimalLocale);
    ASSERT_TRUE(comma.ok());
    InstalledSizes sizes(1, 0);
    sizes.UseLength(InstalledSizes::kCentimetre);
    KPoint a, b;
    KSewData sew;
    // In centimetres with a comma locale, "1.5+A" is kept as text while its leading 1.5 is read
    // with a point and stored as 15.0; "0.8" gives 8.0.
    sew.Add(&a, &b, 0, kSewTypeNormal, "1.5+A", "", kSewTypeNormal, "0.8", "", 0);
    const KSewInfo& info = sew.GetSewInfoA()[0];
    EXPECT_EQ(info.startValue.GetData(), "1.5+A");
    EXPECT_DOUBLE_EQ(info.startValue.GetValue(), 15.0);
    EXPECT_DOUBLE_EQ(info.endValue.GetValue(), 8.0);
}

TEST(KSewData, AddUpdatesTheEdgeInEitherOrderAndKeepsItsDirection) {
    KPoint a, b, c;
    KSewData sew;
    sew.Add(&a, &b, 0, kSewTypeNormal, "10", "", kSewTypeNormal, "10", "", 0);
    // The curve flag makes a separate record for the same two points.
    sew.Add(&a, &b, 1, kSewTypeNormal, "20", "", kSewTypeNormal, "20", "", 0);  // the curve
    // Reversed points with curve 0 update the first record in place: its types and texts change
    // while a stays point1.
    sew.Add(&b, &a, 0, kSewTypeFold, "5", "", kSewTypeNormal, "6", "", 0);
    ASSERT_EQ(sew.GetSewInfoA().size(), 2u);
    const KSewInfo& straight = sew.GetSewInfoA()[0];
    EXPECT_EQ(straight.point1, &a);
    EXPECT_EQ(straight.point2, &b);
    EXPECT_EQ(straight.startType, kSewTypeFold);
    EXPECT_EQ(straight.startValue.GetData(), "5");
    EXPECT_EQ(straight.endValue.GetData(), "6");
    EXPECT_EQ(sew.Find(&b, &a, 1), &sew.GetSewInfoA()[1]);
    EXPECT_EQ(sew.Find(&a, &c, 0), nullptr);

    // CanHem answers 1 until a record has hem set; GetHemInfo then returns the first such record,
    // here at index 2.
    EXPECT_EQ(sew.CanHem(), 1);
    EXPECT_EQ(sew.GetHemInfo(), nullptr);
    sew.Add(&b, &c, 0, kSewTypeNormal, "1", "", kSewTypeNormal, "1", "", 1);
    sew.Add(&c, &a, 0, kSewTypeNormal, "1", "", kSewTypeNormal, "1", "", 1);
    EXPECT_EQ(sew.CanHem(), 0);
    EXPECT_EQ(sew.GetHemInfo(), &sew.GetSewInfoA()[2]);
}

TEST(KSewData, DefaultAmountInTheUserUnit) {
    InstalledSizes sizes(1, 0);
    sizes.UseLength(InstalledSizes::kCentimetre);
    KSewData sew;
    sew.SetDefaultUserValue(1.5);
    EXPECT_DOUBLE_EQ(sew.GetDefaultValue(), 15.0);
    EXPECT_DOUBLE_EQ(sew.GetDefaultUserValue(), 1.5);
}

TEST(KSewData, DeleteReplaceAndCollect) {
    KPoint a, b, c, d;
    Untyped untyped;
    KSewData sew;
    sew.Add(&a, &b, 0, kSewTypeNormal, "1", "", kSewTypeParallelogram, "2", "3", 0);
    sew.Add(&b, &c, 0, kSewTypeNormal, "1", "", kSewTypeNormal, "1", "", 0);
    sew.Add(&c, &d, 0, kSewTypeNormal, "1", "", kSewTypeNormal, "1", "", 0);

    // Every amount reaches the context, the extensions last, so that a change
    // of unit rewrites their texts too.
    KReadData collected;
    // Three records of eight amounts each give 24 entries: startValue at 0, endVert at 5, then
    // extend1 and extend2 at 6 and 7.
    sew.CollectData(&collected);
    ASSERT_EQ(collected.GetDataSize(), 24);
    const KSewInfo& first = sew.GetSewInfoA()[0];
    EXPECT_EQ(collected.GetAtData(0), &first.startValue);
    EXPECT_EQ(collected.GetAtData(5), &first.endVert);
    EXPECT_EQ(collected.GetAtData(6), &first.extend1);
    EXPECT_EQ(collected.GetAtData(7), &first.extend2);

    EXPECT_EQ(sew.DeleteObject(&untyped), 0);
    // After the swap, a is in the first and the last record.
    sew.ReplaceObject(&d, &a);
    EXPECT_EQ(sew.GetSewInfoA()[2].point2, &a);
    // Both records holding a are removed, leaving only b to c.
    EXPECT_EQ(sew.DeleteObject(&a), 1);  // in the first and the last record
    ASSERT_EQ(sew.GetSewInfoA().size(), 1u);
    EXPECT_EQ(sew.GetSewInfoA()[0].point1, &b);
    // d is in no record by now: the call still answers 1 and removes nothing.
    EXPECT_EQ(sew.DeleteObject(&d), 1);
    EXPECT_EQ(sew.GetSewInfoA().size(), 1u);
}

TEST(KSewData, CloneMapsPointsToTheirClones) {
    KNameSpace factory;
    KPoint a(1, 2), b(3, 4), stranger;
    KSewData sew;
    sew.GetOutline().m_x = {0, 10, 10};
    sew.GetOutline().m_y = {0, 0, 10};
    sew.SetUseDefault(1);
    sew.SetDefaultValue(8);
    sew.Add(&a, &b, 0, kSewTypeNormal, "1", "", kSewTypeNormal, "2", "", 0);
    sew.Add(&b, &stranger, 1, kSewTypeNormal, "3", "", kSewTypeNormal, "4", "", 0);
    KReadCopyData copy(&factory);
    copy.GetReadData().AddObject(&a);
    copy.GetReadData().AddObject(&b);
    // Only a and b are registered for cloning, so stranger has no clone.
    copy.CreateClone();

    std::unique_ptr<KSewData> clone = sew.Clone(&copy);
    EXPECT_EQ(clone->GetOutline().m_x, sew.GetOutline().m_x);
    EXPECT_EQ(clone->GetUseDefault(), 1);
    EXPECT_EQ(clone->GetDefaultValue(), 8.0);
    ASSERT_EQ(clone->GetSewInfoA().size(), 2u);
    EXPECT_EQ(clone->GetSewInfoA()[0].point1, copy.FindCloneObject(&a));
    EXPECT_EQ(clone->GetSewInfoA()[0].point2, copy.FindCloneObject(&b));
    EXPECT_NE(clone->GetSewInfoA()[0].point1, nullptr);
    // A point without a clone becomes null in the clone while its texts are still copied.
    EXPECT_EQ(clone->GetSewInfoA()[1].point2, nullptr);
    EXPECT_EQ(clone->GetSewInfoA()[1].endValue.GetData(), "4");
}

// A seam record of one edge with every amount set; a and b are objects 0
// and 1 of the context.
struct SewFixture {
    KPoint a{0, 0}, b{100, 0};
    KSewData sew;
    KReadData data;
    SewFixture() {
        sew.SetUseDefault(1);
        sew.SetDefaultValue(10);
        sew.Add(&a, &b, 1, kSewTypeCleanVert, "5", "6", kSewTypeParallelogram, "7", "8", 0);
        KSewInfo& info = sew.GetSewInfoA()[0];
        info.startVert = Length("2", 2);
        info.endVert = Length("3", 3);
        data.AddObject(&a);
        data.AddObject(&b);
        // Version 11 makes the loader read every amount field.
        data.SetVersion(11);
    }
};

TEST(KSewData, RecordBytesAndRoundTrip) {
    SewFixture f;
    const std::string bytes = Saved(f.sew, &f.data);
    const KSewInfo& info = f.sew.GetSewInfoA()[0];
    // Points are saved as indices in the context: a is 0 and b is 1.
    const std::string expected =
        std::string("00000000" "01000000" "00000000" "ffffffff" "00000000" "ffffffff")  // outline base
        + "00000000" "00000000"     // no vertices, no flags
        + "01000000"                // useDefault
        + "0000000000002440"        // defaultValue 10.0
        + "01000000"                // one record
        + "00000000" "01000000"     // point1 a, point2 b
        + "01000000" "00000000"     // curve, hem
        + "01000000" "07000000"     // startType 1, endType 7
        + ValueHex(info.startValue) + ValueHex(info.endValue) + ValueHex(info.startCut) +
        ValueHex(info.endCut) + ValueHex(info.startVert) + ValueHex(info.endVert) +
        ValueHex(info.extend1) + ValueHex(info.extend2);
    EXPECT_EQ(Hex(bytes), expected);

    KFile file(bytes);
    KSewData loaded;
    // Load appends to the records already held, so the extra record is erased before comparing.
    loaded.Add(&f.b, &f.a, 0, kSewTypeNormal, "1", "", kSewTypeNormal, "1", "", 0);
    ASSERT_TRUE(loaded.Load(&file, &f.data));
    ASSERT_EQ(loaded.GetSewInfoA().size(), 2u);  // appended
    loaded.GetSewInfoA().erase(loaded.GetSewInfoA().begin());
    EXPECT_EQ(loaded.GetSewInfoA()[0].point1, &f.a);
    EXPECT_EQ(loaded.GetSewInfoA()[0].extend2.GetData(), "8");
    EXPECT_EQ(Saved(loaded, &f.data), bytes);
    // ExpectTruncationsFail is run on the same bytes.
    ExpectTruncationsFail<KSewData>(bytes, &f.data);
}

TEST(KSewData, OlderVersionsLeaveLaterAmountsAtZero) {
    SewFixture f;
    const std::string full = Saved(f.sew, &f.data);
    const KSewInfo& info = f.sew.GetSewInfoA()[0];
    const size_t vertBytes = (ValueHex(info.startVert) + ValueHex(info.endVert)).size() / 2;
    const size_t extendBytes = (ValueHex(info.extend1) + ValueHex(info.extend2)).size() / 2;
    struct Case {
        int version;
        size_t cut;
        double vert, extend;
    };
    // Version 2 reads neither the vert nor the extension amounts, version 3 reads the verts and
    // version 4 both; each case cuts the bytes its version lacks, so vert is 2 only from version 3
    // on and extension 6 (extend1) only at 4.
    const Case cases[] = {{2, vertBytes + extendBytes, 0, 0}, {3, extendBytes, 2, 0}, {4, 0, 2, 6}};
    // The trailing 42 proves the loader stops exactly at the end of the shorter record.
    const std::string next("\x2a\x00\x00\x00", 4);  // the field after the record
    for (const Case& c : cases) {
        f.data.SetVersion(c.version);
        KFile file(full.substr(0, full.size() - c.cut) + next);
        KSewData loaded;
        ASSERT_TRUE(loaded.Load(&file, &f.data)) << c.version;
        const KSewInfo& read = loaded.GetSewInfoA()[0];
        EXPECT_EQ(read.startVert.GetValue(), c.vert) << c.version;
        EXPECT_EQ(read.extend1.GetValue(), c.extend) << c.version;
        // An extension the version does not read still has the length type.
        EXPECT_EQ(read.extend2.GetDataType(), kDataLength) << c.version;
        int32_t following = 0;
        EXPECT_TRUE(file.ReadInt(following));
        EXPECT_EQ(following, 42) << c.version;
    }
}

}  // namespace
