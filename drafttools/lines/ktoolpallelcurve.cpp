/*
 * Implements the single-figure parallel tool on top of the point-pick tool: left clicks feed the
 * shared offset click steps, and the build turns the picked line or curve into ruled points kept
 * at the entered width from it. A click that reports a build runs AddToDocument. It asks for the
 * width, with a sign taken from the rubber band's side, then hands the width value to the frame
 * inside BuildOnCurve or BuildOnLine. Both builds make the end rules (perpendicular offsets, or
 * cut-offs at the limits), select the two ends and finish inside one edit scope, after which Exit
 * drops the picks and limits.
 */
#include "drafttools/lines/ktoolpallelcurve.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurveslippointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "drafttools/lines/kparallelsteps.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/perpendicular/ksourcevertpoint.h"

using KParallelSteps::Click;

KToolPallelCurve::KToolPallelCurve(KDocument* document, KScrollView* view)
    : KPointPickTool(document, view) {
    // The qualified call names this class's version, which is also what a call from the
    // constructor reaches; the tool starts with no limits.
    KToolPallelCurve::Enter();
}

KToolPallelCurve::~KToolPallelCurve() { KToolPallelCurve::Exit(); }

int KToolPallelCurve::Count() const {
    // Example: base, R1 and R2 with two limits give 3 + 2 = 5; an empty pick list gives 0 even
    // with limits left in the vector.
    return m_picks.IsEmpty() ? 0 : m_picks.Count() + static_cast<int>(m_limits.size());
}

void KToolPallelCurve::Enter() {
    KPointPickTool::Enter();
    m_limits.clear();
}

void KToolPallelCurve::Exit() {
    m_limits.clear();
    KPointPickTool::Exit();
}

void KToolPallelCurve::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    const int n = Count();
    // At step 5 any click builds, so no search is made and the hit stays null.
    KObject* hit = n == 5 ? nullptr : Find(local, KFrame::kFindLine | KFrame::kFindPolyline);
    if (n == 0 && !KParallelSteps::HasFigureRule(hit)) {
        return;  // a figure without its rule gives nothing to build on
    }
    const Click click = KParallelSteps::TakeOffsetClick(n, hit, local, m_picks, m_limits);
    if (click == Click::kStart) {
        Refresh(0);
    } else if (click == Click::kBuild) {
        // Exit follows every build attempt, so cancelling the width dialog also drops all picks
        // and limits.
        AddToDocument();
        Exit();
    }
}

int KToolPallelCurve::AddToDocument() {
    if (!IsUsable() || m_picks.Count() < 2) {
        return 0;
    }
    KObject* base = m_picks.At(0);
    auto* curve = dynamic_cast<KPolyline*>(base);
    auto* line = dynamic_cast<KLine*>(base);
    if (!curve && !line) {
        return 1;
    }
    auto width = std::make_unique<KData>("平行宽度", kDataLength);
    // The proposal is 10 times the side sign: +10, -10, or 0 when the pointer lies on the base's
    // line.
    width->InitValue(kProposedWidth * KParallelSteps::Side(base, *m_picks.RubberBand()), 1);
    // On cancel the unique_ptr deletes the width, so nothing reaches the frame.
    if (!EditData(width.get(), nullptr)) {
        return 1;
    }
    // The entered value is copied before release so the builds can restore it after making rules
    // that read the width.
    const KData entered = *width;
    KData* kept = width.release();  // the frame owns it from the build on
    return curve ? BuildOnCurve(curve, kept, entered) : BuildOnLine(line, kept, entered);
}

