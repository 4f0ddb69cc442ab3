/*
 * Tests msettingfile, which writes a KMSystemVariable and the name of the current length unit to a
 * binary settings file and reads them back. Write stores the unit name, the version 3.0 and then
 * the settings in a fixed order. Read refills both the settings and the unit string, but on a
 * missing or cut file it fails and leaves both untouched. External checks compare the first bytes
 * through xxd and the decoded fields through the Python script named by VZ_LAY_MSETTING_CHECK.
 * SettingBytes rebuilds files the way earlier versions wrote them, and the last test checks the
 * KPutOutControl and KMeasureGrid records on their own.
 */
#include "marker/file/msettingfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/model/values/klenunittable.h"
#include "marker/model/settings/kmeasuregrid.h"
#include "marker/model/settings/kmsystemvariable.h"
#include "marker/testing/kmrunpython.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/kreadfilebytes.h"
#include "platform/testing/ktestoutput.h"

namespace {

// The unit name passed to Write and expected back from Read.
const std::string kMillimetre = "毫米";

// Each test writes under its own subfolder of the test output directory, created on demand, and
// repeated calls return the same path.
std::filesystem::path Folder(const std::string& name) {
    const std::filesystem::path folder = TestOutputDir() / "vzlay-settings" / name;
    std::filesystem::create_directories(folder);
    return folder;
}

// Writes the bytes unchanged in binary mode, replacing any earlier file.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A settings file as older programs wrote it, field by field.
class SettingBytes {
public:
    // Each field is appended in host byte order at its native width: 4 bytes for an int and 8 for
    // a double.
    SettingBytes& Int(int32_t v) { return Raw(&v, 4); }
    SettingBytes& Double(double v) { return Raw(&v, 8); }
    // A string is stored as its 4-byte length followed by its bytes, with no terminator.
    SettingBytes& Str(const std::string& ascii) {
        Int(static_cast<int32_t>(ascii.size()));
        m_bytes += ascii;
        return *this;
    }
    // Everything up to and including switch 20.
    SettingBytes& Body(double version) {
        // The version is the second field, after the unit name, and Read uses it to decide which
        // of the fields after Body are present.
        Str("mm").Double(version).Int(0).Int(0x010203);
        Str("P").Str("M").Str("O").Str("L").Int(0x0A0B0C).Double(2.5).Int(9);
        Str("cloth").Str("shell").Double(1500).Double(0.1).Double(0.2).Int(1);
        Double(3).Double(4).Double(50).Double(60);
        Str("bed").Int(2).Double(8000).Int(30).Int(0x111111).Int(0x222222);
        // Switch i holds i % 2, so switch 19 is 1 and switch 20 is 0, matching what the old-file
        // test expects.
        for (int i = 0; i < 21; ++i) Int(i % 2);
        return *this;
    }
    const std::string& Get() const { return m_bytes; }

private:
    SettingBytes& Raw(const void* p, size_t n) {
        m_bytes.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string m_bytes;
};

TEST(MSettingFileTest, DefaultsAndTheDefaultFile) {
    // The program folder is overridden only while the defaults are built, which puts the default
    // mark path under this test's folder.
    KProgramFolder::OverrideForTesting(Folder("program"));
    const KMSystemVariable settings;
    KProgramFolder::OverrideForTesting({});
    EXPECT_EQ(settings.GetSing(), 1);
    EXPECT_EQ(settings.GetGroundColor(), 14937077);
    EXPECT_EQ(settings.GetMarkFilePath(), (Folder("program") / "Mark").string());
    // Default paths carry no trailing slash.
    EXPECT_NE(settings.GetPltFilePath().back(), '/');
    EXPECT_EQ(settings.GetAutoSaveTime(), 5);
    EXPECT_EQ(settings.GetOverlapMessageTip(), 1);
    EXPECT_EQ(settings.GetRBOverlapMessageTip(), 0);
    std::string on;
    // Builds one character per switch in index order, so that all the default switches are
    // compared at once.
    for (int i = 0; i < KPutOutControl::kCount; ++i) on += settings.GetPutOutControl().IsOn(i) ? '1' : '0';
    EXPECT_EQ(on, "0000001010000100010001");

    // A missing file leaves everything as it was.
    KMSystemVariable kept;
    std::string unit = "kept";
    // The folder exists here but the file does not.
    EXPECT_FALSE(msettingfile::Read(Folder("none") / "MSetting.dat", kept, unit));
    EXPECT_EQ(unit, "kept");

    const std::filesystem::path path = Folder("default") / "MSetting.dat";
    // The defaults written here become the reference bytes for the resave and the Python check
    // below.
    ASSERT_TRUE(msettingfile::Write(path, settings, kMillimetre));
    const std::string bytes = ReadFileBytes(path);
    // 04000000 bac1c3d7 ("毫米" in GBK), then 3.0.
    EXPECT_EQ(bytes.substr(0, 16),
              std::string("\x04\0\0\0\xba\xc1\xc3\xd7\0\0\0\0\0\0\x08\x40", 16));
    // The same seen by xxd.
    std::unique_ptr<FILE, int (*)(FILE*)> xxd(
        ::popen(("xxd -g 4 -l 16 '" + path.string() + "'").c_str(), "r"), ::pclose);
    // popen gives null when the shell cannot be started. pclose is the deleter, so the pipe closes
    // when xxd goes out of scope.
    ASSERT_TRUE(xxd);
    char line[256] = {};
    // Only the first line of xxd's output is needed: 16 bytes in groups of 4.
    ASSERT_NE(std::fgets(line, sizeof line, xxd.get()), nullptr);
    EXPECT_NE(std::string(line).find("04000000 bac1c3d7 00000000 00000840"), std::string::npos)
        << line;

    KMSystemVariable read;
    // Set away from the stored value; the byte-equal resave below shows that Read overwrote it.
    read.SetSing(7);
    ASSERT_TRUE(msettingfile::Read(path, read, unit));
    EXPECT_EQ(unit, kMillimetre);
    const std::filesystem::path again = Folder("default") / "again.dat";
    ASSERT_TRUE(msettingfile::Write(again, read, unit));
    // Writing after Read reproduces the file exactly, so Read fills every field that Write emits.
    EXPECT_EQ(ReadFileBytes(again), bytes);

    // The checks look for runs of consecutive name=value lines in the script's output.
    const std::string fields = kmsample::RunPython(VZ_LAY_MSETTING_CHECK, "'" + path.string() + "'");
    EXPECT_NE(fields.find("unit=毫米\nversion=3.0\nsing=1\nground=14937077\n"), std::string::npos)
        << fields;
    EXPECT_NE(fields.find("switches=0000001010000100010001\noverlap=1\nrboverlap=0\nrotate=0\n"),
              std::string::npos)
        << fields;
    EXPECT_NE(fields.find("bed=排料\n"), std::string::npos) << fields;
}

TEST(MSettingFileTest, StoredUnitNameBecomesCurrent) {
    KLenUnitTable units;
    const KLenUnit* before = units.GetCurrLenUnit();
    // UseUnitNamed matches on the unit's name. A name that no unit has returns false and keeps the
    // current unit.
    EXPECT_FALSE(msettingfile::UseUnitNamed(units, "furlong"));
    EXPECT_EQ(units.GetCurrLenUnit(), before);
    // The first listed unit is used so that the test does not depend on the table's actual names.
    const std::string name = units.GetAt(0)->GetUintName();
    EXPECT_TRUE(msettingfile::UseUnitNamed(units, name));
    EXPECT_EQ(units.GetCurrLenUnit()->GetUintName(), name);
}

TEST(MSettingFileTest, EveryFieldRoundTrips) {
    KMSystemVariable settings;
    settings.SetSpaceSize(3.5);
    settings.SetRotateMessageTip(1);
    settings.SetRBOverlapMessageTip(1);
    // The defaults have switch 21 on and switch 0 off, so flipping both proves that each one round
    // trips.
    settings.GetPutOutControl().SetAt(21, 0);
    settings.GetPutOutControl().SetAt(0, 1);
    settings.GetMaterial().SetMatRatio(0.1, 0.2);
    settings.GetBedInfo().SetLength(9000);
    const std::filesystem::path path = Folder("round") / "MSetting.dat";
    ASSERT_TRUE(msettingfile::Write(path, settings, "厘米"));
    KMSystemVariable read;
    std::string unit;
    ASSERT_TRUE(msettingfile::Read(path, read, unit));
    EXPECT_EQ(unit, "厘米");
    EXPECT_EQ(read.GetSpaceSize(), 3.5);
    EXPECT_EQ(read.GetRotateMessageTip(), 1);
    EXPECT_EQ(read.GetRBOverlapMessageTip(), 1);
    EXPECT_EQ(read.GetPutOutControl().GetAt(21), 0);
    EXPECT_EQ(read.GetPutOutControl().GetAt(0), 1);
    EXPECT_EQ(read.GetBedInfo().GetLength(), 9000);
    double x = 0, y = 0;
    read.GetMaterial().GetMatRatio(x, y);
    EXPECT_EQ(y, 0.2);

    // Every truncated copy leaves the settings as they were.
    const std::string bytes = ReadFileBytes(path);
    const std::filesystem::path cut = Folder("round") / "cut.dat";
    // Cuts the file at every fifth length, starting from 0, and writes each cut as its own file.
    for (size_t n = 0; n < bytes.size(); n += 5) {
        // Up to four bytes short still holds the form without the back-bed
        // switch (the tips then read one word early); the file cannot tell it
        // from a cut, and the paths' lengths decide whether a step of five
        // lands there.
        if (n + 4 >= bytes.size()) continue;
        WriteBytes(cut, bytes.substr(0, n));
        KMSystemVariable kept;
        std::string keptUnit = "none";
        EXPECT_FALSE(msettingfile::Read(cut, kept, keptUnit)) << n;
        EXPECT_EQ(keptUnit, "none");
        // The defaults survive (rotate tip 0, bed length 20000), so nothing from the cut file
        // reaches kept.
        EXPECT_EQ(kept.GetRotateMessageTip(), 0);
        EXPECT_EQ(kept.GetBedInfo().GetLength(), 20000.0);
    }
}

TEST(MSettingFileTest, OlderFilesLoadWithTheirGates) {
    struct Case {
        std::string name;
        std::string bytes;
        int32_t overlap, rb, rotate, backBed;
    };
    // v1 ends right after Body and keeps the default tips (overlap 1, rb 0, rotate 0) and back-bed
    // switch 1. v2 adds one int, which is read as the overlap tip 0. v3 adds four ints when switch
    // 21 is present and three when it is not, and the rb and rotate tips come last in both cases.
    const Case cases[] = {
        {"v1", SettingBytes().Body(1.0).Get(), 1, 0, 0, 1},
        {"v2", SettingBytes().Body(2.0).Int(0).Get(), 0, 0, 0, 1},
        {"v3 with switch 21", SettingBytes().Body(3.0).Int(0).Int(0).Int(1).Int(1).Get(), 0, 1, 1, 0},
        {"v3 without switch 21", SettingBytes().Body(3.0).Int(0).Int(1).Int(1).Get(), 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = Folder("old") / (c.name + ".dat");
        WriteBytes(path, c.bytes);
        KMSystemVariable read;
        std::string unit;
        ASSERT_TRUE(msettingfile::Read(path, read, unit)) << c.name;
        EXPECT_EQ(unit, "mm");
        // The stored 0 replaces the default 1 in every version.
        EXPECT_EQ(read.GetSing(), 0) << c.name;
        EXPECT_EQ(read.GetKpdFilePath(), "P");
        EXPECT_EQ(read.GetAutoSaveTime(), 9);
        EXPECT_EQ(read.GetMaterial().GetMatName(), "cloth");
        EXPECT_EQ(read.GetBedInfo().GetLayerCount(), 30);
        // Switch 20 is the last one Body writes (20 % 2 = 0), and 19 is the one before it (1).
        EXPECT_EQ(read.GetPutOutControl().GetAt(20), 0);
        EXPECT_EQ(read.GetPutOutControl().GetAt(19), 1);
        EXPECT_EQ(read.GetOverlapMessageTip(), c.overlap) << c.name;
        EXPECT_EQ(read.GetRBOverlapMessageTip(), c.rb) << c.name;
        EXPECT_EQ(read.GetRotateMessageTip(), c.rotate) << c.name;
        EXPECT_EQ(read.GetPutOutControl().GetAt(21), c.backBed) << c.name;
    }
}

TEST(MSettingFileTest, SwitchAndGridRecords) {
    KPutOutControl switches;
    switches.SetAt(20, 1);
    switches.SetAt(21, 0);
    KFile out;
    ASSERT_TRUE(switches.Save(&out));
    // The record is an 8-byte version double followed by one 4-byte int for each of the 22
    // switches.
    ASSERT_EQ(out.Bytes().size(), 8u + 22u * 4u);
    // Version 1.0 holds 20 switches: 20 and 21 keep a new record's values.
    std::string v1 = out.Bytes().substr(0, 8 + 20 * 4);
    const double one = 1.0;
    v1.replace(0, 8, reinterpret_cast<const char*>(&one), 8);
    KPutOutControl fresh;
    KFile in(v1);
    // Load succeeds on the shorter record because its version says the record ends there.
    ASSERT_TRUE(fresh.Load(&in));
    EXPECT_EQ(fresh.GetAt(20), 0);
    EXPECT_EQ(fresh.GetAt(21), 1);
    KPutOutControl all;
    KFile inAll(out.Bytes());
    ASSERT_TRUE(all.Load(&inAll));
    // A full record restores all 22 switches exactly.
    EXPECT_EQ(all.m_switches, switches.m_switches);

    KMeasureGrid grid;
    EXPECT_EQ(grid.GetMeasureGridColor(), 0x808080);
    grid.SetMeasureGridSize(2, 3);
    KFile gridOut;
    grid.Save(&gridOut);
    // The grid record is 32 bytes long, and a copy one byte short must fail to load.
    EXPECT_EQ(gridOut.Bytes().size(), 32u);
    KMeasureGrid gridRead;
    KFile gridIn(gridOut.Bytes());
    ASSERT_TRUE(gridRead.Load(&gridIn));
    double x = 0, y = 0;
    gridRead.GetMeasureGridSize(x, y);
    EXPECT_EQ(y, 3);
    KMeasureGrid kept;
    KFile shortGrid(gridOut.Bytes().substr(0, 31));
    EXPECT_FALSE(kept.Load(&shortGrid));
}

}  // namespace
