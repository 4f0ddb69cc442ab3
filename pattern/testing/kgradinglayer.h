#pragma once

#include <memory>
#include <string>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/kpatterngroup.h"

// A generated layer of N pieces on one data frame for the grading
// benchmarks: each piece has a curved top edge, seam allowance, an outer and
// an inner notch, a type-0 and a type-3 point record, and is graded by
// points.
namespace grading_layer {

// A size table of `columns` sizes in millimetres, installed for the scope.
class SizeTableScope {
public:
    explicit SizeTableScope(int columns) {
        KLenUnitTable* lengths = m_table.GetUnitTable()->GetLenUnitTable();
        lengths->SetCurrLenUnit(lengths->GetAt(0));
        for (int i = 0; i < columns; ++i) {
            m_table.GetSizeGroup().AddCol(KSizeCol("S" + std::to_string(i)));
        }
        m_table.GetSizeGroup().SetCurrCol(columns / 2);
        KGlobalData::SetSysSizeTable(&m_table);
    }
    ~SizeTableScope() { KGlobalData::SetSysSizeTable(nullptr); }
    SizeTableScope(const SizeTableScope&) = delete;
    SizeTableScope& operator=(const SizeTableScope&) = delete;

private:
    KSizeTable m_table;
};

inline KData Length(double value) {
    KData data(kDataLength);
    data.SetData(std::to_string(static_cast<int>(value)));
    data.SetUserValue(value);
    return data;
}

// One piece at x: corners H T B D, the top edge a curve through two spline
// points, clean outline H curve T B D.
inline void AddPiece(KLayer& layer, KPatternGroup& group, int index) {
    auto owned = std::make_unique<KPattern>();
    KPattern* piece = owned.get();
    piece->SetFrameTYPE(1);
    piece->SetName("片" + std::to_string(index));
    piece->SetDataFrame(layer.GetDataFrame());
    const double x = 150.0 * index;
    auto point = [piece](double px, double py) {
        auto* made = new KPoint(px, py);  // the piece's frame owns it
        piece->AddPoint(made);
        return made;
    };
    KPoint* H = point(x, 0);
    KPoint* C1 = point(x + 30, -10);
    KPoint* C2 = point(x + 70, -10);
    KPoint* T = point(x + 100, 0);
    KPoint* B = point(x + 100, 60);
    KPoint* D = point(x, 60);
    KPoint* notchAt = point(x + 50, 60);
    KPoint* markAt = point(x + 50, 30);
    auto* curve = new KPolyline;
    piece->AddPolyline(curve);
    auto* curveRule = new KCurveSource(curve);
    curveRule->Add(H, 0);
    curveRule->Add(C1, -1);
    curveRule->Add(C2, -1);
    curveRule->Add(T, 0);
    piece->AddSource(curveRule);
    auto* clean = new KPolygon;
    piece->AddOutline(clean);
    auto* outlineRule = new KOutlineSource(clean);
    for (KObject* member : {static_cast<KObject*>(H), static_cast<KObject*>(curve),
                            static_cast<KObject*>(T), static_cast<KObject*>(B),
                            static_cast<KObject*>(D)}) {
        outlineRule->Add(member);
    }
    piece->AddSource(outlineRule);
    piece->SetCleanOutline(clean);
    piece->GetSewData().SetDefaultValue(10);
    piece->GetSiLiuLineInfo().SetLine(x + 50, 10, x + 50, 50);

    KMarkData& grading = piece->GetMarkData();
    auto moveT = std::make_unique<KMPointData>();
    moveT->SetPoint(T);
    moveT->SetType(0);
    *moveT->GetDataX() = Length(4);
    *moveT->GetDataY() = Length(-2);
    grading.AddMPointData(std::move(moveT));
    auto slideB = std::make_unique<KMPointData>();  // along the bottom edge D-B
    slideB->SetPoint(B);
    slideB->SetType(3);
    slideB->SetPointEx1(D);
    slideB->SetPointEx2(B);
    *slideB->GetDataX() = Length(4);
    *slideB->GetDataY() = Length(2);
    grading.AddMPointData(std::move(slideB));
    grading.SetBasePoint(H);

    auto inner = std::make_unique<KInnerFlag>(markAt);
    inner->InitFlagType(0);
    piece->GetPatternData().AddInnerFlagData(std::move(inner));
    auto outer = std::make_unique<KOuterFlag>(notchAt);
    outer->InitFlagType(1);
    outer->AttachPAT(piece);
    piece->GetPatternData().AddOuterFlagData(std::move(outer));

    group.AddPattern(piece);
    layer.AddPattern(std::move(owned));
    grading.SetMarkMethod(1);  // after adding: the layer hands its own method to a new piece
    KSewCreate::CreateSewStructPAT(piece);
}

inline void BuildGradingLayer(KLayer& layer, int pieces) {
    auto group = std::make_unique<KPatternGroup>();
    group->SetName("主体");
    group->SetShrink(0.5, 1);
    for (int i = 0; i < pieces; ++i) {
        AddPiece(layer, *group, i);
    }
    layer.AddPatternGroup(std::move(group));
    layer.CreateAll(nullptr);
}

}  // namespace grading_layer
