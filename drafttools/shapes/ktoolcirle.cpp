/*
 * Builds a circle or ellipse from a centre point. A click on a document point starts a rubber band
 * that previews the radius. The next click asks for the X and Y radii, then adds two data values,
 * four quadrant points on circle-point rules and four quarter curves, each through five hidden
 * rule-placed points. The X value drives quadrants 0 and 2, and the Y value drives 1 and 3.
 * Everything goes into the current frame under one edit, and the first two quadrants end up
 * selected.
 */
#include "drafttools/shapes/ktoolcirle.h"

#include <array>
#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/shapes/kshapepreview.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/circle/kcirclepointsource.h"

namespace {

// Quadrant sides of the axis rule: Q0 +x, Q1 -y, Q2 -x, Q3 +y.
constexpr int kQuadrantSides[4] = {1, 2, 0, 3};
// The hidden points of a quarter, degrees past its start.
constexpr double kQuarterAngles[5] = {5, 25, 45, 65, 85};

}  // namespace

KToolCirle::KToolCirle(KDocument* document, KScrollView* view) : KPickTool(document, view) {
    KToolCirle::Enter();
}

KToolCirle::~KToolCirle() { KToolCirle::Exit(); }

void KToolCirle::Exit() { ClearPicks(); }

int KToolCirle::IsIdeal() {
    // The tool is idle with no frame, or with no pick and nothing selected; a pending centre or a
    // selection keeps it busy.
    if (!KDocument::GetCurrFrame() || (m_picks.IsEmpty() && KDocument::GetSelObjectCount() == 0)) {
        return 1;
    }
    return 0;
}

void KToolCirle::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    // A second click builds from the band already in the picks. The picks are then cleared whether
    // the dialog was accepted or cancelled.
    if (!m_picks.IsEmpty()) {
        AddToDocument();
        Exit();
        return;
    }
    // Only an existing point of the frame can be the centre; a click on empty space changes
    // nothing.
    KPoint* centre = KPoint::Cast(KDocument::GetCurrFrame()->FindObject(
        m_pView->GetKDC(), world.x, world.y, KFrame::kFindPoint, nullptr));
    if (centre) {
        m_picks.Add(centre);
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolCirle::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    KPoint* centre = nullptr;
    KPoint* band = nullptr;
    if (!DraggedRadius(m_picks, centre, band) || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    const double r = KMath::Distance(centre->x, centre->y, band->x, band->y);
    DrawRadiusAndCircle(dc, *centre, *band, *centre, r);
}

int KToolCirle::AddToDocument() {
    if (!IsUsable()) {
        return 1;
    }
    KPoint* centre = nullptr;
    KPoint* band = nullptr;
    if (!DraggedRadius(m_picks, centre, band)) {
        return 0;
    }
    const double r = KMath::Distance(centre->x, centre->y, band->x, band->y);
    auto x = std::make_unique<KData>("X半径", kDataLength);
    auto y = std::make_unique<KData>("Y半径", kDataLength);
    // Both radii start at the dragged length, so accepting the dialog unchanged gives a circle and
    // different values give an ellipse.
    x->InitValue(r, 1);
    y->InitValue(r, 1);
    if (!EditData(x.get(), y.get())) {
        return 0;
    }
    std::array<std::unique_ptr<KPoint>, 4> quadrants;
    std::array<std::unique_ptr<KCirclePointSource>, 4> rules;
    // Each quadrant point starts on the centre, and Create runs its rule with the centre, the
    // radius value for its axis and its side code.
    for (int k = 0; k < 4; ++k) {
        quadrants[k] = std::make_unique<KPoint>(centre->x, centre->y);
        rules[k] = std::make_unique<KCirclePointSource>(quadrants[k].get(), centre,
                                                        k % 2 ? y.get() : x.get(),
                                                        kQuadrantSides[k]);
        rules[k]->Create();
    }
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    frame->AddData(x.release());
    frame->AddData(y.release());
    std::array<KPoint*, 4> q{};
    for (int k = 0; k < 4; ++k) {
        q[k] = quadrants[k].release();  // the frame owns the quadrant points from here
        frame->AddPoint(q[k]);
    }
    for (auto& rule : rules) {
        frame->AddSource(rule.release());
    }
    // Quarter k runs from quadrant k to quadrant (k + 1) % 4, so the fourth quarter ends on q[0]
    // and closes the figure. Its hidden points sit at 90k plus 5, 25, 45, 65 and 85 degrees;
    // quarter 1, for example, uses 95, 115, 135, 155 and 175.
    for (int k = 0; k < 4; ++k) {
        KPoint* from = q[k];
        KPoint* to = q[(k + 1) % 4];
        std::vector<KPoint*> points{from};
        std::vector<double> types{0};
        std::vector<std::unique_ptr<KCirclePointSource>> hiddenRules;
        for (const double degrees : kQuarterAngles) {
            auto* hidden = new KPoint(centre->x, centre->y);  // the frame takes it below
            hiddenRules.push_back(std::make_unique<KCirclePointSource>(
                hidden, from, to, centre, KMath::Radian(90 * k + degrees)));
            hiddenRules.back()->Create();
            points.push_back(hidden);
            // Type 0 marks the two quadrant ends as key points, and -1.0 marks the hidden points
            // between them.
            types.push_back(-1.0);
        }
        points.push_back(to);
        types.push_back(0);
        KNewCurve quarter = CreateCurvePolyline(points, types);
        // points[i + 1] skips the leading quadrant point, which pairs each hidden point with the
        // rule made for it in the loop above.
        for (size_t i = 0; i < hiddenRules.size(); ++i) {
            KPoint* hidden = points[i + 1];
            frame->AddObject(hidden);
            frame->AddSource(hiddenRules[i].release());
            hidden->SetVisible(0);
        }
        quarter.AddTo(frame);
    }
    // The new figure replaces the selection with its first two quadrant points.
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(q[0]);
    KDocument::AddSelObject(q[1]);
    edit.Done({SelectionChanged});
    return 1;
}
