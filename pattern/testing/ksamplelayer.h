#pragma once

#include <memory>
#include <string>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

// Builds a layer with every part of the pattern-file block: a chain of
// `points` reference points (each from the one before, one rule each), a
// design frame, `pieces` rectangular pieces with clean outline rules, seam
// allowance and a grain line, piece links, a group and a selected piece.
// Used by the file tests, the fuzz seeds and the benchmarks.
inline void BuildSampleLayer(KLayer& layer, int points, int pieces) {
    layer.SetName("样板");
    layer.SetMarkMethod(1);
    KFrame* data = layer.GetDataFrame();
    auto frame = std::make_unique<KFrame>();
    frame->SetName("结构图");
    KFrame* design = frame.get();
    layer.AddFrame(std::move(frame));

    KPoint* previous = nullptr;
    for (int i = 0; i < points; ++i) {
        auto* point = new KPoint(i % 1000, i / 1000);  // the data frame owns it
        auto* rule = new KBParamPointSource(point);
        rule->SetParamPoint(previous);
        data->AddPoint(point);
        data->AddSource(rule);
        if (i < 8) {
            design->AddPoint(point);
        }
        previous = point;
    }

    auto group = std::make_unique<KPatternGroup>();
    group->SetName("主体");
    group->SetShrink(0.5, 1);
    KPattern* last = nullptr;
    for (int p = 0; p < pieces; ++p) {
        auto piece = std::make_unique<KPattern>();
        piece->SetFrameTYPE(1);
        piece->SetName("片" + std::to_string(p));
        piece->SetDataFrame(data);
        piece->SetTopFrame(design);
        piece->SetParentFrame(0, last);
        const double x = 200.0 * p;
        auto* outline = new KPolygon();
        piece->AddOutline(outline);
        auto* rule = new KOutlineSource(outline);
        KPoint* corners[4] = {};
        const double at[4][2] = {{x, 0}, {x + 100, 0}, {x + 100, 50}, {x, 50}};
        for (int k = 0; k < 4; ++k) {
            corners[k] = new KPoint(at[k][0], at[k][1]);
            auto* free = new KBParamPointSource(corners[k]);
            piece->AddPoint(corners[k]);
            piece->AddSource(free);
            rule->Add(corners[k]);
        }
        rule->Add(corners[0]);
        rule->Create();
        piece->AddSource(rule);
        piece->SetCleanOutline(outline);
        piece->GetSewData().SetDefaultValue(10);
        piece->GetSiLiuLineInfo().SetLine(x + 45, 20, x + 45, 40);
        last = piece.get();
        group->AddPattern(last);
        layer.AddPattern(std::move(piece));
        KSewCreate::CreateSewStructPAT(last);
    }
    layer.AddPatternGroup(std::move(group));
    layer.SetSelGroup(layer.GetAtPatternGroup(0));
    layer.SetSelFrame(last);
}
