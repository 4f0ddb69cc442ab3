#include <gtest/gtest.h>

#include <filesystem>

#include "apps/draftor/tests/draftortestworld.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kformulapresenter.h"

// The default size table and formulas the build places beside the program:
// the first value dialog of a new pattern loads them without a message, and
// every default formula computes over the table's measurements.
TEST_F(DraftorTestWorld, TheShippedDefaultTableAndFormulasServeTheFirstValue) {
    const std::filesystem::path shipped = std::filesystem::path(VZ_DRAFTOR_BUILD_DIR) / "DraftorData";
    std::filesystem::create_directories(Path("DraftorData"));
    for (const char* name : {"SizeTable.siz", "Formula.txt"}) {
        std::filesystem::copy_file(shipped / name, Path("DraftorData") / name);
    }
    ASSERT_TRUE(m_process->GetSizeTable().IsEmpty());

    KData value("L", kDataLength);
    KFormulaPresenter presenter(&value);
    presenter.OnInitDialog();
    EXPECT_TRUE(m_prompt.Messages().empty());
    const KSizeGroup& group = m_process->GetSizeTable().GetSizeGroup();
    EXPECT_GE(group.GetRowCount(), 10);
    EXPECT_GE(group.GetColCount(), 3);
    EXPECT_NE(group.GetCurrCol(), nullptr);  // a size is current: grading need not wait
    ASSERT_GE(presenter.GetDefaults().size(), 10u);
    for (const KData& formula : presenter.GetDefaults()) {
        KData length("L", kDataLength);
        length.SetData(formula.GetData());
        keComputerError error = keNoError;
        EXPECT_TRUE(length.Computer(&error)) << formula.GetData() << " error " << error;
        EXPECT_GT(length.GetUserValue(), 0) << formula.GetData();
    }
}
