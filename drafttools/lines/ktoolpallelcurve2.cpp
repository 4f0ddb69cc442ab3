/*
 * Implements the path parallel tool. In phase 0, left clicks build a path of points and curves and
 * a right click closes it; in phase 1 the shared offset click steps collect the side and up to two
 * limits before the build. Segments turns the path entries into point-to-point or
 * point-curve-point pieces. AddToDocument joins these into a temporary polyline to choose the side
 * and pair the limits with the path's ends. Build then makes a ruled point at each path end, a
 * corner point between consecutive segments, and slide and offset points along each curve piece.
 * The path and offset pick lists, the limits and the phase are the tool's state; Enter resets all
 * four, and Exit calls it whenever the tool is usable.
 */
#include "drafttools/lines/ktoolpallelcurve2.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurveslippointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/lines/kparallelsteps.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/corner/kpalconersource.h"
#include "rules/perpendicular/ksourcevertpoint.h"

using KParallelSteps::Click;

namespace {

constexpr long kFindFigure = KFrame::kFindLine | KFrame::kFindPolyline;
// Points are included because path clicks pick points as well as figures.
constexpr long kParallelCurveCursorKinds = KFrame::kFindPoint | KFrame::kFindLine | KFrame::kFindPolyline;

// A made point and the rule that places it, both the frame's once added.
struct RuledPoint {
    KPoint* point = nullptr;
    KSource* rule = nullptr;
};

}  // namespace

// One piece of the path: straight from p0 to p1, or along the curve between
// them; the offset points are made by the build.
struct KToolPallelCurve2::Segment {
    KPoint* p0 = nullptr;
    KPolyline* curve = nullptr;
    KPoint* p1 = nullptr;
    // start and end are the parallel's points at this piece's ends; neighbouring segments share
    // one corner, the end of one being the start of the next.
    KPoint* start = nullptr;
    KPoint* end = nullptr;
    // Only curve segments get slides held on the curve and offset points from them; straight
    // segments keep both empty.
    std::vector<RuledPoint> slides;
    std::vector<RuledPoint> offsets;
};

KToolPallelCurve2::KToolPallelCurve2(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    KToolPallelCurve2::Enter();
}

KToolPallelCurve2::~KToolPallelCurve2() { KToolPallelCurve2::Exit(); }

int KToolPallelCurve2::OffsetCount() const {
    // Same step scheme as the shared click steps: start point, R1 and R2 make 3, and each limit
    // adds one.
    return m_offsets.IsEmpty() ? 0 : m_offsets.Count() + static_cast<int>(m_limits.size());
}

void KToolPallelCurve2::Enter() {
    m_phase = 0;
    m_path.Clear(KDocument::GetDataFrame());
    m_offsets.Clear(KDocument::GetDataFrame());
    m_limits.clear();
}

void KToolPallelCurve2::Exit() {
    // When the tool is not usable, Exit leaves the picks and phase as they are.
    if (!IsUsable()) {
        return;
    }
    Enter();
    Refresh(1);
}

int KToolPallelCurve2::IsIdeal() {
    if (!KDocument::GetCurrFrame()) {
        return 1;
    }
    // 1 when there is no frame, or when both pick lists are empty and nothing is selected; else 0.
    return m_path.IsEmpty() && m_offsets.IsEmpty() && KDocument::GetSelObjectCount() == 0 ? 1
                                                                                           : 0;
}

void KToolPallelCurve2::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    if (m_phase == 0) {
        ClickPath(local);
    } else {
        ClickOffset(local);
    }
}

void KToolPallelCurve2::ClickPath(const KPoint& local) {
    KFrame* frame = KDocument::GetCurrFrame();
    const int n = m_path.Count();
    if (n == 0) {
        // The path must begin on a point; a click elsewhere leaves it empty.
        if (KObject* start =
                frame->FindObject(m_pView->GetKDC(), local.x, local.y, KFrame::kFindPoint,
                                  nullptr)) {
            m_path.Add(start);
            m_path.StartRubberBand(local.x, local.y);
            Refresh(0);
        }
        return;
    }
    KObject* hit = frame->FindObject(m_pView->GetKDC(), local.x, local.y,
                                     KFrame::kFindPoint | KFrame::kFindPolyline, nullptr);
    // The rubber band entry sits after the picked entries, so n − 2 is the last one picked.
    KObject* last = m_path.At(n - 2);
    auto* lastPoint = KPoint::Cast(last);
    if (auto* point = KPoint::Cast(hit)) {
        // A point follows a point, or a curve it lies on.
        if (lastPoint || last->PtInLine(point->x, point->y)) {
            m_path.Add(point);
            m_path.MoveRubberBand(local.x, local.y);
        }
        // The view refreshes even when the point was rejected.
        Refresh(0);
    } else if (auto* curve = dynamic_cast<KPolyline*>(hit)) {
        // A curve follows only a point on it.
        if (lastPoint && curve->PtInLine(lastPoint->x, lastPoint->y)) {
            m_path.Add(curve);
            m_path.MoveRubberBand(local.x, local.y);
            Refresh(0);
        }
    }
}

