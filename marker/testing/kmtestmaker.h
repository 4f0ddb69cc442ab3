#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "marker/model/maker/kmaker.h"
#include "platform/component/kcomregistry.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/ktestoutput.h"

// A controller whose program folder is one of the test's own (ctest runs
// tests side by side) with an empty "SysData": the settings are the
// defaults; and a component registry of its own, so no plotting server
// unless the test registers one. Folder and registry come back to the real
// ones when it goes.
class KMTestMaker {
public:
    // beforeMaker runs in the prepared folder before the controller is made
    // (to register a server, say).
    explicit KMTestMaker(const std::string& area,
                         const std::function<void(const std::filesystem::path&)>& beforeMaker = {}) {
        const auto folder = TestOutputDir() / area /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "SysData");
        KProgramFolder::OverrideForTesting(folder);
        KComRegistry::UseFile(folder / "classes.ini");
        if (beforeMaker) beforeMaker(folder);
        maker = std::make_unique<KMaker>();
    }
    ~KMTestMaker() {
        maker.reset();
        KProgramFolder::OverrideForTesting({});
        KComRegistry::UseFile({});
    }
    KMTestMaker(const KMTestMaker&) = delete;
    KMTestMaker& operator=(const KMTestMaker&) = delete;

    KMBed& Bed() { return *maker->GetLayer()->GetSelBed(); }

    std::unique_ptr<KMaker> maker;
};
