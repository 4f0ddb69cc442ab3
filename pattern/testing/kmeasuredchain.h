#pragma once

#include <memory>
#include <string>

#include "core/model/geometry/kmeasuredata.h"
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
#include "rules/axis/ksourcexyline.h"
#include "rules/label/kmeasuredatasource.h"

// A layer whose data frame holds a chain of `points` points, each placed from
// the one before by a corner rule whose two lengths are formulas over the
// measurement of the segment before it ("L<i>*k+len"), each segment measured
// by a measurement rule into "L<i>". The measurement "L1" is made a second
// time after the second segment (the first of the two names must win), and
// the last point's lengths also name "W", which a caller may give a size-table
// row of the same name. One piece at the end: a rectangle hung on the last
// point, with a 10 mm seam allowance. Nothing is computed yet.
// Used by the recompute guard test and the pattern-job benchmark.
inline void BuildMeasuredChain(KLayer& layer, int points) {
    KFrame* data = layer.GetDataFrame();
    auto length = [data](const std::string& text) {
        auto* value = new KData(kDataLength);  // the data frame owns it
        value->SetData(text);
        data->AddData(value);
        return value;
    };
    // Formulas are set after the rule exists: building a corner rule records
    // the destination's present offset into its values.
    auto corner = [data, &length](KPoint* from, const std::string& dx, const std::string& dy) {
        auto* point = new KPoint(from->x, from->y);
        KData* width = length("0");
        KData* height = length("0");
        auto* rule = new KSourceXYLine(point, from, width, height);
        width->SetData(dx);
        height->SetData(dy);
        data->AddPoint(point);
        data->AddSource(rule);
        return point;
    };
    auto measure = [data](const std::string& name, KPoint* p, KPoint* q) {
        auto* made = new KMeasureData(name, kDataLength);
        data->AddMeasureData(made);
        data->AddSource(new KMeasureDataSource(made, p, q));
    };

    auto* first = new KPoint(0, 0);
    data->AddPoint(first);
    data->AddSource(new KBParamPointSource(first));
    KPoint* previous = first;
    for (int i = 1; i < points; ++i) {
        const std::string before = "L" + std::to_string(i - 1);
        const bool last = i == points - 1;
        KPoint* point =
            i == 1    ? corner(previous, "12", "5")
            : last    ? corner(previous, before + "*0.5+W*0.1", "L1*0.25-3")
            : i % 2 ? corner(previous, before + "*0.5+10", before + "*0.25-4")
                    : corner(previous, before + "*0.625+3.5", "-" + before + "*0.125+2");
        measure("L" + std::to_string(i), previous, point);
        if (i == 2) {
            measure("L1", first, point);  // a second "L1", listed after the first
        }
        previous = point;
    }

    auto group = std::make_unique<KPatternGroup>();
    group->SetName("主体");
    auto owned = std::make_unique<KPattern>();
    KPattern* piece = owned.get();
    piece->SetFrameTYPE(1);
    piece->SetName("片");
    piece->SetDataFrame(data);
    auto* outline = new KPolygon();
    piece->AddOutline(outline);
    auto* rule = new KOutlineSource(outline);
    KPoint* corners[4] = {previous, nullptr, nullptr, nullptr};
    const char* offsets[3][2] = {{"100", "0"}, {"100", "-60"}, {"0", "-60"}};
    for (int k = 0; k < 3; ++k) {
        auto* point = new KPoint(previous->x, previous->y);
        KData* width = length(offsets[k][0]);
        KData* height = length(offsets[k][1]);
        auto* placed = new KSourceXYLine(point, previous, width, height);
        width->SetData(offsets[k][0]);
        height->SetData(offsets[k][1]);
        piece->AddPoint(point);
        piece->AddSource(placed);
        corners[k + 1] = point;
    }
    for (KPoint* point : corners) {
        rule->Add(point);
    }
    rule->Add(corners[0]);
    piece->AddSource(rule);
    piece->SetCleanOutline(outline);
    piece->GetSewData().SetDefaultValue(10);
    group->AddPattern(piece);
    layer.AddPattern(std::move(owned));
    layer.AddPatternGroup(std::move(group));
    KSewCreate::CreateSewStructPAT(piece);
}
