/*
 * Sets up the global state that drafting tests read, and clears it afterwards. The constructor
 * registers the values A and B and a size table with KGlobalData, with the length unit named 毫米
 * made current. It then writes the formula file into a temporary folder for the running test and
 * points KProgramFolder at that folder. The destructor clears all three registrations and deletes
 * the folder. The registered pointers refer to this object's own members, so copying is deleted
 * and the fixture must outlive any code that reads those globals.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/klenunit.h"
#include "core/model/values/klenunittable.h"
#include "core/model/values/kunittable.h"
#include "core/model/values/ksimpledata.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/krecordingprompt.h"

// A size table with the measurement A (10) and the named value B (4), and a
// program folder whose "DraftorData/Formula.txt" holds the default formulas
// A/4 and B/2+1. Messages are recorded.
class DraftFixture {
public:
    DraftFixture() {
        m_table.GetSizeGroup().AddRow(KSizeRow("A"));
        // Millimetres and degrees as the current units.
        KLenUnitTable* lengths = m_table.GetUnitTable()->GetLenUnitTable();
        for (int i = 0; i < lengths->GetCount(); ++i) {
            // The loop does not stop at a match, so if several units carry that name the last one
            // wins; if none does, SetCurrLenUnit is never called.
            if (lengths->GetAt(i)->GetUintName() == "毫米") {
                lengths->SetCurrLenUnit(lengths->GetAt(i));
            }
        }
        // m_a and m_b are declared before m_list, so they are constructed before their addresses
        // go into it.
        m_list = {&m_a, &m_b};
        KGlobalData::SetSimpleDataList(&m_list);
        KGlobalData::SetSysSizeTable(&m_table);
        std::filesystem::create_directories(m_folder / "DraftorData");
        std::ofstream(m_folder / "DraftorData" / "Formula.txt")
            << "FORMULA=\"A/4\"\nFORMULA=\"B/2+1\"\n";
        KProgramFolder::OverrideForTesting(m_folder);
    }
    ~DraftFixture() {
        KGlobalData::SetSimpleDataList(nullptr);
        KGlobalData::SetSysSizeTable(nullptr);
        KProgramFolder::OverrideForTesting({});
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    DraftFixture(const DraftFixture&) = delete;
    DraftFixture& operator=(const DraftFixture&) = delete;

    KRecordingPrompt prompt;

protected:
    KSimpleData m_a{"A", 10};
    KSimpleData m_b{"B", 4};
    KSimpleDataList m_list;
    KSizeTable m_table;
    // A folder named after the running test keeps tests from sharing files. This initialiser needs
    // a running gtest test, because current_test_info() returns null outside one.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() /
        ("vzdraft_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
};
