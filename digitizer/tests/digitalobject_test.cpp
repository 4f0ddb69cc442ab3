/*
 * Tests the digitizer profile (DigitalObject), the list of profiles (DigitalObjectArray) with its
 * binary settings file, and the ASCII record decoder. Profiles come from the sample FullProfile.
 * Files are built in memory through KFile, including hand-written version 1.0 and 2.0 files, to
 * check loading of old records, rejection of damaged or truncated files, and byte-for-byte round
 * trips. One test uses KTraceFolder, so the settings file is written to a temporary program
 * folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "digitizer/device/digitalasciiformats.h"
#include "digitizer/device/digitalobject.h"
#include "digitizer/device/digitalobjectarray.h"
#include "digitizer/testing/kdsampleprofiles.h"
#include "digitizer/testing/ktracefolder.h"
#include "platform/file/kfile.h"

namespace {

using kdsample::FullProfile;

// Saving is expected to succeed; the bytes are returned for comparison or reloading.
std::string SaveList(const DigitalObjectArray& list) {
    KFile file;
    EXPECT_EQ(list.SaveFile(&file), 1);
    return file.Bytes();
}

TEST(DigitalObject, DefaultsAndInitDataKeepsFormatStringsAndPort) {
    DigitalObject profile = FullProfile();
    profile.InitData();
    EXPECT_EQ(profile.GetName(), "未知设备");
    EXPECT_EQ(profile.GetFormat(), "AA XXXXX YYYYY");
    EXPECT_EQ(profile.GetAtInitData(4), "init4");
    EXPECT_EQ(profile.GetSetting(), (CPortSetting{3, 19200, 'E', 7, 2}));
    EXPECT_EQ(profile.GetCharCount(), 16);
    EXPECT_EQ(profile.GetLength(), 1000);
    EXPECT_EQ(profile.GetWidth(), 1200);
    EXPECT_EQ(profile.GetStep(), 10);
    EXPECT_EQ(profile.GetUpLeft(), 1);
    int first = 0, last = 0;
    // The column indexes read -1 although the format string is kept, so InitData does not derive
    // them again from the format.
    profile.GetXIndex(first, last);
    EXPECT_EQ(first, -1);
    char code[2] = {};
    // A key's default code is the key itself followed by a blank.
    profile.GetChar('C', code);
    EXPECT_EQ(std::string(code, 2), "C ");
    EXPECT_EQ(DigitalObject().GetSetting(), CPortSetting{});
    EXPECT_EQ(CPortSetting{}, (CPortSetting{2, 9600, 'N', 8, 1}));
}

TEST(DigitalObject, TemplateColumns) {
    struct Case {
        const char* format;
        int a[2], x[2], y[2];
        int valid;
    };
    // Each index pair gives the first and last column, inclusive. For example, in "AA XXXXX YYYYY"
    // the X run covers columns 3 to 7. A letter that is absent gives -1 for both ends.
    const Case cases[] = {
        {"AA XXXXX YYYYY", {0, 1}, {3, 7}, {9, 13}, 1},
        {"A,XXXX,YYYY", {0, 0}, {2, 5}, {7, 10}, 1},
        {"A XXXX", {0, 0}, {2, 5}, {-1, -1}, 0},  // no 'Y'
        {"", {-1, -1}, {-1, -1}, {-1, -1}, 0},
    };
    for (const Case& c : cases) {
        DigitalObject profile;
        profile.SetFormat(c.format);
        int f = 0, l = 0;
        profile.GetAIndex(f, l);
        EXPECT_EQ(f, c.a[0]) << c.format;
        EXPECT_EQ(l, c.a[1]) << c.format;
        profile.GetXIndex(f, l);
        EXPECT_EQ(f, c.x[0]) << c.format;
        EXPECT_EQ(l, c.x[1]) << c.format;
        profile.GetYIndex(f, l);
        EXPECT_EQ(f, c.y[0]) << c.format;
        EXPECT_EQ(l, c.y[1]) << c.format;
        EXPECT_EQ(profile.IsValidateFormat(), c.valid) << c.format;
    }
}

// Keys are '0' to '9' and 'A' to 'F'. MapKey compares the two code characters against the codes of
// the first CharCount keys and returns 0 when nothing matches.
TEST(DigitalObject, KeyCodes) {
    DigitalObject profile;
    profile.SetChar('3', "7");     // one character: a blank follows
    profile.SetChar('4', "xyz");   // the first two
    profile.SetChar('5', "");      // nothing
    profile.SetChar('G', "Q");     // no such key
    char code[2] = {'?', '?'};
    // Setting a code on a key outside the sixteen writes nothing, so the buffer keeps its '?'
    // marks.
    profile.GetChar('G', code);
    EXPECT_EQ(std::string(code, 2), "??");
    EXPECT_EQ(profile.MapKey("7 "), '3');
    EXPECT_EQ(profile.MapKey("xy"), '4');
    EXPECT_EQ(profile.MapKey("5 "), '5');
    EXPECT_EQ(profile.MapKey("Q "), 0);
    profile.SetCharCount(3);  // only '0' to '2' are searched
    EXPECT_EQ(profile.MapKey("7 "), 0);
    EXPECT_EQ(profile.MapKey("2 "), '2');
    profile.SetCharCount(0);
    EXPECT_EQ(profile.MapKey("0 "), 0);
    profile.SetCharCount(1000);  // a count from a file: still the sixteen
    EXPECT_EQ(profile.MapKey("F "), 'F');
    // A negative count searches nothing, as zero does.
    profile.SetCharCount(-5);
    EXPECT_EQ(profile.MapKey("0 "), 0);
}

TEST(DigitalObject, StepValueIsSinglePrecision) {
    DigitalObject profile;
    profile.SetStep(1000);
    EXPECT_EQ(profile.GetStepValue(), 1000.0f);
    profile.SetInch(1);
    // The expected value is 1000 / 25.4 rounded to a float, so the comparison is exact only in
    // single precision.
    EXPECT_EQ(profile.GetStepValue(), 39.37008f);
}

// The newest entry becomes current. Removing an entry before the current one moves the index down.
// Out-of-range reads give null, out-of-range removals are ignored, and an out-of-range SetCurrData
// leaves no current entry.
TEST(DigitalObjectArray, ListKeepsItsCurrentIndexAsDocumented) {
    DigitalObjectArray list;
    EXPECT_EQ(list.GetCurrData(), -1);
    list.AddData();
    list.AddData()->SetName("second");
    EXPECT_EQ(list.GetCurrData(), 1);
    EXPECT_EQ(list.GetAtData(2), nullptr);
    EXPECT_EQ(list.GetAtData(-1), nullptr);
    list.RemoveAtData(0);
    EXPECT_EQ(list.GetCurrData(), 0);
    EXPECT_EQ(list.GetAtData(0)->GetName(), "second");
    list.RemoveAtData(5);
    EXPECT_EQ(list.GetDataCount(), 1);
    list.SetCurrData(1);
    EXPECT_EQ(list.GetCurrData(), -1);
}

TEST(DigitalObjectArray, RoundTripKeepsEveryField) {
    DigitalObjectArray list;
    *list.AddData() = FullProfile();
    list.AddData();
    list.SetCurrData(0);
    const std::string bytes = SaveList(list);
    // The 34-byte header is laid out as in OldFile: the magic with its zero, the version double,
    // two ints, the record count and the current index.
    EXPECT_EQ(bytes.substr(0, 34), std::string("DigObject\0", 10) +
                                       std::string("\0\0\0\0\0\0\x08\x40", 8) +
                                       std::string("\0\0\0\0\0\0\0\0", 8) +
                                       std::string("\x02\0\0\0\0\0\0\0", 8));
    DigitalObjectArray loaded;
    KFile file(bytes);
    ASSERT_EQ(loaded.LoadFile(&file), 1);
    ASSERT_EQ(loaded.GetDataCount(), 2);
    EXPECT_EQ(loaded.GetCurrData(), 0);
    // Only the first record is compared with FullProfile. The second is a default one, still
    // covered by the byte comparison below.
    EXPECT_TRUE(*loaded.GetAtData(0) == FullProfile());
    EXPECT_EQ(SaveList(loaded), bytes);
}

// Files of version 1.0 and 2.0 as those versions wrote them.
std::string OldFile(double version, int count) {
    KFile file;
    file.WriteBytes(std::string("DigObject\0", 10));
    file.WriteDouble(version);
    file.WriteInt(0);
    file.WriteInt(0);
    file.WriteInt(count);
    file.WriteInt(0);
    // Each record holds the name, the format, five empty init strings, the key count, sixteen key
    // and code pairs, then the numeric fields and the parity byte.
    for (int p = 0; p < count; ++p) {
        file.WriteText("old");
        file.WriteText("A XXXX YYYY");
        for (int i = 0; i < 5; ++i) file.WriteText("");
        file.WriteInt(16);
        const char keys[] = "0123456789ABCDEF";
        const char codes[] = "abcdefghijklmnop";
        for (int i = 0; i < 16; ++i) {
            // Each code is one byte. It loads as that byte plus a blank, which is why MapKey("c ")
            // finds key '2'.
            file.WriteBytes(&keys[i], 1);
            file.WriteBytes(&codes[i], 1);
        }
        for (int value : {0, 2, 5, 7, 10}) file.WriteInt(value);          // A, X, Y
        for (int value : {800, 900, 0, 20, 1, 4800}) file.WriteInt(value);  // board .. baud
        file.WriteBytes("O", 1);
        file.WriteInt(7);
        file.WriteInt(2);
        if (version == 2.0) file.WriteInt(0);  // upper-left flag
    }
    return file.Bytes();
}

TEST(DigitalObjectArray, OldVersionsReadTheirRecords) {
    for (double version : {1.0, 2.0}) {
        DigitalObjectArray list;
        KFile file(OldFile(version, 2));
        ASSERT_EQ(list.LoadFile(&file), 1) << version;
        ASSERT_EQ(list.GetDataCount(), 2);
        const DigitalObject& profile = *list.GetAtData(1);
        EXPECT_EQ(profile.GetName(), "old");
        EXPECT_EQ(profile.MapKey("c "), '2');  // one code character and a blank
        int first = 0, last = 0;
        profile.GetAIndex(first, last);
        EXPECT_EQ(last, 0);
        profile.GetYIndex(first, last);
        EXPECT_EQ(last, 10);
        EXPECT_EQ(profile.GetStep(), 20);
        EXPECT_EQ(profile.GetSetting(), (CPortSetting{1, 4800, 'O', 7, 2}));
        // A 1.0 record has no flag field and loads with 1; the 2.0 file writes 0, and that value
        // is read back.
        EXPECT_EQ(profile.GetUpLeft(), version == 2.0 ? 0 : 1);
    }
}

TEST(DigitalObjectArray, OtherVersionsReadNoRecords) {
    std::string bytes = OldFile(2.0, 1);
    KFile version;
    version.WriteDouble(2.5);
    // Overwrites the 8-byte version double that follows the 10-byte magic.
    bytes.replace(10, 8, version.Bytes());
    DigitalObjectArray list;
    KFile file(bytes);
    ASSERT_EQ(list.LoadFile(&file), 1);
    ASSERT_EQ(list.GetDataCount(), 1);
    // The record count is honoured, but a version other than 1.0 or 2.0 leaves each entry as a
    // default profile.
    EXPECT_TRUE(*list.GetAtData(0) == DigitalObject());
}

TEST(DigitalObjectArray, BadFilesAnswerZeroWithAnEmptyList) {
    DigitalObjectArray source;
    *source.AddData() = FullProfile();
    const std::string good = SaveList(source);
    auto withCount = [&](int32_t count) {
        KFile field;
        field.WriteInt(count);
        // Replaces the 4-byte count at offset 26, which is 10 bytes of magic, 8 of version and two
        // 4-byte ints.
        return good.substr(0, 26) + field.Bytes() + good.substr(30);
    };
    std::vector<std::pair<std::string, std::string>> cases = {
        {"wrong magic", "DigObjecT" + good.substr(9)},
        {"magic without its zero", std::string("DigObject ") + good.substr(10)},
        {"count beyond the data", withCount(2)},
        {"count of a million", withCount(1000000)},
    };
    for (size_t cut = 0; cut < good.size(); ++cut) {
        if (cut == 34) continue;  // the header alone: a count of 1 with no record
        cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
    }
    for (const auto& [name, bytes] : cases) {
        DigitalObjectArray list;
        // The list starts with one entry to show that a failed load also empties what was there.
        list.AddData();
        KFile file(bytes);
        EXPECT_EQ(list.LoadFile(&file), 0) << name;
        EXPECT_EQ(list.GetDataCount(), 0) << name;
    }
    // A count below 1 is an empty list, the current index as read.
    DigitalObjectArray list;
    KFile empty(withCount(0));
    EXPECT_EQ(list.LoadFile(&empty), 1);
    EXPECT_EQ(list.GetDataCount(), 0);
    EXPECT_EQ(list.GetCurrData(), 0);
}

TEST(DigitalObjectArray, SettingsFileBesideTheProgram) {
    KTraceFolder folder("profiles");
    DigitalObjectArray list;
    *list.AddData() = FullProfile();
    EXPECT_EQ(list.SaveFile(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SysData" / "Digits.DST"));
    DigitalObjectArray loaded;
    EXPECT_EQ(loaded.LoadFile(), 1);
    EXPECT_EQ(SaveList(loaded), SaveList(list));

    // Removing SysData takes the settings file away. The load then fails without touching the
    // list, and the save fails because the folder is not created again.
    std::filesystem::remove_all(folder.Path() / "SysData");
    EXPECT_EQ(loaded.LoadFile(), 0);  // missing: the list stays
    EXPECT_EQ(loaded.GetDataCount(), 1);
    EXPECT_EQ(list.SaveFile(), 0);
}

TEST(DigitalASCIIFormats, LayoutsByLength) {
    struct Case {
        const char* record;
        int ok;
        unsigned key;
        double x, y;
    };
    // Only records expected to decode have their key, x and y compared.
    const Case cases[] = {
        {"1234,5678,3", 0, 0, 0, 0},        // 11 characters, no layout has commas there
        {"1234,5678,3\r\r", 0, 0, 0, 0},
        {"0123,4567,3  ", 1, 3, 123, 4567},  // A1: 13 with commas at 4 and 9
        {"01234,56789,7  ", 1, 7, 1234, 56789},
        {"512345678\n ", 1, 5, 1234, 5678},  // A2 before A8
        {"51234 5678 ", 1, 5, 1234, 5678},   // A8
        {"912345 67890 ", 1, 9, 12345, 67890},
        {"41234  5678 ", 1, 4, 1234, 5678},  // AI
        {"412345  67890 ", 1, 4, 12345, 67890},
        {"x1234  5678 ", 0, 0, 0, 0},        // the key must be a number
        {"4 inf  5678 ", 0, 0, 0, 0},
    };
    DigitalASCIIFormats formats;
    // No formats are loaded, yet DeCode still recognises the fixed layouts below.
    EXPECT_EQ(formats.GetFormatCount(), 0);
    for (const Case& c : cases) {
        unsigned key = 0;
        double x = 0, y = 0;
        EXPECT_EQ(formats.DeCode(c.record, key, x, y), c.ok) << c.record;
        if (!c.ok) continue;
        EXPECT_EQ(key, c.key) << c.record;
        EXPECT_EQ(x, c.x) << c.record;
        EXPECT_EQ(y, c.y) << c.record;
    }
}

}  // namespace