void KToolPallelCurve2::ClickOffset(const KPoint& local) {
    const int n = OffsetCount();
    // At step 5 any click builds, so no search is made.
    KObject* hit = n == 5 ? nullptr
                          : KDocument::GetCurrFrame()->FindObject(m_pView->GetKDC(), local.x,
                                                                  local.y, kFindFigure, nullptr);
    const Click click = KParallelSteps::TakeOffsetClick(n, hit, local, m_offsets, m_limits);
    if (click == Click::kStart) {
        Refresh(0);
    } else if (click == Click::kBuild) {
        // Exit clears both pick lists and returns to phase 0 even when the width was cancelled.
        AddToDocument();
        Exit();
    }
}

void KToolPallelCurve2::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), kParallelCurveCursorKinds,
                  nullptr);
    // Only the pick list of the current phase has its rubber band moved.
    KPickList& live = m_phase == 0 ? m_path : m_offsets;
    if (live.RubberBand()) {
        const KPoint local = ToFrame(world);
        live.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolPallelCurve2::ClearSelection() {
    // SelectionChanged is sent and the view redrawn only when something was selected.
    if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

void KToolPallelCurve2::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (m_phase == 0) {
        const int n = m_path.Count();
        // n counts the rubber band, so fewer than 3 means at most one picked entry and no segment:
        // a started path is dropped, and an empty one only clears the selection.
        if (n < 3) {
            if (n > 0) {
                Exit();
            } else {
                ClearSelection();
            }
            return;
        }
        if (!KPoint::Cast(m_path.At(n - 2))) {
            Exit();  // a path ending on a curve is dropped
            return;
        }
        // The moving entry is removed from the path, and phase 1 then routes left clicks to the
        // offset picks.
        m_path.DropRubberBand();
        m_phase = 1;
        Refresh(1);
    }
    // Right after the switch m_offsets is still empty, so the same click also reaches
    // ClearSelection; in phase 1, once offsets are started, a right click leaves the tool.
    if (!m_offsets.IsEmpty()) {
        Exit();
    } else {
        ClearSelection();
    }
}

void KToolPallelCurve2::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame || m_path.IsEmpty()) {
        return;
    }
    KPreviewPen pen(dc, frame);
    KPolyline path;
    const int n = m_path.Count();
    for (int i = 0; i < n; ++i) {
        // Points add their positions; a curve adds only its part between the neighbouring entries,
        // as found by InterceptPolyline.
        if (const KPoint* point = m_path.AtAs<KPoint>(i)) {
            path.m_x.push_back(point->x);
            path.m_y.push_back(point->y);
        } else if (const auto* curve = m_path.AtAs<KPolyline>(i)) {
            const KPoint* before = m_path.AtAs<KPoint>(i - 1);
            const KPoint* after = m_path.AtAs<KPoint>(i + 1);
            if (before && after) {
                std::vector<double> xs;
                std::vector<double> ys;
                curve->InterceptPolyline(before->x, before->y, after->x, after->y, xs, ys);
                path.m_x.insert(path.m_x.end(), xs.begin(), xs.end());
                path.m_y.insert(path.m_y.end(), ys.begin(), ys.end());
            }
        }
    }
    path.Draw(dc);
    // The offset preview starts only after the start click of phase 1.
    const KPoint* r2 = m_offsets.RubberBand();
    if (!r2) {
        return;
    }
    for (const KObject* limit : m_limits) {
        limit->Draw(dc);
    }
    const KPoint* r1 = m_offsets.AtAs<KPoint>(1);
    dc->DrawLine(r1->x, r1->y, r2->x, r2->y, 0, 2);
}

