// A program's registration of the plotting server at start: the built module
// copied into a folder of its own, a registry file of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/component/kcommodule.h"
#include "platform/component/kcomregistry.h"
#include "platform/component/kcomruntime.h"
#include "plotserver/interfaces/vzplotids.h"

namespace {

// One ProgID serves both the lookups and the entries written by hand.
constexpr const char* kProgId = "Vzplot.IPrintManage";

class ModuleRegistration : public ::testing::Test {
protected:
    // Copies the built library from the test binary's folder into a temp folder named after the
    // process id. The registered path therefore points into that folder. The registry is then
    // pointed at a new file in the same folder, and the previous registry file is remembered for
    // TearDown.
    void SetUp() override {
        const auto built = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        m_folder = std::filesystem::temp_directory_path() /
                   ("vzplot-registration-" + std::to_string(::getpid()));
        // Clears anything left in a folder of the same name before the copy, since copy_file fails
        // if the target exists.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "other");
        std::filesystem::copy_file(built / "libvzplot.so", Module());
        m_otherRegistry = KComRegistry::File();
        KComRegistry::UseFile(m_folder / "classes.ini");
    }
    void TearDown() override {
        // The registry and the servers the test program's other tests use.
        CoUseServerLibrary({});
        // Puts back the registry file that was in use before SetUp.
        KComRegistry::UseFile(m_otherRegistry);
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path Module() const { return m_folder / "libvzplot.so"; }
    std::filesystem::path Folder() const { return m_folder; }

    static std::string ServerKey() {
        // The default value (empty name) under this key holds the server file path.
        return "CLSID/" + CLSID_IPrintManage.ToString() + "/InprocServer32";
    }
    static std::string RegisteredFile() {
        std::string path;
        KComRegistry::GetValue(ServerKey(), "", path);
        return path;
    }
    // An entry as an older installation left it.
    static void RegisterByHand(const std::filesystem::path& file) {
        // Writes just the ProgID-to-class and class-to-file entries.
        ASSERT_TRUE(KComRegistry::SetValue(std::string(kProgId) + "/CLSID", "",
                                           CLSID_IPrintManage.ToString()));
        ASSERT_TRUE(KComRegistry::SetValue(ServerKey(), "", file.string()));
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_otherRegistry;
};

// EnsureRegistered writes this module's path both when no entry exists and when the entry names a
// file that is gone.
TEST_F(ModuleRegistration, MissingOrStaleEntriesAreRegisteredToTheModule) {
    EXPECT_TRUE(KComModule::EnsureRegistered(kProgId, Module()));
    EXPECT_EQ(RegisteredFile(), Module().string());

    RegisterByHand(Folder() / "gone" / "libvzplot.so");
    EXPECT_TRUE(KComModule::EnsureRegistered(kProgId, Module()));
    EXPECT_EQ(RegisteredFile(), Module().string());
}

// An entry naming a file that exists stays as it is, even though it is not this program's module.
TEST_F(ModuleRegistration, AValidEntryIsLeftAlone) {
    const std::filesystem::path other = Folder() / "other" / "libvzplot.so";
    std::filesystem::copy_file(Module(), other);
    RegisterByHand(other);
    EXPECT_TRUE(KComModule::EnsureRegistered(kProgId, Module()));
    EXPECT_EQ(RegisteredFile(), other.string());
}

// /proc/self/maps names every file the process has mapped.
bool Mapped(const std::filesystem::path& file) {
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find(file.string()) != std::string::npos;
}

// The registry keeps naming the other copy, yet the object is created from this program's own
// module: only that file appears in the process maps.
TEST_F(ModuleRegistration, AnotherCopysEntryStaysButThisProgramUsesItsOwnModule) {
    const std::filesystem::path other = Folder() / "other" / "libvzplot.so";
    std::filesystem::copy_file(Module(), other);
    RegisterByHand(other);
    ASSERT_TRUE(KComModule::EnsureRegistered(kProgId, Module()));
    void* object = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_IPrintManage, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              S_OK);
    EXPECT_TRUE(Mapped(Module()));
    EXPECT_FALSE(Mapped(other));
    EXPECT_EQ(RegisteredFile(), other.string());
    static_cast<IUnknown*>(object)->Release();
    // Asks the runtime to unload the now unused module before TearDown removes its folder.
    CoFreeUnusedLibraries();
}

// When the program's own module is missing, EnsureRegistered returns false whatever the registry
// holds: no entry, a stale entry or a valid one. With no entry it writes no server key.
TEST_F(ModuleRegistration, AMissingModuleAnswersUnusable) {
    EXPECT_FALSE(KComModule::EnsureRegistered(kProgId, Folder() / "none" / "libvzplot.so"));
    EXPECT_FALSE(KComRegistry::KeyExists(ServerKey()));
    RegisterByHand(Folder() / "gone" / "libvzplot.so");
    EXPECT_FALSE(KComModule::EnsureRegistered(kProgId, Folder() / "none" / "libvzplot.so"));
    // Another copy's server is no stand-in for this program's own.
    const std::filesystem::path other = Folder() / "other" / "libvzplot.so";
    std::filesystem::copy_file(Module(), other);
    RegisterByHand(other);
    EXPECT_FALSE(KComModule::EnsureRegistered(kProgId, Folder() / "none" / "libvzplot.so"));
}

}  // namespace
