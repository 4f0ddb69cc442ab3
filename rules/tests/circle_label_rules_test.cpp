/*
 * Checks the circle and ruffle point rules and the label rules on small scenes, comparing results
 * with literal numbers or with points read by key from a script's output. Row tables feed
 * rulescene::RunRows: a name, a builder that makes the rule in a Scene, an optional check that
 * returns an int, that int's expected value, the expected coordinates of D and an optional script
 * key. The label and measurement tests instead loop over local case tables, build each rule
 * directly, and read the label's defining points or the measurement's stored value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "rules/circle/kcirclepointsource.h"
#include "rules/circle/kheyepointsource.h"
#include "rules/label/kformulasource.h"
#include "rules/label/kformulaxsource.h"
#include "rules/label/kformulaysource.h"
#include "rules/label/kmeasuredatasource.h"
#include "rules/tests/krulescene.h"

namespace {

using rulescene::Row;
using rulescene::Scene;

// The oval has centre (0, 0) and points (50, 0) and (0, 20), and D starts at (1, 2), which the
// out-of-range rows expect unchanged; at 0.5 the row expects (50·cos 0.5, -20·sin 0.5), about
// (43.88, -9.59).
Row Oval(const char* name, double angle, double x, double y, const char* key = nullptr) {
    return {name,
            [angle](Scene& s) {
                s.Make<KCirclePointSource>(1, 2, s.P(50, 0), s.P(0, 20), s.P(0, 0), angle);
            },
            nullptr, 1, x, y, key};
}

// The expected point comes from the script under key, so the literal 0, 0 are not the answer.
Row ScriptOval(const char* key, double angle) {
    return {key,
            [angle](Scene& s) {
                s.Make<KCirclePointSource>(1, 2, s.P(70, 20), s.P(10, -10), s.P(10, 20), angle);
            },
            nullptr, 1, 0, 0, key};
}

TEST(CircleRules, AxisTurnedAndOvalForms) {
    const auto script = rulescene::ScriptPoints(__FILE__, "curve_rule_points.py");
    const std::vector<Row> rows = {
        {"circle point 30 above the centre",
         [](Scene& s) { s.Make<KCirclePointSource>(0, 0, s.P(100, 100), s.V(30), 2); }, nullptr, 1,
         100, 70, nullptr},
        {"dragged circle point stores 40 and returns to its axis",
         [](Scene& s) { s.Make<KCirclePointSource>(0, 0, s.P(100, 100), s.V(30), 2); },
         [](Scene& s) {
             // D starts at (100, 70), 30 above the centre (100, 100); the drag moves it to (105,
             // 60), whose distance 40 from the centre must be stored, and the final Create brings
             // it back onto the axis at (100, 60).
             const int answer = s.rule->Draging(5, -10);
             const bool moved = s.D->x == 105 && s.D->y == 60;
             return answer == 1 && moved && s.rule->GetAtData(0)->GetValue() == 40 ? s.rule->Create()
                                                                                   : 0;
         },
         1, 100, 60, nullptr},
        {"ruffle point is the value times the factor",
         [](Scene& s) { s.Make<KHeyePointSource>(0, 0, s.P(0, 0), s.V(10), 1, 1.5); }, nullptr, 1, 15,
         0, nullptr},
        {"dragged ruffle point stores the offset over the factor",
         [](Scene& s) { s.Make<KHeyePointSource>(0, 0, s.P(0, 0), s.V(10), 1, 1.5); },
         [](Scene& s) {
             // With value 10 and factor 1.5 the point starts at (15, 0); the drag moves it to (30,
             // 4) and 30 / 1.5 = 20 is stored.
             const int answer = s.rule->Draging(15, 4);
             return answer == 1 && s.rule->GetAtData(0)->GetValue() == 20 ? 1 : 0;
         },
         1, 30, 4, nullptr},
        {"ruffle point with a factor of 0 keeps its value",
         [](Scene& s) { s.Make<KHeyePointSource>(0, 0, s.P(0, 0), s.V(10), 1, 0); },
         [](Scene& s) {
             // With a factor of 0 the point starts at (0, 0) and the drag leaves it at (15, 4),
             // but the value stays 10, since the offset over a factor of 0 has no value.
             const int answer = s.rule->Draging(15, 4);
             return answer == 1 && s.rule->GetAtData(0)->GetValue() == 10 ? 1 : 0;
         },
         1, 15, 4, nullptr},
        {"direction outside the axes leaves the point",
         [](Scene& s) { s.Make<KCirclePointSource>(3, 4, s.P(0, 0), s.V(10), 7); }, nullptr, 1, 3, 4,
         nullptr},
        Oval("oval in the first quarter", 0.5, 50 * std::cos(0.5), -20 * std::sin(0.5)),
        Oval("oval in the second quarter", 2.0, 20 * std::cos(2.0), -50 * std::sin(2.0)),
        Oval("oval beyond a full turn leaves the point", 6.3, 1, 2),
        Oval("oval below 0 leaves the point", -0.1, 1, 2),
        {"turned by 0 is P itself",
         [](Scene& s) { s.Make<KCirclePointSource>(0, 0, s.P(70, 50), s.P(10, 20), 0.0); }, nullptr,
         1, 70, 50, nullptr},
        ScriptOval("oval_third", 3.5),
        ScriptOval("oval_fourth", 5.0),
        {"turned point",
         [](Scene& s) { s.Make<KCirclePointSource>(0, 0, s.P(70, 50), s.P(10, 20), 0.7); }, nullptr,
         1, 0, 0, "turned"},
    };
    // A row whose check is null is judged by the coordinates alone.
    rulescene::RunRows(rows, script);
}

// A scene that also carries a label.
struct LabelScene : Scene {
    KFormula label;
};

TEST(LabelRules, PlaceAndWordTheLabels) {
    const auto script = rulescene::ScriptPoints(__FILE__, "curve_rule_points.py");
    struct Case {
        const char* name;
        int id;
        double x1, y1, x2, y2;
        // Start, middle and end of the label as x, y pairs.
        double want[6];
        const char* key;  // the script's three points instead
    };
    const Case cases[] = {
        {"beside a level line", 16, 0, 0, 100, 0, {0, -20, 50, -20, 100, -20}, nullptr},
        {"horizontal", 45, 10, 20, 110, 80, {10, 20, 60, 20, 110, 20}, nullptr},
        {"vertical", 46, 10, 20, 110, 80, {110, 20, 110, 50, 110, 80}, nullptr},
        {"beside a slanted line", 16, 10, 20, 70, 100, {}, "label_"},
    };
    for (const Case& c : cases) {
        Scene s;
        KFormula label;
        KData* value = s.V(12.5, kDataLength, "B/4+2");
        KPoint* p1 = s.P(c.x1, c.y1);
        KPoint* p2 = s.P(c.x2, c.y2);
        std::unique_ptr<KSource> rule;
        // The case number picks the label rule: 16 the label beside the line, 45 the horizontal
        // one, any other the vertical one.
        if (c.id == 16) {
            rule = std::make_unique<KFormulaSource>(&label, p1, p2, value);
        } else if (c.id == 45) {
            rule = std::make_unique<KFormulaXSource>(&label, p1, p2, value);
        } else {
            rule = std::make_unique<KFormulaYSource>(&label, p1, p2, value);
        }
        double x[3], y[3];
        label.GetDefiningPoints(x, y);
        double want[6];
        // A literal case keeps the table's six numbers; a keyed case replaces them with the
        // script's start, middle and end points.
        std::copy(c.want, c.want + 6, want);
        if (c.key) {
            int i = 0;
            for (const char* part : {"start", "middle", "end"}) {
                const auto& point = script.at(std::string(c.key) + part);
                want[i++] = point.first;
                want[i++] = point.second;
            }
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(x[i], want[2 * i], 1e-9) << c.name;
            EXPECT_NEAR(y[i], want[2 * i + 1], 1e-9) << c.name;
        }
        // Only the rule with number 16 puts the number before the bracketed text; the other two
        // show the text alone.
        EXPECT_EQ(label.GetFormulaText(), c.id == 16 ? "12.5(B/4+2)" : "B/4+2") << c.name;
        EXPECT_EQ(rule->Draging(0, 0), 0);
        // A line where the label belongs: nothing is computed.
        KLine line(0, 0, 1, 1);
        // The label is put back straight after, since the line is destroyed at the end of the loop
        // body before the rule is.
        rule->SetAtDest(0, &line);
        EXPECT_EQ(rule->Create(), 0);
        rule->SetAtDest(0, &label);
    }
    // A plain value shows its number twice, trimmed.
    Scene s;
    KFormula label;
    // The text "30" with number 30 shows as "30(30)".
    KFormulaSource rule(&label, s.P(0, 0), s.P(10, 0), s.V(30, kDataLength, "30"));
    EXPECT_EQ(label.GetFormulaText(), "30(30)");
}

TEST(LabelRules, MeasurementSumsSignedItems) {
    const auto script = rulescene::ScriptPoints(__FILE__, "curve_rule_points.py");
    struct Case {
        const char* name;
        std::vector<double> constants;
        bool curve;         // P1, P2, K, P3, P4 instead of P1, P2, P3, P4
        bool stray;         // a line object after the items
        double want;
        const char* key;
    };
    // The two pairs measure 100, from (0, 0) to (60, 80), and 50, from (10, 10) to (40, 50); the
    // constants 1, 0, -1 give 100 - 50, no constants give 100 + 50.
    const Case cases[] = {
        {"pairs signed by the constants", {1, 0, -1}, false, false, 100 - 50, nullptr},
        {"pairs without constants", {}, false, false, 100 + 50, nullptr},
        {"an unknown object stops the walk", {}, false, true, 100 + 50, nullptr},
        {"a curve item, then a negative pair", {1, 1, 1, -1}, true, false, 0, "measure_total"},
    };
    for (const Case& c : cases) {
        Scene s;
        KMeasureData measure(kDataLength);
        KPoint* p1 = c.curve ? s.P(20, 20) : s.P(0, 0);
        KPoint* p2 = c.curve ? s.P(100, 30) : s.P(60, 80);
        auto rule = c.curve ? std::make_unique<KMeasureDataSource>(
                                  &measure, p1, p2, s.Curve({{0, 0}, {30, 40}, {90, 40}, {120, 0}}))
                            : std::make_unique<KMeasureDataSource>(&measure, p1, p2);
        rule->AddSrc(c.curve ? s.P(0, 0) : s.P(10, 10));
        rule->AddSrc(c.curve ? s.P(30, -40) : s.P(40, 50));
        // p1 is added after the line, and the expected 150 shows that neither the line nor
        // anything after it is counted.
        if (c.stray) {
            s.objects.push_back(std::make_unique<KLine>(0, 0, 1, 1));
            rule->AddSrc(s.objects.back().get());
            rule->AddSrc(p1);
        }
        for (double constant : c.constants) {
            KData value(kDataGeneric);
            value.InitValue(constant, 1);
            rule->AddConstData(value);
        }
        EXPECT_EQ(rule->Create(), 1) << c.name;
        // The curve case's total comes from the script; the others use the literal.
        const double want = c.key ? script.at(c.key).first : c.want;
        EXPECT_NEAR(measure.GetData().GetValue(), want, 1e-9) << c.name;
    }
    // An angle: three points.
    Scene s;
    KMeasureData angle(kDataAngle);
    KMeasureDataSource rule(&angle, s.P(0, 0), s.P(50, 0));
    // A three-point angle with only two points returns 0.
    EXPECT_EQ(rule.Create(), 0);  // two points make no angle
    rule.AddSrc(s.P(30, -40));
    EXPECT_EQ(rule.Create(), 1);
    EXPECT_NEAR(angle.GetData().GetValue(), script.at("measure_angle").first, 1e-4);
    // An empty list stores 0.
    KMeasureData empty(kDataLength);
    // The preset 5 shows that an empty source list writes 0 rather than leaving the old value.
    empty.GetData().InitValue(5, 1);
    KMeasureDataSource none(&empty);
    EXPECT_EQ(none.Create(), 1);
    EXPECT_EQ(empty.GetData().GetValue(), 0);
}

}  // namespace