std::vector<KToolPallelCurve2::Segment> KToolPallelCurve2::Segments() const {
    std::vector<KObject*> entries;
    for (int i = 0; i < m_path.Count(); ++i) {
        // The rubber band entry is skipped, so only picked objects form segments.
        if (m_path.At(i) != m_path.RubberBand()) {
            entries.push_back(m_path.At(i));
        }
    }
    std::vector<Segment> segments;
    const int n = static_cast<int>(entries.size());
    // Example: entries P, Q, C, R give P–Q (i goes 0 → 1), then from Q the curve piece Q–C–R (i
    // goes 1 → 3); the two segments share Q.
    for (int i = 0; i < n - 1;) {
        KPoint* p0 = KPoint::Cast(entries[i]);
        if (p0 && KPoint::Cast(entries[i + 1])) {
            segments.push_back({p0, nullptr, KPoint::Cast(entries[i + 1]), nullptr, nullptr, {}, {}});
            i += 1;
        } else if (auto* curve = i <= n - 3 ? dynamic_cast<KPolyline*>(entries[i + 1]) : nullptr;
                   p0 && curve && KPoint::Cast(entries[i + 2])) {
            segments.push_back({p0, curve, KPoint::Cast(entries[i + 2]), nullptr, nullptr, {}, {}});
            i += 2;
        } else {
            // Any other arrangement, such as a curve not followed by a point, skips one entry.
            i += 1;
        }
    }
    return segments;
}

int KToolPallelCurve2::AddToDocument() {
    // The path needs a picked point beyond its band, and the offsets need their start.
    if (!IsUsable() || m_path.Count() < 2 || m_offsets.Count() < 2) {
        return 0;
    }
    std::vector<Segment> segments = Segments();
    if (segments.empty()) {
        return 0;
    }
    KPolyline pathLine;
    // Straight pieces add both ends and curve pieces their intercepted part, so a point shared by
    // two segments is added once for each.
    for (const Segment& segment : segments) {
        if (!segment.curve) {
            pathLine.m_x.insert(pathLine.m_x.end(), {segment.p0->x, segment.p1->x});
            pathLine.m_y.insert(pathLine.m_y.end(), {segment.p0->y, segment.p1->y});
            continue;
        }
        std::vector<double> xs;
        std::vector<double> ys;
        segment.curve->InterceptPolyline(segment.p0->x, segment.p0->y, segment.p1->x,
                                         segment.p1->y, xs, ys);
        pathLine.m_x.insert(pathLine.m_x.end(), xs.begin(), xs.end());
        pathLine.m_y.insert(pathLine.m_y.end(), ys.begin(), ys.end());
    }
    pathLine.Trim();
    if (pathLine.m_x.empty()) {
        return 0;
    }
    // The side is measured against the joined path, so on a curve part it uses the segment tangent
    // nearest the mouse.
    const int side = KParallelSteps::Side(&pathLine, *m_offsets.RubberBand());
    KObject* atHead = nullptr;
    KObject* atTail = nullptr;
    // Limits are paired with the path's first point and its last point.
    KParallelSteps::OrderLimits(m_limits, *segments.front().p0, *segments.back().p1, atHead,
                                atTail);
    auto width = std::make_unique<KData>("平行宽度", kDataLength);
    width->InitValue(kProposedWidth * side, 1);
    if (!EditData(width.get(), nullptr)) {
        // On cancel the unique_ptr deletes the width and nothing reaches the frame.
        return 1;
    }
    const KData entered = *width;
    Build(segments, width.release(), entered, atHead, atTail);  // the frame owns the width
    return 1;
}

