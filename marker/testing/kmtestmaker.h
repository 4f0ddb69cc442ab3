#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "marker/model/maker/kmaker.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/ktestoutput.h"

// A controller whose program folder is one of the test's own (ctest runs
// tests side by side) with an empty "SysData": the settings are the
// defaults. The folder comes back to the real one when it goes.
class KMTestMaker {
public:
    explicit KMTestMaker(const std::string& area) {
        const auto folder = TestOutputDir() / area /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "SysData");
        KProgramFolder::OverrideForTesting(folder);
        maker = std::make_unique<KMaker>();
    }
    ~KMTestMaker() {
        maker.reset();
        KProgramFolder::OverrideForTesting({});
    }
    KMTestMaker(const KMTestMaker&) = delete;
    KMTestMaker& operator=(const KMTestMaker&) = delete;

    KMBed& Bed() { return *maker->GetLayer()->GetSelBed(); }

    std::unique_ptr<KMaker> maker;
};
