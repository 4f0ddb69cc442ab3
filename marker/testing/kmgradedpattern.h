#pragma once

#include <memory>
#include <vector>

#include "core/model/values/kdata.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/text/knumbertext.h"

// A graded pattern layer for the import tests and fuzz seeds: the sample
// layer's rectangular pieces, piece i cut counts[i] times, graded over every
// column of the installed size table with the top right corner moved dx mm a
// size step. The factory and the size table must be installed while it runs.
inline void BuildGradedLayer(KLayer& layer, const std::vector<int>& counts, double dx) {
    BuildSampleLayer(layer, 12, static_cast<int>(counts.size()));
    layer.CreateAll(nullptr);
    KPatternGroup* group = layer.GetAtPatternGroup(0);
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        KPattern* piece = layer.GetAtPattern(i);
        piece->GetPatternInfo().SetPatCount(counts[i]);
        piece->GetMarkData().SetMarkMethod(1);
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(piece->GetAtPoint(2));
        KData x(kDataLength);
        x.SetData(KNumberText::FormatTrimmed(dx));
        x.SetUserValue(dx);
        KData y(kDataLength);
        y.SetData("0");
        *record->GetDataX() = x;
        *record->GetDataY() = y;
        piece->GetMarkData().AddMPointData(std::move(record));
        piece->GetMarkData().SetBasePoint(piece->GetAtPoint(0));
        KCreateMark(group, piece).CreateMark();
    }
}