void KToolPallelCurve2::Build(std::vector<Segment>& segments, KData* width, const KData& entered,
                              KObject* atHead, KObject* atTail) {
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    // Every point and rule made here is the frame's once added below.
    auto endRule = [&](KPoint* end, const Segment& segment, KPoint* anchor,
                       KObject* limit) -> KSource* {
        // Each end rule is created right after the entered width is restored, so the end has a
        // position before the curve pieces read start and end.
        KSource* rule = nullptr;
        if (limit) {
            rule = KParallelSteps::LimitedEnd(end, segment.curve, segment.p0, segment.p1, anchor,
                                              width, limit);
        } else if (segment.curve) {
            rule = new KSourceVertPoint(end, segment.p0, segment.curve, segment.p1, anchor, width);
        } else {
            rule = new KSourceVertPoint(end, segment.p0, segment.p1, anchor, width);
        }
        *width = entered;
        rule->Create();
        return rule;
    };
    Segment& first = segments.front();
    Segment& last = segments.back();
    first.start = new KPoint();
    // The first segment's start anchors at its p0 with the head limit, and the last segment's end
    // anchors at its p1 with the tail limit; with one segment both belong to it.
    KSource* startRule = endRule(first.start, first, first.p0, atHead);
    last.end = new KPoint();
    KSource* endOfPathRule = endRule(last.end, last, last.p1, atTail);
    std::vector<RuledPoint> corners;
    // Each joint between segments k and k+1 gets one corner point computed from both pieces; 3
    // segments give 2 corners.
    for (size_t k = 0; k + 1 < segments.size(); ++k) {
        Segment& from = segments[k];
        Segment& to = segments[k + 1];
        auto* corner = new KPoint();
        auto* rule = new KPALConerSource(corner, from.p0, from.curve, from.p1, to.p0, to.curve,
                                         to.p1, width, nullptr);
        *width = entered;
        rule->Create();
        from.end = corner;
        to.start = corner;
        corners.push_back({corner, rule});
    }
    for (Segment& segment : segments) {
        // Straight pieces get no samples: there the parallel runs straight between their start and
        // end.
        if (!segment.curve) {
            continue;
        }
        KPolyline piece;
        segment.curve->InterceptPolyline(segment.p0->x, segment.p0->y, segment.p1->x,
                                         segment.p1->y, piece.m_x, piece.m_y);
        KPolyline between;
        // The curve part is narrowed to the stretch between the parallel's start and end when that
        // intercept succeeds; otherwise the whole part between p0 and p1 is kept.
        if (piece.InterceptPolyline(segment.start->x, segment.start->y, segment.end->x,
                                    segment.end->y, between.m_x, between.m_y)) {
            piece = between;
        }
        KMath::GetOKeyPoint(piece.m_x, piece.m_y,
                            2 * KParallelSteps::SampleBudget(*segment.curve));
        // The first and last vertices are skipped because the start and end points already stand
        // there.
        for (size_t i = 1; i + 1 < piece.m_x.size(); ++i) {
            auto* slide = new KPoint(piece.m_x[i], piece.m_y[i]);
            auto* slideRule = new KCurveSlipPointSource(slide, segment.p0, segment.curve,
                                                        segment.p1);
            auto* offset = new KPoint();
            auto* offsetRule = new KSourceVertPoint(offset, segment.p0, segment.curve,
                                                    segment.p1, slide, width);
            *width = entered;
            slideRule->Create();
            offsetRule->Create();
            segment.slides.push_back({slide, slideRule});
            segment.offsets.push_back({offset, offsetRule});
        }
    }
    auto* parallel = new KPolyline();
    auto* parallelRule = new KCurveSource(parallel);
    // The parallel runs through the start, then per segment its offsets and its end (the next
    // corner or the path's end); ends and corners are added with 0.0 and the sampled offsets with
    // -1.0.
    parallelRule->Add(first.start, 0.0);
    for (const Segment& segment : segments) {
        for (const RuledPoint& offset : segment.offsets) {
            parallelRule->Add(offset.point, -1.0);
        }
        parallelRule->Add(segment.end, 0.0);
    }

    // The width goes into the frame before any point whose rule reads it.
    frame->AddData(width);
    *width = entered;
    // Each point enters the frame with its rule, and the rule is created once more there.
    auto add = [frame](const RuledPoint& made) {
        frame->AddPoint(made.point);
        frame->AddSource(made.rule);
        made.rule->Create();
    };
    add({first.start, startRule});
    // Ends and corners come first, and every slide is added before any offset, since offsets
    // anchor at slides.
    for (size_t k = 0; k < corners.size(); ++k) {
        add(corners[k]);
    }
    add({last.end, endOfPathRule});
    for (const Segment& segment : segments) {
        for (const RuledPoint& slide : segment.slides) {
            add(slide);
        }
    }
    for (const Segment& segment : segments) {
        for (const RuledPoint& offset : segment.offsets) {
            add(offset);
        }
    }
    frame->AddPolyline(parallel);
    frame->AddSource(parallelRule);
    parallelRule->Create();
    // With a single segment there are no corners to hide.
    if (segments.size() >= 2) {
        for (const RuledPoint& corner : corners) {
            corner.point->SetVisible(0);
        }
    }
    for (const Segment& segment : segments) {
        for (const RuledPoint& slide : segment.slides) {
            slide.point->SetVisible(0);
        }
        for (const RuledPoint& offset : segment.offsets) {
            offset.point->SetVisible(0);
        }
    }
    // Only the two path ends stay visible, and they become the selection.
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(first.start);
    KDocument::AddSelObject(last.end);
    edit.Done({SelectionChanged});
}
