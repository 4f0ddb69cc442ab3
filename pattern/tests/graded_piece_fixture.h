#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"
#include "grading_test_support.h"

// A piece on a layer data frame that owns its objects and rules: corners
// H (0, 0), T (100, 0), B (100, 60), D (0, 60); the top edge is a curve
// through H, C1 (30, -10), C2 (70, -10) and T (spline points between corner
// ends); the clean outline runs H, curve, T, B, D.
struct GradedPiece {
    GradedPiece() {
        piece.SetDataFrame(&layer);
        piece.SetFrameTYPE(1);
        piece.SetName("Front");
        piece.GetPatternInfo().SetPatName("Front");
        H = Point(0, 0);
        C1 = Point(30, -10);
        C2 = Point(70, -10);
        T = Point(100, 0);
        B = Point(100, 60);
        D = Point(0, 60);
        curve = new KPolyline;
        piece.AddPolyline(curve);
        auto* curveRule = new KCurveSource(curve);
        curveRule->Add(H, 0);
        curveRule->Add(C1, -1);
        curveRule->Add(C2, -1);
        curveRule->Add(T, 0);
        piece.AddSource(curveRule);
        clean = new KPolygon;
        piece.AddOutline(clean);
        auto* outlineRule = new KOutlineSource(clean);
        for (KObject* member : {static_cast<KObject*>(H), static_cast<KObject*>(curve),
                                static_cast<KObject*>(T), static_cast<KObject*>(B),
                                static_cast<KObject*>(D)}) {
            outlineRule->Add(member);
        }
        piece.AddSource(outlineRule);
        piece.SetCleanOutline(clean);
        Recompute();
    }

    KPoint* Point(double x, double y) {
        auto* point = new KPoint(x, y);
        piece.AddPoint(point);
        return point;
    }

    static std::string Text(double value) {
        char buffer[32];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    }

    // Runs the layer's rules in order (curve, then outline).
    void Recompute() { layer.CreateAll(nullptr); }

    // A type-0 point record grading the point by (dx, dy) in every column.
    KMPointData* Grade(KPoint* point, double dx, double dy, int type = 0) {
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(point);
        record->SetType(type);
        *record->GetDataX() = grading_test::Length(Text(dx), dx);
        *record->GetDataY() = grading_test::Length(Text(dy), dy);
        KMPointData* raw = record.get();
        piece.GetMarkData().AddMPointData(std::move(record));
        return raw;
    }

    KFrame layer;
    KPattern piece;
    KPoint* H = nullptr;
    KPoint* C1 = nullptr;
    KPoint* C2 = nullptr;
    KPoint* T = nullptr;
    KPoint* B = nullptr;
    KPoint* D = nullptr;
    KPolyline* curve = nullptr;
    KPolygon* clean = nullptr;
};
