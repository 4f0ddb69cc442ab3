/*
 * Checks three parts of KDigitManager: its default key bindings and function tables, its decoding
 * of one record into key, function and position through the selected profile's template, and its
 * binary settings file. AddProfile selects a fresh profile with a fixed template. RunDecodeTable
 * runs lists of records through DeCode, and SaveSettings captures the settings bytes for
 * comparison. The load tests rely on a failed LoadFile leaving the settings byte-for-byte
 * unchanged.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "digitizer/device/kdigitmanager.h"
#include "digitizer/testing/ktracefolder.h"
#include "platform/file/kfile.h"

namespace {

// Selects a profile with the template "AA XXXXX YYYYY": code in columns 0-1,
// x in 3-7, y in 9-13, 10 counts a millimetre.
DigitalObject* AddProfile(KDigitManager& manager) {
    DigitalObjectArray& list = manager.GetDigitObjectA();
    DigitalObject* profile = list.AddData();
    profile->SetFormat("AA XXXXX YYYYY");
    // DeCode uses the selected profile, so the newly added last entry must be made current; with
    // none selected it answers 0.
    list.SetCurrData(list.GetDataCount() - 1);
    return profile;
}

std::string SaveSettings(const KDigitManager& manager) {
    KFile file;
    // ASSERT cannot be used in a function returning a value, so a failed save is only recorded.
    EXPECT_EQ(manager.SaveFile(&file), 1);
    return file.Bytes();
}

class KDigitManagerTest : public ::testing::Test {
protected:
    KTraceFolder folder{"manager"};
};

TEST_F(KDigitManagerTest, DefaultBindingsAndTables) {
    KDigitManager manager;
    const DigitalCommands& commands = manager.GetCommands();
    // There are thirteen default bindings; each key in the loop's string maps to the function at
    // the same index, and GetFun(13), one past the end, answers -1.
    ASSERT_EQ(commands.GetCommandCount(), 13);
    const std::string keys = "012345689BCDEF";
    const long functions[] = {1, 2, 3, 4, 5, 6, 9, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < 13; ++i) {
        const char key = "01234589BCDEF"[i];
        EXPECT_EQ(commands.FindFunID(key), functions[i]) << key;
        EXPECT_EQ(DigitalCommands::GetFun(i), functions[i]);
    }
    for (char unbound : {'6', '7', 'A', '\0'}) EXPECT_EQ(commands.FindFunID(unbound), -1);
    EXPECT_EQ(DigitalCommands::GetFun(13), -1);
    EXPECT_EQ(DigitalCommands::GetFunName(11), "曲线自由点");
    EXPECT_EQ(DigitalCommands::GetFunName(7), "");
    EXPECT_EQ(DigitalCommands::FindFun("纱向"), 14);
    EXPECT_EQ(DigitalCommands::FindFun("纱"), -1);
    EXPECT_EQ(DigitalCommands::GetKey(10), 'A');
    EXPECT_EQ(DigitalCommands::GetKey(16), 0);
    EXPECT_EQ(DigitalCommands::GetKeyName('C'), "C");
    // Only the leading character of "Dx" counts, while FindFun above needs the whole name.
    EXPECT_EQ(DigitalCommands::FindKey("Dx"), 'D');
    EXPECT_EQ(DigitalCommands::FindKey("G"), 0);
    EXPECT_EQ(DigitalCommands::FindKey(""), 0);
    // A fresh manager has scale 1.0, no selected profile and zero metric sizes.
    EXPECT_EQ(manager.GetScale(), 1.0);
    EXPECT_EQ(manager.GetSelDigit(), nullptr);
    EXPECT_EQ(manager.GetMetricLength(), 0);
    EXPECT_EQ(manager.GetMetricWidth(), 0);
}

struct DecodeCase {
    const char* name;
    std::string record;
    int ok;
    char key;
    long function;
    double x, y;
};

void RunDecodeTable(KDigitManager& manager, const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        // Outputs start at sentinels, so a passing case proves DeCode wrote each one. Failing
        // cases skip the field checks, leaving the outputs after a failure unpinned.
        long function = 99;
        char key = '?';
        double x = -1, y = -1;
        EXPECT_EQ(manager.DeCode(c.record, function, key, x, y), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(function, c.function) << c.name;
        EXPECT_DOUBLE_EQ(x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(y, c.y) << c.name;
    }
}

const std::vector<DecodeCase>& PlainCases() {
    // With 10 counts a millimetre, "F  -12.5   +25" reads -12.5 and +25 from columns 3-7 and 9-13,
    // giving -1.25 and 2.5. A trailing carriage return is accepted but a line feed is not. A code
    // that is no key gives key 0 and function -1 yet still decodes. A number ends at the first
    // character that cannot continue it, so "1,5" reads 1, and inf, nan and hex read 0.
    static const std::vector<DecodeCase> cases = {
        {"plain", "0  01000 02000", 1, '0', 1, 100, 200},
        {"two carriage returns", "1  01000 02000\r\r", 1, '1', 2, 100, 200},
        {"a line feed counts", "1  01000 02000\n", 0, 0, 0, 0, 0},
        {"carriage return then line feed", "1  01000 02000\r\n", 0, 0, 0, 0, 0},
        {"too short", "1  01000 0200", 0, 0, 0, 0, 0},
        {"blanks, sign and point", "F  -12.5   +25", 1, 'F', 16, -1.25, 2.5},
        {"an unbound key", "6  00010 00020", 1, '6', -1, 1, 2},
        {"a code no key has", "Z  00010 00020", 1, 0, -1, 1, 2},
        {"two code columns", "0x 00010 00020", 1, 0, -1, 1, 2},
        {"no digits", "0      x -    ", 1, '0', 1, 0, 0},
        {"stops where the number ends", "0  12x45 1,5  ", 1, '0', 1, 1.2, 0.1},
        {"no inf, nan or hex", "0    inf 0x100", 1, '0', 1, 0, 0},
        {"nan", "0    nan  -nan", 1, '0', 1, 0, 0},
        {"exponent", "0  1e+02 00000", 1, '0', 1, 10, 0},
    };
    return cases;
}

TEST_F(KDigitManagerTest, DecodesRecordsWithTheSelectedProfile) {
    KDigitManager manager;
    long function = 0;
    char key = 0;
    double x = 0, y = 0;
    EXPECT_EQ(manager.DeCode("0  01000 02000", function, key, x, y), 0);  // no profile
    AddProfile(manager);
    RunDecodeTable(manager, PlainCases());
    EXPECT_EQ(manager.GetMetricLength(), 1000);
    EXPECT_EQ(manager.GetMetricWidth(), 1200);
}

TEST_F(KDigitManagerTest, RecordFieldsIgnoreTheLocale) {
    // Copied to a string because the next setlocale call may overwrite the returned text.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // This locale writes a comma as decimal point; the same table still passing, "1,5" included,
    // shows the fields are read without regard to the locale.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is needed";
    KDigitManager manager;
    AddProfile(manager);
    RunDecodeTable(manager, PlainCases());
    std::setlocale(LC_ALL, old.c_str());
}

TEST_F(KDigitManagerTest, ProfileSettingsShapeThePosition) {
    KDigitManager manager;
    DigitalObject* profile = AddProfile(manager);

    profile->SetUpLeft(0);
    manager.SetScale(0.5);
    // At scale 0.5 the metric length of 1000 doubles to 2000, and with the lower-left origin a y
    // count of 0 decodes to 2000.
    RunDecodeTable(manager, {{"lower-left origin", "0  00000 00000", 1, '0', 1, 0, 2000}});
    EXPECT_EQ(manager.GetMetricLength(), 2000);

    profile->SetUpLeft(1);
    manager.SetScale(0);  // as 1.0
    profile->SetInch(1);
    profile->SetStep(1000);
    // Computing the expected value through the float constant keeps it within EXPECT_DOUBLE_EQ's
    // tolerance of the decoded result; 1000 counts per inch make one inch, near 25.4 mm.
    const double inch = 1000 / static_cast<double>(39.37008f);
    RunDecodeTable(manager, {{"inch", "0  01000 01000", 1, '0', 1, inch, inch}});
    EXPECT_NEAR(inch, 25.4, 1e-4);

    double x = 10, y = 20;
    // IToD multiplies x by the same constant: 10 becomes 393.7008.
    manager.IToD(x, y);
    EXPECT_DOUBLE_EQ(x, 10 * static_cast<double>(39.37008f));

    profile->SetInch(0);
    profile->SetStep(0);
    // A step of zero or below, and a template without Y columns, make every record fail.
    RunDecodeTable(manager, {{"a step of 0", "0  01000 01000", 0, 0, 0, 0, 0}});
    profile->SetStep(-10);
    RunDecodeTable(manager, {{"a negative step", "0  01000 01000", 0, 0, 0, 0, 0}});
    profile->SetStep(10);
    profile->SetFormat("AA XXXXX      ");
    RunDecodeTable(manager, {{"no 'Y' in the template", "0  01000 01000", 0, 0, 0, 0, 0}});
}

TEST_F(KDigitManagerTest, FirstBindingOfAKeyWins) {
    KDigitManager manager;
    AddProfile(manager);
    // Key '0' keeps function 1 from its first binding, while '6', unbound before, takes function
    // 3.
    manager.GetCommands().AddCommand('0', 13);
    manager.GetCommands().AddCommand('6', 3);
    RunDecodeTable(manager, {{"bound twice", "0  00010 00010", 1, '0', 1, 1, 1},
                             {"bound late", "6  00010 00010", 1, '6', 3, 1, 1}});
}

// Positions a profile file can hold that no template makes.
TEST_F(KDigitManagerTest, PositionsFromAFileAreChecked) {
    KDigitManager manager;
    *AddProfile(manager) = DigitalObject();
    DigitalObjectArray& list = manager.GetDigitObjectA();
    list.GetAtData(0)->SetFormat("AA XXXXX YYYYY");
    KFile saved;
    list.SaveFile(&saved);
    // X first and X last: after the header (34), two strings (4 + 8 GBK
    // bytes of the name, 4 + 14), five empty strings, the key count, keys,
    // codes and A's two positions.
    const size_t xFirst = 34 + 12 + 18 + 20 + 4 + 16 + 32 + 8;
    struct Case {
        const char* name;
        int32_t first, last;
    };
    const Case cases[] = {{"first after last", 7, 3}, {"negative", -2, 7}, {"beyond", 3, 14}};
    for (const Case& c : cases) {
        std::string bytes = saved.Bytes();
        KFile fields;
        fields.WriteInt(c.first);
        fields.WriteInt(c.last);
        bytes.replace(xFirst, 8, fields.Bytes());
        KFile in(bytes);
        // Loading keeps these positions as stored, as the next check confirms; only DeCode rejects
        // them.
        ASSERT_EQ(list.LoadFile(&in), 1);
        list.SetCurrData(0);
        int f = 0, l = 0;
        manager.GetSelDigit()->GetXIndex(f, l);
        ASSERT_EQ(f, c.first);
        RunDecodeTable(manager, {{c.name, "0  01000 01000", 0, 0, 0, 0, 0}});
    }
}

TEST_F(KDigitManagerTest, KeySettingsFile) {
    KDigitManager manager;
    manager.GetCommands().GetCommand(0)->key = '7';
    manager.SetScale(0.25);
    const std::string bytes = SaveSettings(manager);
    // The 97 bytes are the 12-byte magic, a double, the binding count at 20, thirteen 5-byte
    // bindings from 24 to 89, and the scale double at 89.
    ASSERT_EQ(bytes.size(), 97u);
    EXPECT_EQ(bytes.substr(0, 24), std::string("DigitManager") +
                                       std::string("\0\0\0\0\0\0\xf0\x3f", 8) +
                                       std::string("\x0d\0\0\0", 4));
    // The first binding is its key byte '7' followed by the 32-bit function 1.
    EXPECT_EQ(bytes.substr(24, 5), std::string("7\x01\0\0\0", 5));

    ASSERT_EQ(manager.SaveFile(), 1);
    // SaveFile() writes the manager's own file in the trace folder; the new manager reads it on
    // construction and saves the same bytes back.
    KDigitManager loaded;  // reads it when built
    EXPECT_EQ(loaded.GetCommands().FindFunID('7'), 1);
    EXPECT_EQ(loaded.GetScale(), 0.25);
    EXPECT_EQ(SaveSettings(loaded), bytes);
}

TEST_F(KDigitManagerTest, BadKeySettingsChangeNothing) {
    KDigitManager source;
    source.GetCommands().GetCommand(0)->key = '7';
    const std::string good = SaveSettings(source);
    auto withScale = [&](double scale) {
        KFile field;
        field.WriteDouble(scale);
        // Replaces the trailing scale double at offset 89.
        return good.substr(0, 89) + field.Bytes();
    };
    std::vector<std::pair<std::string, std::string>> cases = {
        {"foreign magic", "DigitManageR" + good.substr(12)},
        {"another binding count", good.substr(0, 20) + std::string("\x0c\0\0\0", 4) + good.substr(24)},
        {"infinite scale", withScale(std::numeric_limits<double>::infinity())},
        {"nan scale", withScale(std::numeric_limits<double>::quiet_NaN())},
    };
    // Every truncation, from the empty file to one byte short, must fail too.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
    }
    for (const auto& [name, bytes] : cases) {
        KDigitManager manager;
        const std::string before = SaveSettings(manager);
        KFile file(bytes);
        EXPECT_EQ(manager.LoadFile(&file), 0) << name;
        // A failed load leaves the defaults byte-for-byte as they were.
        EXPECT_EQ(SaveSettings(manager), before) << name;
    }
    // A scale of 0 is read and decodes as 1.0.
    KDigitManager manager;
    KFile zero(withScale(0));
    EXPECT_EQ(manager.LoadFile(&zero), 1);
    AddProfile(manager);
    // Key '7' decodes to function 1 only because the loaded file replaced the default bindings;
    // the zero scale then acts as 1.0, giving 1 and 2.
    RunDecodeTable(manager, {{"scale 0", "7  00010 00020", 1, '7', 1, 1, 2}});
}

}  // namespace
