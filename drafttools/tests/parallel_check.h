#pragma once

#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/ksource.h"
#include "drafttools/tests/curve_scene.h"

// What parallel_check.py says of a parallel ("ok" or its complaints); empty
// when python cannot run.
class ParallelCheck {
public:
    // Each offset point square to the base at its slide point (its rule's
    // last source) and |width| from it.
    static std::string Curve(double width, const KPolyline& base,
                             const std::vector<const KPoint*>& offsets) {
        Text vertices;
        for (size_t i = 0; i < base.m_x.size(); ++i) {
            vertices << base.m_x[i] << ',' << base.m_y[i] << ' ';
        }
        Text pairs;
        for (const KPoint* offset : offsets) {
            const KSource* rule = offset->GetSource();
            const KPoint* slide = KPoint::Cast(rule->GetAtSrc(rule->GetSrcCount() - 1));
            pairs << slide->x << ',' << slide->y << ',' << offset->x << ',' << offset->y << ' ';
        }
        return Run("curve", width, "'" + vertices.str() + "' '" + pairs.str() + "'");
    }
    // The ends a, z of a line parallel over the line h-t.
    static std::string Line(double width, const KPoint& h, const KPoint& t, const KPoint& a,
                            const KPoint& z) {
        Text points;
        for (const KPoint* p : {&h, &t, &a, &z}) {
            points << p->x << ',' << p->y << ' ';
        }
        return Run("line", width, points.str());
    }

private:
    struct Text : std::ostringstream {
        Text() {
            imbue(std::locale::classic());
            precision(17);
        }
    };
    static std::string Run(const char* mode, double width, const std::string& rest) {
        Text arguments;
        arguments << mode << ' ' << width << ' ' << rest;
        std::string printed = RunScript(__FILE__, "parallel_check.py", arguments.str());
        while (!printed.empty() && printed.back() == '\n') {
            printed.pop_back();
        }
        return printed;
    }
};
