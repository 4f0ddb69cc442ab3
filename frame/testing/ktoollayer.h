#pragma once

#include <memory>
#include <utility>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/text/knumbertext.h"

// The drawing most tool tests start from, in world millimetres on the
// harness's design frame (whose origin is the world's), all of it inside the
// harness's window once it is scrolled to the origin:
// - points A (100, 100), B (300, 100), C (300, 260), D (100, 260) with the
//   lines AB and BC between them;
// - a curve through A, M (200, 40) and B (a curve rule, spline point in the
//   middle);
// - a rectangular piece "矩形" 400..600 by 100..220 with a clean outline rule
//   over its four corners, seam allowance and a grain line;
// - a curved piece "弧形" whose outline runs from P (700, 100) to Q (900, 100)
//   straight, then back along a curve through R (800, 250).
// Every point has a rule that keeps it where it is.
// Build with an origin (x0, y0) draws the same moved by it.
// The current frame stays the design frame. Everything is owned by the
// layer's data frame; the struct only points into it.
struct KToolLayer {
    KPoint* a = nullptr;
    KPoint* b = nullptr;
    KPoint* c = nullptr;
    KPoint* d = nullptr;
    KPoint* m = nullptr;
    KLine* ab = nullptr;
    KLine* bc = nullptr;
    KPolyline* curve = nullptr;
    KPattern* rectangle = nullptr;
    KPattern* curved = nullptr;

    static KToolLayer Build(KLayer& layer, double x0 = 0, double y0 = 0) {
        KToolLayer built;
        KFrame* design = layer.GetSelFrame();
        built.a = Point(*design, x0 + 100, y0 + 100);
        built.b = Point(*design, x0 + 300, y0 + 100);
        built.c = Point(*design, x0 + 300, y0 + 260);
        built.d = Point(*design, x0 + 100, y0 + 260);
        built.m = Point(*design, x0 + 200, y0 + 40);
        built.ab = Line(*design, built.a, built.b);
        built.bc = Line(*design, built.b, built.c);
        built.curve = Curve(*design, {built.a, built.m, built.b});

        built.rectangle = Piece(layer, design, "矩形");
        KPattern& rectangle = *built.rectangle;
        KPoint* corners[] = {Point(rectangle, x0 + 400, y0 + 100), Point(rectangle, x0 + 600, y0 + 100),
                             Point(rectangle, x0 + 600, y0 + 220), Point(rectangle, x0 + 400, y0 + 220)};
        Outline(rectangle, {corners[0], corners[1], corners[2], corners[3], corners[0]});
        rectangle.GetSiLiuLineInfo().SetLine(x0 + 500, y0 + 120, x0 + 500, y0 + 200);

        built.curved = Piece(layer, design, "弧形");
        KPattern& curved = *built.curved;
        KPoint* p = Point(curved, x0 + 700, y0 + 100);
        KPoint* q = Point(curved, x0 + 900, y0 + 100);
        KPoint* r = Point(curved, x0 + 800, y0 + 250);
        KPolyline* arc = Curve(curved, {q, r, p});
        Outline(curved, {p, q, arc, p});
        curved.GetSiLiuLineInfo().SetLine(x0 + 800, y0 + 120, x0 + 800, y0 + 200);

        KSewCreate::CreateSewStructPAT(built.rectangle);
        KSewCreate::CreateSewStructPAT(built.curved);
        layer.SetSelFrame(design);
        return built;
    }

    // A free point: its rule keeps it in place through recomputation.
    static KPoint* Point(KFrame& frame, double x, double y) {
        auto* point = new KPoint(x, y);
        frame.AddPoint(point);
        frame.AddSource(new KBParamPointSource(point));
        return point;
    }

    // A line without a rule.
    static KLine* Line(KFrame& frame, const KPoint* from, const KPoint* to) {
        auto* line = new KLine(from->x, from->y, to->x, to->y);
        frame.AddLine(line);
        return line;
    }
    // A curve rule through the points, spline points between the ends.
    static KPolyline* Curve(KFrame& frame, std::initializer_list<KPoint*> points) {
        auto* curve = new KPolyline();
        frame.AddPolyline(curve);
        auto* rule = new KCurveSource(curve);
        int i = 0;
        const int last = static_cast<int>(points.size()) - 1;
        for (KPoint* point : points) {
            rule->Add(point, i == 0 || i == last ? 0 : -1.0);
            ++i;
        }
        rule->Create();
        frame.AddSource(rule);
        return curve;
    }
    // A piece of the layer drawn on the design frame.
    static KPattern* Piece(KLayer& layer, KFrame* design, const char* name) {
        auto piece = std::make_unique<KPattern>();
        piece->SetName(name);
        piece->SetDataFrame(layer.GetDataFrame());
        piece->SetTopFrame(design);
        KPattern* kept = piece.get();
        layer.AddPattern(std::move(piece));
        return kept;
    }
    // Grades the piece's point by (dx, dy) mm a size step.
    static void Grade(KPattern& piece, KPoint* point, double dx, double dy) {
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(point);
        for (auto [data, value] : {std::pair{record->GetDataX(), dx}, std::pair{record->GetDataY(), dy}}) {
            data->SetData(KNumberText::FormatTrimmed(value));
            data->SetUserValue(value);
        }
        piece.GetMarkData().AddMPointData(std::move(record));
    }
    // The clean outline over the members, the first repeated at the end.
    static void Outline(KPattern& piece, std::initializer_list<KObject*> members) {
        auto* outline = new KPolygon();
        outline->SetVisible(0);
        piece.AddOutline(outline);
        auto* rule = new KOutlineSource(outline);
        for (KObject* member : members) {
            rule->Add(member);
        }
        rule->Create();
        piece.AddSource(rule);
        piece.SetCleanOutline(outline);
        piece.GetSewData().SetDefaultValue(10);
    }
};