int KToolPallelCurve::BuildOnCurve(KPolyline* base, KData* width, const KData& entered) {
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    const auto* rule = static_cast<const KCurveSource*>(base->GetSource());
    // The head and tail fall back to the rule's first and last points when the rule names none.
    KPoint* head = rule->GetHeadPoint() ? rule->GetHeadPoint() : rule->GetAtPoint(0);
    KPoint* tail = rule->GetTailPoint() ? rule->GetTailPoint()
                                        : rule->GetAtPoint(rule->GetPointSize() - 1);
    KObject* atHead = nullptr;
    KObject* atTail = nullptr;
    // Without exactly two limits both ends are plain perpendicular offsets from the head and tail.
    KParallelSteps::OrderLimits(m_limits, *head, *tail, atHead, atTail);
    auto* first = new KPoint();  // the frame owns every point and rule made here
    auto* last = new KPoint();
    KSource* firstRule =
        atHead ? KParallelSteps::LimitedEnd(first, base, nullptr, nullptr, head, width, atHead)
               : new KSourceVertPoint(first, base, head, width);
    KSource* lastRule =
        atTail ? KParallelSteps::LimitedEnd(last, base, nullptr, nullptr, tail, width, atTail)
               : new KSourceVertPoint(last, base, tail, width);
    // The middle sampled from the base, at most twice its rule points on it.
    const int samples = KParallelSteps::SampleBudget(*base);
    // The base's vertex arrays are copied so GetOKeyPoint thins the copy and leaves the base
    // untouched.
    std::vector<double> xs = base->m_x;
    std::vector<double> ys = base->m_y;
    KMath::GetOKeyPoint(xs, ys, 2 * samples);
    std::vector<KPoint*> slides;
    std::vector<KSource*> slideRules;
    std::vector<KPoint*> list = {first};
    std::vector<KSource*> listRules = {firstRule};
    // The first and last sampled vertices are skipped because the end rules place those ends; each
    // inner vertex gets a slide held on the base and an offset point perpendicular from it.
    // Example: 5 sampled vertices give 3 slides and a parallel of 5 points.
    for (size_t i = 1; i + 1 < xs.size(); ++i) {
        auto* slide = new KPoint(xs[i], ys[i]);
        slides.push_back(slide);
        slideRules.push_back(new KCurveSlipPointSource(slide, base));
        auto* offset = new KPoint();
        list.push_back(offset);
        listRules.push_back(new KSourceVertPoint(offset, base, slide, width));
    }
    list.push_back(last);
    listRules.push_back(lastRule);
    auto* parallel = new KPolyline();
    auto* parallelRule = new KCurveSource(parallel);
    for (KPoint* point : list) {
        parallelRule->Add(point, -1.0);
    }
    // The width is added first, then each slide with its rule, then the parallel's points in path
    // order.
    frame->AddData(width);
    for (size_t i = 0; i < slides.size(); ++i) {
        frame->AddPoint(slides[i]);
        frame->AddSource(slideRules[i]);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        frame->AddPoint(list[i]);
        frame->AddSource(listRules[i]);
    }
    *width = entered;  // the offset rules took the width from the unplaced points
    // Each offset rule anchors at its slide, so the slides are placed before the offsets.
    for (KSource* made : slideRules) {
        made->Create();
    }
    for (KSource* made : listRules) {
        made->Create();
    }
    // The parallel is created only after every one of its points has a position.
    parallelRule->Create();
    // Only the two end points stay visible; they are the ones selected below.
    for (KPoint* slide : slides) {
        slide->SetVisible(0);
    }
    for (size_t i = 1; i + 1 < list.size(); ++i) {
        list[i]->SetVisible(0);
    }
    frame->AddObject(parallel);
    frame->AddSource(parallelRule);
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(first);
    KDocument::AddSelObject(last);
    edit.Done({SelectionChanged});
    return 1;
}

int KToolPallelCurve::BuildOnLine(KLine* base, KData* width, const KData& entered) {
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    const KLineSource* rule = LineRuleOf(base);
    KPoint* head = rule->GetHeadPoint();
    KPoint* tail = rule->GetTailPoint();
    KObject* atHead = nullptr;
    KObject* atTail = nullptr;
    KParallelSteps::OrderLimits(m_limits, *head, *tail, atHead, atTail);
    auto* first = new KPoint();  // the frame owns the points, the line and the rules
    auto* last = new KPoint();
    KSource* firstRule = nullptr;
    KSource* lastRule = nullptr;
    // OrderLimits fills both limits or neither, so testing atHead decides for both ends.
    if (atHead) {
        // The base line is given as its rule's head and tail points with no curve, and each end
        // anchors at its own rule point.
        firstRule = KParallelSteps::LimitedEnd(first, nullptr, head, tail, head, width, atHead);
        lastRule = KParallelSteps::LimitedEnd(last, nullptr, head, tail, tail, width, atTail);
    } else {
        firstRule = new KSourceVertPoint(first, head, tail, head, width);
        lastRule = new KSourceVertPoint(last, head, tail, tail, width);
        *width = entered;
        // These rules are created right after the entered width is put back into the width object.
        firstRule->Create();
        lastRule->Create();
    }
    frame->AddData(width);
    frame->AddObject(first);
    frame->AddObject(last);
    frame->AddSource(firstRule);
    frame->AddSource(lastRule);
    AddRuledLine(frame, first, last);
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(first);
    KDocument::AddSelObject(last);
    edit.Done({SelectionChanged});
    return 1;
}

void KToolPallelCurve::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* r2 = m_picks.RubberBand();
    // Nothing is drawn until a base is picked, since R2 exists only after the start click.
    if (!r2 || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    for (const KObject* limit : m_limits) {
        limit->Draw(dc);
    }
    m_picks.At(0)->Draw(dc);
    const KPoint* r1 = m_picks.AtAs<KPoint>(1);
    // The line from R1 to R2 shows which side of the base the parallel will lie on.
    dc->DrawLine(r1->x, r1->y, r2->x, r2->y, 0, 2);
}
