/*
 * Checks KGlobalData, a process-wide registry that hands out the shared services installed into
 * it, along with two records. KSystemSetting has defaults worked out from the program folder, and
 * KSystemVariable has a fixed binary form. Setters only store pointers and getters return them,
 * while the unit getters reach through the installed size table. Because the registry outlives
 * each test, the fixture uninstalls every pointer afterwards, and the folder test restores the
 * program-folder override it changes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file/kfile.h"
#include "core/model/registry/kactionmanage.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kerrormanage.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kunittable.h"
#include "platform/system/kprogramfolder.h"

namespace {

// Leaves the registry as a fresh process has it, whatever a test installed.
class KGlobalDataTest : public ::testing::Test {
protected:
    void TearDown() override { UninstallAll(); }

    // Each setter gets nullptr, the state that the NothingInstalled test expects.
    static void UninstallAll() {
        KGlobalData::SetNameSpace(nullptr);
        KGlobalData::SetErrorManage(nullptr);
        KGlobalData::SetActionManage(nullptr);
        KGlobalData::SetUndoManage(nullptr);
        KGlobalData::SetSysSizeTable(nullptr);
        KGlobalData::SetSysDataLib(nullptr);
        KGlobalData::SetSysBitmapFile(nullptr);
        KGlobalData::SetShapeTable(nullptr);
        KGlobalData::SetSystemSetting(nullptr);
        KGlobalData::SetSimpleDataList(nullptr);
    }
};

class CountedNameSpace : public KNameSpace {
public:
    explicit CountedNameSpace(int* deletions) : m_deletions(deletions) {}
    // Counting in the destructor lets a test show that replacing or clearing the installed pointer
    // deletes nothing.
    ~CountedNameSpace() override { ++*m_deletions; }

private:
    int* m_deletions;
};

// Fills the installed list the way the pattern-design program's library does.
class FillingDataLib : public KDataLib {
public:
    // Writes through the installed list without a check, so a list must be installed before
    // GetImCreateSimpleDataList reaches this.
    void CreateSimpleDataList() override {
        ++calls;
        KGlobalData::GetSimpleDataList()->push_back(nullptr);
    }
    int calls = 0;
};

TEST_F(KGlobalDataTest, NothingInstalledAnswersNull) {
    EXPECT_EQ(KGlobalData::GetNameSpace(), nullptr);
    EXPECT_EQ(KGlobalData::GetErrorManage(), nullptr);
    EXPECT_EQ(KGlobalData::GetActionManage(), nullptr);
    EXPECT_EQ(KGlobalData::GetUndoManage(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysSizeTable(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysDataLib(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysBkBitmapFile(), nullptr);
    EXPECT_EQ(KGlobalData::GetShapeTable(), nullptr);
    EXPECT_EQ(KGlobalData::GetSystemSetting(), nullptr);
    EXPECT_EQ(KGlobalData::GetSimpleDataList(), nullptr);
    // The creating getter and the unit getters also answer null, since they rely on a data list or
    // a size table.
    EXPECT_EQ(KGlobalData::GetImCreateSimpleDataList(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysUnitTable(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysLenUnitTable(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysAngleUnitTable(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysCurrLenUnit(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysCurrAngUnit(), nullptr);

    // The records held by value are always there, at one address.
    ASSERT_NE(KGlobalData::GetSysVariable(), nullptr);
    ASSERT_NE(KGlobalData::GetSysPropertyTable(), nullptr);
    ASSERT_NE(KGlobalData::GetClipBoard(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysVariable(), KGlobalData::GetSysVariable());
    EXPECT_EQ(KGlobalData::GetClipBoard(), KGlobalData::GetClipBoard());
}

TEST_F(KGlobalDataTest, EachSetterInstallsWhatItsGetterReturns) {
    KNameSpace nameSpace;
    KErrorManage errors;
    KActionManage actions;
    KUndoManage undo;
    KDataLib dataLib;
    KSystemSetting setting;
    KSizeTable sizeTableObject;
    KSizeTable* sizeTable = &sizeTableObject;
    std::vector<KSimpleData*> list;
    // The registry only stores these pointers; it never looks behind them.
    alignas(std::max_align_t) std::array<unsigned char, 64> opaque{};
    auto* bitmap = reinterpret_cast<KFileBitmap*>(opaque.data());
    auto* shapes = reinterpret_cast<KShapeTable*>(opaque.data());

    KGlobalData::SetNameSpace(&nameSpace);
    KGlobalData::SetErrorManage(&errors);
    KGlobalData::SetActionManage(&actions);
    KGlobalData::SetUndoManage(&undo);
    KGlobalData::SetSysSizeTable(sizeTable);
    KGlobalData::SetSysDataLib(&dataLib);
    KGlobalData::SetSysBitmapFile(bitmap);
    KGlobalData::SetShapeTable(shapes);
    KGlobalData::SetSystemSetting(&setting);
    KGlobalData::SetSimpleDataList(&list);

    EXPECT_EQ(KGlobalData::GetNameSpace(), &nameSpace);
    EXPECT_EQ(KGlobalData::GetErrorManage(), &errors);
    EXPECT_EQ(KGlobalData::GetActionManage(), &actions);
    EXPECT_EQ(KGlobalData::GetUndoManage(), &undo);
    EXPECT_EQ(KGlobalData::GetSysSizeTable(), sizeTable);
    EXPECT_EQ(KGlobalData::GetSysDataLib(), &dataLib);
    EXPECT_EQ(KGlobalData::GetSysBkBitmapFile(), bitmap);
    EXPECT_EQ(KGlobalData::GetShapeTable(), shapes);
    EXPECT_EQ(KGlobalData::GetSystemSetting(), &setting);
    EXPECT_EQ(KGlobalData::GetSimpleDataList(), &list);
}

TEST_F(KGlobalDataTest, UnitsComeFromTheInstalledSizeTable) {
    KSizeTable sizeTable;
    KGlobalData::SetSysSizeTable(&sizeTable);
    KUnitTable* units = sizeTable.GetUnitTable();
    // Every unit getter goes through the unit table of the installed size table, so uninstalling
    // the table makes them null.
    EXPECT_EQ(KGlobalData::GetSysUnitTable(), units);
    EXPECT_EQ(KGlobalData::GetSysLenUnitTable(), units->GetLenUnitTable());
    EXPECT_EQ(KGlobalData::GetSysAngleUnitTable(), units->GetAngleUnitTable());
    ASSERT_NE(KGlobalData::GetSysCurrLenUnit(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysCurrLenUnit(), units->GetCurrLenUnit());
    EXPECT_EQ(KGlobalData::GetSysCurrAngUnit(), units->GetCurrAngUnit());

    KGlobalData::SetSysSizeTable(nullptr);
    EXPECT_EQ(KGlobalData::GetSysCurrLenUnit(), nullptr);
}

TEST_F(KGlobalDataTest, InstallingReplacesWithoutDeleting) {
    int deletions = 0;
    auto first = std::make_unique<CountedNameSpace>(&deletions);
    auto second = std::make_unique<CountedNameSpace>(&deletions);
    KGlobalData::SetNameSpace(first.get());
    // The unique_ptrs keep ownership, so neither replacing nor clearing the entry deletes either
    // object.
    KGlobalData::SetNameSpace(second.get());
    EXPECT_EQ(KGlobalData::GetNameSpace(), second.get());
    EXPECT_EQ(deletions, 0);
    KGlobalData::SetNameSpace(nullptr);
    EXPECT_EQ(deletions, 0);
}

TEST_F(KGlobalDataTest, ImCreateSimpleDataListAsksTheDataLibraryFirst) {
    std::vector<KSimpleData*> list;
    KGlobalData::SetSimpleDataList(&list);
    // With no data library installed, the list comes back untouched.
    EXPECT_EQ(KGlobalData::GetImCreateSimpleDataList(), &list);
    EXPECT_TRUE(list.empty());

    FillingDataLib dataLib;
    KGlobalData::SetSysDataLib(&dataLib);
    // With a data library installed, its CreateSimpleDataList runs once for this call and fills
    // the installed list before it is returned.
    EXPECT_EQ(KGlobalData::GetImCreateSimpleDataList(), &list);
    EXPECT_EQ(dataLib.calls, 1);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(KGlobalDataTest, ProgramFolderFollowsTheOverride) {
    KProgramFolder::OverrideForTesting("/opt/cad");
    EXPECT_EQ(KGlobalData::GetSysExePath(), std::filesystem::path("/opt/cad"));
    KProgramFolder::OverrideForTesting({});
    EXPECT_EQ(KGlobalData::GetSysExePath(), KProgramFolder::Get());
}

TEST(KSystemSetting, DefaultFoldersLieInTheProgramFolder) {
    struct Case {
        const char* programFolder;
        const char* patterns;
        const char* plt;
    };
    // A trailing slash does not double the separator, and non-ASCII folder names are kept as they
    // are.
    const Case cases[] = {
        {"/cad", "/cad/Patterns", "/cad/Plt"},
        {"/cad/", "/cad/Patterns", "/cad/Plt"},
        {"/home/用户/制版", "/home/用户/制版/Patterns", "/home/用户/制版/Plt"},
    };
    for (const Case& c : cases) {
        KProgramFolder::OverrideForTesting(c.programFolder);
        const KSystemSetting setting;
        EXPECT_EQ(setting.PatternPath, c.patterns) << c.programFolder;
        EXPECT_EQ(setting.PltPath, c.plt) << c.programFolder;
        // Dutu and Part sit beside Patterns, in the program folder.
        const std::string folder = std::filesystem::path(c.patterns).parent_path().string();
        EXPECT_EQ(setting.DigitizerPath, folder + "/Dutu");
        EXPECT_EQ(setting.PartPath, folder + "/Part");
    }
    KProgramFolder::OverrideForTesting({});
}

TEST(KSystemSetting, DefaultsAndCopy) {
    const KSystemSetting setting;
    EXPECT_EQ(setting.StartMusic, 1);
    EXPECT_EQ(setting.ViewContextMenu, 1);
    EXPECT_EQ(setting.AutoSaveTime, 5);
    EXPECT_EQ(setting.BkColor, 0xFFFFFFu);
    EXPECT_EQ(setting.ObjectColor, 0u);
    EXPECT_EQ(setting.SelectColor, 0xFFu);
    EXPECT_EQ(setting.CleanOutlineColor, 139u);
    EXPECT_EQ(setting.CoarseOutlineColor, 139u);
    EXPECT_EQ(setting.GrainLineColor, 0xFFu);
    EXPECT_EQ(setting.FillColor, 0xFFFFFFu);
    EXPECT_EQ(setting.OperationColor, 0xFFu);
    EXPECT_EQ(setting.MarkColor, 139u);
    // RGB(255, 173, 91) and its kin: red in the low byte.
    const std::array<uint32_t, 5> grade{0x5BADFF, 0x32CD32, 0xFF0000, 0x2068FF, 0xD0E040};
    const std::array<uint32_t, 5> extra{0x5BADFF, 0xFAE6E6, 0x4080E1, 0xEEEEAF, 0xE4E1FF};
    EXPECT_EQ(setting.GradeColor, grade);
    EXPECT_EQ(setting.ExtraColor, extra);
    EXPECT_EQ(setting.InnerMarkType, 0);
    EXPECT_EQ(setting.OuterNotchType, 3);
    EXPECT_EQ(setting.DefaultSewWidth, 10.0);
    EXPECT_EQ(setting.AskRegradeOnSave, 1);
    for (int32_t flag : {setting.ShowCleanSeam, setting.MultiSizeShow, setting.TimelyMark,
                         setting.HorzZhiBan, setting.FillByGroup, setting.PasswordProtect,
                         setting.NewPatternOnTop}) {
        EXPECT_EQ(flag, 0);
    }
    // The face name is a zero-terminated text inside its 32 bytes.
    EXPECT_GT(setting.SysFont.height, 0);
    EXPECT_NE(setting.SysFont.faceName[0], '\0');
    EXPECT_EQ(setting.SysFont.faceName.back(), '\0');

    KSystemSetting changed;
    changed.OperationColor = 0x00FF00;
    changed.PatternPath = "/data/纸样";
    changed.SysFont.italic = 1;
    changed.GradeColor[4] = 7;
    // Copy-assigning over an existing setting carries the strings, the colour arrays and the font
    // record, the font record byte for byte.
    KSystemSetting copy = setting;
    copy = changed;
    EXPECT_EQ(copy.OperationColor, 0x00FF00u);
    EXPECT_EQ(copy.PatternPath, "/data/纸样");
    EXPECT_EQ(copy.SysFont.italic, 1);
    EXPECT_EQ(copy.GradeColor[4], 7u);
    EXPECT_EQ(std::memcmp(&copy.SysFont, &changed.SysFont, sizeof(KLogFont)), 0);
}

// 00 00 00 00 | 01 00 00 00 | 01 00 00 00 | 20 zero bytes
const KSystemVariable::Record kDefaultRecord = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// std::array fills every byte not listed in kDefaultRecord with zero, up to kRecordSize.
TEST(KSystemVariable, DefaultRecordBytes) {
    const KSystemVariable variable;
    EXPECT_EQ(variable.ToBytes(), kDefaultRecord);

    KFile file;
    EXPECT_TRUE(variable.Save(&file));
    EXPECT_EQ(file.Bytes(), std::string(kDefaultRecord.begin(), kDefaultRecord.end()));
}

TEST(KSystemVariable, RoundTripKeepsEveryByte) {
    KSystemVariable written;
    // The version is the third 32-bit word, so 11 shows up at byte 8, while the second word keeps
    // its default of 1.
    written.SetVersion(11);
    written.Reserved()[7] = 0x55;
    const char password[] = "abc123";
    // The copy includes the terminator, so the seven bytes at kPasswordOffset are the text and its
    // zero.
    std::memcpy(written.Password().data(), password, sizeof password);
    written.Password()[11] = 0x7F;  // bytes behind the text travel too

    KFile file;
    ASSERT_TRUE(written.Save(&file));
    const std::string& bytes = file.Bytes();
    ASSERT_EQ(bytes.size(), KSystemVariable::kRecordSize);
    EXPECT_EQ(bytes[8], 11);
    EXPECT_EQ(bytes.substr(KSystemVariable::kPasswordOffset, 7), std::string("abc123\0", 7));

    KFile reading(bytes);
    KSystemVariable read;
    ASSERT_TRUE(read.Load(&reading));
    EXPECT_EQ(read.ToBytes(), written.ToBytes());
    EXPECT_EQ(read.GetVersion(), 11);
    EXPECT_EQ(read.GetSecondWord(), 1);
}

TEST(KSystemVariable, ShortRecordFailsAndLeavesTheRecord) {
    KSystemVariable stored;
    stored.SetVersion(11);
    KFile full;
    stored.Save(&full);
    // Every length from 0 to kRecordSize - 1 fails, and the target keeps its default bytes rather
    // than taking the stored version 11.
    for (size_t length = 0; length < KSystemVariable::kRecordSize; ++length) {
        KFile file(full.Bytes().substr(0, length));
        KSystemVariable read;
        EXPECT_FALSE(read.Load(&file)) << length;
        EXPECT_EQ(read.ToBytes(), kDefaultRecord) << length;
    }
}

}  // namespace
