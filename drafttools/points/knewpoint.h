#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"

class KBaseTool;
class KFrame;
class KLineSource;
class KObject;
class KPolyline;

// A point just built with its rule and the values the rule reads, not yet in
// any frame. A tool makes the point, adds the values it asks for, hangs the
// rule on the point, asks the values with Ask and, after its snapshot, hands
// everything to the frame with AddTo; dropped, all of it is freed.
struct KNewPoint {
    std::unique_ptr<KPoint> point;
    std::unique_ptr<KSource> rule;
    std::vector<std::unique_ptr<KData>> values;

    KNewPoint() = default;
    KNewPoint(double x, double y) : point(std::make_unique<KPoint>(x, y)) {}

    KPoint* get() const { return point.get(); }
    // A new value of the name and type, kept with the point; answers it.
    KData* AddValue(const std::string& name, KDataTypeEnum type);
    // The rule, kept with the point.
    template <class Rule>
    Rule* SetRule(std::unique_ptr<Rule> made) {
        Rule* kept = made.get();
        rule = std::move(made);
        return kept;
    }
    // Without values true at once; else the one- or two-value entry of the
    // first two values: true on OK, with the rule created again so that the
    // typed values take effect.
    bool Ask(KBaseTool& tool);
    // Adds the values, the point and then its rule to the frame, which owns
    // them from then on; the point.
    KPoint* AddTo(KFrame* frame);
};

// The straight-line rule (id 1005) of a line; null for anything else.
KLineSource* GetStraightRule(const KObject* object);
// The object as a curve (a polyline); null for anything else.
KPolyline* AsCurve(KObject* object);
