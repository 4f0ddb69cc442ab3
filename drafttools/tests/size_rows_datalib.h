/*
 * Builds the named values for the current size. CreateSimpleDataList clears both lists, then makes
 * one KSimpleData per row of the system size group, named after the row and valued at the current
 * column, and publishes m_list to the global data. m_values owns the values, m_list holds raw
 * pointers to them, and m_calls counts rebuilds.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/ksimpledata.h"

// The named values of the current size: each size-table row at the current
// column; rebuilt when the size changes.
class SizeRowsDataLib : public KDataLib {
public:
    void CreateSimpleDataList() override {
        ++m_calls;
        m_values.clear();
        m_list.clear();
        KSizeGroup& group = KGlobalData::GetSysSizeTable()->GetSizeGroup();
        const int col = group.GetCurrColIndex();
        // A negative current column yields an empty list.
        for (int row = 0; row < group.GetRowCount() && col >= 0; ++row) {
            m_values.push_back(std::make_unique<KSimpleData>(group.GetAtRow(row)->GetRowName(),
                                                             group.GetDataValue(row, col)));
            m_list.push_back(m_values.back().get());
        }
        KGlobalData::SetSimpleDataList(&m_list);
    }
    int m_calls = 0;
    std::vector<std::unique_ptr<KSimpleData>> m_values;
    KSimpleDataList m_list;
};
