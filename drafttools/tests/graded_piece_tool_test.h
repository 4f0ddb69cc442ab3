#pragma once

#include <memory>
#include <string>

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizetable.h"
#include "drafttools/tests/piece_tool_test.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/kpattern.h"

// A piece tool over one of the tool layer's pieces, current and graded over
// the sizes S0, S1, … of a size table of the test's own.
template <class Tool>
class GradedPieceToolTest : public PieceToolTest<Tool> {
protected:
    ~GradedPieceToolTest() override { KGlobalData::SetSysSizeTable(nullptr); }

    // The size table of `sizes` columns, the `base`-th current, made the
    // system's; the piece selected, built and graded by the method.
    void UseGradedPiece(KPattern* graded, int sizes, int base, int method) {
        for (int i = 0; i < sizes; ++i) {
            m_table.GetSizeGroup().AddCol(KSizeCol("S" + std::to_string(i)));
        }
        m_table.GetSizeGroup().SetCurrCol(base);
        KGlobalData::SetSysSizeTable(&m_table);
        piece = graded;
        this->harness.Layer().SetSelFrame(piece);
        piece->CreateAll(nullptr);
        Marks().SetMarkMethod(method);
    }
    // A point record on the piece's i-th point, the same step for each size.
    void GradePoint(int i, double dx, double dy) {
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(piece->GetAtPoint(i));
        record->GetDataX()->InitValue(dx, 0);
        record->GetDataY()->InitValue(dy, 0);
        Marks().AddMPointData(std::move(record));
    }
    KMarkData& Marks() { return piece->GetMarkData(); }

    KSizeTable m_table;
    KPattern* piece = nullptr;
};
