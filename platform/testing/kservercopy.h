#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/component/kcomregistry.h"
#include "platform/component/kcomruntime.h"

// A component server as its clients see it, for the whole test program: the
// built module and the data files it reads beside it, copied from the test
// program's folder into a folder of its own, registered in a registry file
// there and reached only through the component runtime. Gone at the end.
class KServerCopy : public ::testing::Environment {
public:
    // The module's file name ("libvzplot.so") and its data files, relative
    // to the module's folder.
    KServerCopy(std::string module, std::vector<std::filesystem::path> dataFiles)
        : m_module(std::move(module)), m_dataFiles(std::move(dataFiles)) {}

    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path Library() const { return m_folder / m_module; }

    void SetUp() override {
        const auto built = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        m_folder = std::filesystem::temp_directory_path() /
                   (std::filesystem::path(m_module).stem().string() + "-server-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        std::filesystem::copy_file(built / m_module, Library());
        for (const std::filesystem::path& file : m_dataFiles) {
            std::filesystem::create_directories((m_folder / file).parent_path());
            std::filesystem::copy_file(built / file, m_folder / file);
        }
        KComRegistry::UseFile(m_folder / "classes.ini");
        ASSERT_EQ(RegisterServer(Library()), S_OK);
    }
    void TearDown() override {
        KComRegistry::UseFile({});
        std::filesystem::remove_all(m_folder);
    }

private:
    std::string m_module;
    std::vector<std::filesystem::path> m_dataFiles;
    std::filesystem::path m_folder;
};

// The creation context clients ask for.
inline constexpr uint32_t kClientContext = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER;

// An object of the class made through the runtime as a client makes it; a
// failure fails the test (and gives null).
template <class Interface>
Interface* CreateThroughRuntime(const KGuid& clsid) {
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, kClientContext, Interface::Iid, &object), S_OK);
    return static_cast<Interface*>(object);
}
