/*
 * Scales a piece's points by its pattern group's shrinkage, about a pivot and in a frame turned by
 * the grain line's angle plus the grading data's shrink angle. ShrinkPoints fixes the angle, the
 * factors and the pivot. It then moves either every point of the piece's data frame, through
 * ScaleFrame, or only a given list. Moving points does not rebuild lines, curves, outlines or
 * texts; RecreateObjects does that and is called separately.
 */
#include "pattern/grading/kgroupshrink.h"

#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/rules/kcurvesource.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// Turns the point into the aligned frame, scales its offset from the pivot there, and turns it
// back. Example: pivot (0, 0), angle 0, fx 0.25 and fy 0 move (10, 4) to (12.5, 4).
void ScalePoint(KPoint& p, double px, double py, double angle, double fx, double fy) {
    double x = 0;
    double y = 0;
    KMath::Rotate(x, y, p.x, p.y, px, py, -angle);
    x = px + (x - px) * (1 + fx);
    y = py + (y - py) * (1 + fy);
    KMath::Rotate(p.x, p.y, x, y, px, py, angle);
}

}  // namespace

// Gives the stretch that a later shrink of percent undoes. Example: 20 gives 20 / 80 = 0.25, so 10
// grows to 12.5, and 20 % off 12.5 is 10 again. At 100 it returns 0 rather than divide by zero.
double KGroupShrink::Factor(double percent) {
    return percent == 100 ? 0 : percent / (100 - percent);
}

KFrame* KGroupShrink::DataFrameOf(KPattern* pattern) {
    if (!pattern) {
        return nullptr;
    }
    // A KPattern is itself a frame, so an unlinked piece answers for itself.
    return pattern->GetDataFrame() ? pattern->GetDataFrame() : pattern;
}

void KGroupShrink::ScaleFrame(KFrame* frame, double px, double py, double angle, double fx,
                              double fy) {
    for (int i = 0; i < frame->GetPointCount(); ++i) {
        ScalePoint(*frame->GetAtPoint(i), px, py, angle, fx, fy);
    }
    for (int i = 0; i < frame->GetPolylineCount(); ++i) {
        KSource* rule = frame->GetAtPolyline(i)->GetSource();
        // Only a curve rule holds a point list to read.
        if (!rule || rule->GetSourceID() != KCurveSource::kSourceID) {
            continue;
        }
        auto* curveRule = dynamic_cast<KCurveSource*>(rule);
        for (int k = 0; curveRule && k < curveRule->GetPointSize(); ++k) {
            KPoint* point = curveRule->GetAtPoint(k);
            // Curve points that the frame also lists were already moved above; the FindPoint check
            // keeps them from moving twice.
            if (point && frame->FindPoint(point) < 0) {
                ScalePoint(*point, px, py, angle, fx, fy);
            }
        }
    }
}

// Always true; each kind is fully re-run before the next kind starts.
bool KGroupShrink::RecreateObjects(KFrame* frame) {
    for (int i = 0; i < frame->GetLineCount(); ++i) {
        frame->GetAtLine(i)->Create();
    }
    for (int i = 0; i < frame->GetPolylineCount(); ++i) {
        frame->GetAtPolyline(i)->Create();
    }
    for (int i = 0; i < frame->GetComlineCount(); ++i) {
        frame->GetAtComline(i)->Create();
    }
    for (int i = 0; i < frame->GetOutlineCount(); ++i) {
        frame->GetAtOutline(i)->Create();
    }
    for (int i = 0; i < frame->GetTextCount(); ++i) {
        frame->GetAtText(i)->Create();
    }
    return true;
}

bool KGroupShrink::ShrinkPoints(const std::vector<KPoint*>* points) {
    KFrame* frame = DataFrameOf(m_pattern);
    // A null pattern yields a null frame here, so m_pattern is non-null past this check.
    if (!m_group || !frame) {
        return false;
    }
    const KMarkData& markData = m_pattern->GetMarkData();
    const double angle =
        KMath::Radian(markData.GetShrinkA() + m_pattern->GetSiLiuLineInfo().GetLineAng());
    double sx = 0;
    double sy = 0;
    m_group->GetShrink(sx, sy);
    // With both shrinkages 0 nothing would move, so the caller gets false.
    if (sx == 0 && sy == 0) {
        return false;
    }
    // The pivot: the base point, else the clean outline rule's first member,
    // else (file data can lack both) the clean outline's first vertex.
    double px = 0;
    double py = 0;
    const KPolygon* clean = m_pattern->GetCleanOutline();
    const KSource* outlineRule = clean ? clean->GetSource() : nullptr;
    const auto* first = outlineRule ? dynamic_cast<const KPoint*>(outlineRule->GetAtSrc(0)) : nullptr;
    if (const KPoint* base = markData.GetBasePoint()) {
        px = base->x;
        py = base->y;
    } else if (first) {
        px = first->x;
        py = first->y;
    } else if (clean && !clean->m_x.empty() && !clean->m_y.empty()) {
        px = clean->m_x[0];
        py = clean->m_y[0];
    }
    // Without a list the whole frame moves, curve-only points included. With a list, each entry
    // moves once per appearance, so a list such as KGradingScope::Points, which holds each point
    // once, moves each point once.
    if (!points) {
        ScaleFrame(frame, px, py, angle, Factor(sx), Factor(sy));
        return true;
    }
    for (KPoint* point : *points) {
        ScalePoint(*point, px, py, angle, Factor(sx), Factor(sy));
    }
    return true;
}
