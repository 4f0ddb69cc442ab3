#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/component/kcomruntime.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kreadfilebytes.h"
#include "plotserver/interfaces/vzplotids.h"
#include "plotserver/server/servermodule.h"
#include "plotserver/settings/programfolder.h"
#include "plotserver/testing/inprocessclasses.h"

// The server's classes creatable through the runtime, its files in a
// temporary folder of the test's own. A dialog the test did not script is
// cancelled, as it is without a running application, also when an earlier
// test in the same program made one.
class PlotServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("vzplot-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "SysData");
        OverrideProgramFolderForTesting(m_folder);
        m_locks = ServerModule::LockCount();
    }
    void TearDown() override {
        // Every object the test made is gone again.
        EXPECT_EQ(ServerModule::LockCount(), m_locks);
        OverrideProgramFolderForTesting({});
        std::filesystem::remove_all(m_folder);
    }

    template <class Interface>
    static Interface* Create(const KGuid& clsid) {
        void* object = nullptr;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, Interface::Iid, &object), S_OK);
        return static_cast<Interface*>(object);
    }

    static IIPolyline* MakePolyline(std::initializer_list<std::pair<double, double>> points,
                                    int32_t data = 0, int32_t lineType = 0) {
        IIPolyline* polyline = Create<IIPolyline>(CLSID_IPolyline);
        for (const auto& [x, y] : points) polyline->Add(x, y);
        polyline->put_Data(data);
        polyline->put_LineType(lineType);
        return polyline;
    }

    static std::string ReadAll(const std::filesystem::path& path) {
        return ReadFileBytes(path);
    }
    static void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path Folder() const { return m_folder; }

private:
    KScriptedDialogRunner m_unscriptedDialogs;
    InProcessClasses m_classes;
    std::filesystem::path m_folder;
    int32_t m_locks = 0;
};
