#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <locale>
#include <sstream>
#include <string>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/tests/curve_scene.h"
#include "drafttools/tests/draw_tool_test.h"
#include "pattern/model/kpattern.h"

// A piece tool over the tool layer, with builders of ruled drawings in the
// design frame (clear of the layer's own drawing below y = 300) and readers
// of the pieces the tool made.
template <class Tool>
class PieceToolTest : public DrawToolTest<Tool> {
protected:
    using Base = DrawToolTest<Tool>;
    PieceToolTest() { KGlobalData::SetSystemSetting(&setting); }
    ~PieceToolTest() override { KGlobalData::SetSystemSetting(nullptr); }

    KFrame* Design() { return m_design; }

    // A point kept in place by its rule, in the frame (the design frame by
    // default).
    KPoint* Point(double x, double y, KFrame* frame = nullptr) {
        return KToolLayer::Point(frame ? *frame : *m_design, x, y);
    }
    // A line between the points with its rule.
    KLine* Line(KPoint* head, KPoint* tail, KFrame* frame = nullptr) {
        frame = frame ? frame : m_design;
        auto* line = new KLine(head->x, head->y, tail->x, tail->y);
        frame->AddLine(line);
        frame->AddSource(new KLineSource(line, head, tail));
        return line;
    }
    // A curve through the points, the inner ones spline points.
    KPolyline* Curve(std::initializer_list<KPoint*> points, KFrame* frame = nullptr) {
        return KToolLayer::Curve(frame ? *frame : *m_design, points);
    }

    // A rectangular piece over ruled corners, its clean outline clockwise
    // from the top left as displayed.
    KPattern* RectanglePiece(const char* name, double l, double t, double r, double b) {
        KPattern* piece = KToolLayer::Piece(this->harness.Layer(), m_design, name);
        KPoint* corners[] = {Point(l, t, piece), Point(r, t, piece), Point(r, b, piece),
                             Point(l, b, piece)};
        KToolLayer::Outline(*piece, {corners[0], corners[1], corners[2], corners[3], corners[0]});
        return piece;
    }

    int Pieces() { return this->harness.Layer().GetPatternCount(); }
    KPattern* LastPiece() {
        return this->harness.Layer().GetAtPattern(Pieces() - 1);
    }
    static KOutlineSource* RuleOf(const KPattern* piece) {
        return dynamic_cast<KOutlineSource*>(piece->GetCleanOutline()->GetSource());
    }
    // The outline's vertices as "x,y x,y ..." for the Python checks.
    static std::string Coordinates(const KPolygon& polygon, double dx = 0, double dy = 0) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(17);
        for (size_t i = 0; i < polygon.m_x.size(); ++i) {
            out << polygon.m_x[i] + dx << ',' << polygon.m_y[i] + dy << ' ';
        }
        return out.str();
    }

    // shape_check.py's verdict on the arguments ("ok\n" when they agree);
    // empty when Python cannot run here.
    static std::string ShapeCheck(const std::string& mode, std::initializer_list<std::string> shapes,
                                  const std::string& extra = {}) {
        std::string arguments = mode;
        for (const std::string& shape : shapes) {
            arguments += " '" + shape + "'";
        }
        return RunScript(__FILE__, "shape_check.py", arguments + " " + extra);
    }

    KSystemSetting setting;
    using Base::harness;
    using Base::layer;
    using Base::tool;
    using Base::undo;

private:
    KFrame* m_design = &this->harness.Frame();
};
