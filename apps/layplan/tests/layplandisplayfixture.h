#pragma once

// Layplan's process and document on the real display, over a program folder
// of each test's own below the test output: its "SysData" empty and the
// user's settings kept there, unless they are to stay where the programs
// started on the display read them; the program folder given back at the end.

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>

#include <filesystem>
#include <memory>

#include "apps/layplan/app/layplanprocess.h"
#include "apps/layplan/document/layplandoc.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kxdisplay.h"

template <typename Base = testing::Test>
class LayplanDisplayFixture : public Base {
protected:
    // The folder of the tests below the test output.
    explicit LayplanDisplayFixture(const char* name, bool settingsInFolder = true)
        : m_name(name), m_settingsInFolder(settingsInFolder) {}

    // A fixture that goes on after this checks that nothing was skipped.
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        m_folder = TestOutputDir() / m_name / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "SysData");
        KProgramFolder::OverrideForTesting(m_folder);
        if (m_settingsInFolder) {
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(m_folder.string()));
        }
        m_process = std::make_unique<LayplanProcess>(m_folder);
        m_document = std::make_unique<LayplanDoc>(m_process->GetMaker(), m_folder);
    }
    void TearDown() override {
        m_document.reset();
        m_process.reset();
        KProgramFolder::OverrideForTesting({});
    }

    std::filesystem::path m_folder;
    std::unique_ptr<LayplanProcess> m_process;
    std::unique_ptr<LayplanDoc> m_document;

private:
    const char* m_name;
    bool m_settingsInFolder;
};
