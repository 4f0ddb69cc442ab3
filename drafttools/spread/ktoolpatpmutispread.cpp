/*
 * Divides two sides of the current piece's outline into equal parts and spreads the piece along
 * cuts joining matching division points. Four clean-outline points, P0 to P3, are picked, and the
 * fourth pick (five entries) commits. The commit inserts the points into an outline list and takes
 * the side from P1 to P0 that avoids P2 and P3, and the side from P3 to P2 that avoids P0 and P1.
 * It then asks for the number of parts and builds division points with ratio rules.
 * SpreadPieceByCuts takes these points as cut ends, together with their division.
 */
#include "drafttools/spread/ktoolpatpmutispread.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/outlines/koutlinelist.h"
#include "drafttools/piece/kpieceparts.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/spread/kpiecespread.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kpattern.h"
#include "rules/divide/ksourcepartpoint.h"

namespace {

constexpr long kPleatMultiSpreadCursorKinds = 1;
// The first cut's pleat is of kind 0, later ones of kind 2.
constexpr KPieceSpreadKind kEqualMultiSpreadKind{"多展等份", "多展等份", 0, 2};
// The value type of the number of parts.
constexpr KDataTypeEnum kCountType = static_cast<KDataTypeEnum>(1);

// The run of the closed list from `from` to `to` that holds neither of the
// other side's points, in that direction; empty when both runs hold one.
std::vector<KObject*> Side(const std::vector<KObject*>& elements, int from, int to,
                           const KObject* other1, const KObject* other2) {
    // A run is usable only if it contains neither of the other side's points.
    const auto clear = [other1, other2](const std::vector<KObject*>& run) {
        return std::find(run.begin(), run.end(), other1) == run.end() &&
               std::find(run.begin(), run.end(), other2) == run.end();
    };
    std::vector<KObject*> run = ForwardPart(elements, from, to);
    if (clear(run)) {
        return run;
    }
    // The other way round the closed list goes from `to` to `from` and is reversed, so either
    // result runs from `from` to `to`.
    run = ForwardPart(elements, to, from);
    std::reverse(run.begin(), run.end());
    return clear(run) ? run : std::vector<KObject*>();
}

// A division point at parts / n along the side, with its rule and value. The
// value's text is the fraction itself, so recomputing it from the text keeps
// the ratio exact.
void Divide(KSpreadDivision& division, const std::vector<KObject*>& side, int parts, int n) {
    // The division owns the value together with the point and rule; for example, parts 1 and n 3
    // store 0.333… with the text 1/3.
    auto value = std::make_unique<KData>("比例", kDataNumber);
    value->InitValue(static_cast<double>(parts) / n, 1);
    value->SetData(std::to_string(parts) + "/" + std::to_string(n));
    auto point = std::make_unique<KPoint>();
    auto rule = std::make_unique<KSourcePartPoint>(point.get(), side, value.get());
    // Create places the point on the side at once, before the division reaches the spread.
    rule->Create();
    division.points.push_back(std::move(point));
    division.rules.push_back(std::move(rule));
    division.values.push_back(std::move(value));
}

}  // namespace

KToolPATPMutiSpread::KToolPATPMutiSpread(KDocument* document, KScrollView* view)
    : KSpreadPickTool(document, view, kPleatMultiSpreadCursorKinds) {}

void KToolPATPMutiSpread::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    KPattern* piece = nullptr;
    KPoint* point = PointUnderClick(world, local, &piece);
    // Clicks off a point, or on a point not on the clean outline, are ignored.
    if (!point || !IsOnCleanOutline(piece, point->x, point->y)) {
        return;
    }
    Append(point, local);
    // Exit ends picking whatever the commit returned.
    if (m_picks.Count() == 5) {
        AddToDocument();
        Exit();
    }
}

void KToolPATPMutiSpread::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (IsUsable()) {
        Exit();
    }
}

void KToolPATPMutiSpread::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame) || m_picks.Count() < 2) {
        return;
    }
    KPreviewPen pen(dc, frame);
    const auto at = [this](int i) { return KPoint::Cast(m_picks.At(i)); };
    const KPoint* band = m_picks.RubberBand();
    const KPoint* p0 = at(0);
    // With two entries the band shows the P0 to P1 direction; with three it closes a triangle from
    // P0 and P1; with four or more the arrows P0 to P1 and P2 to band and the lines P0–P2 and
    // P1–band outline the region to spread.
    switch (m_picks.Count()) {
    case 2:
        dc->DrawLine(p0->x, p0->y, band->x, band->y, 0, KDC::kCapArrow);
        break;
    case 3:
        dc->DrawLine(p0->x, p0->y, at(1)->x, at(1)->y, 0, KDC::kCapArrow);
        dc->DrawLine(p0->x, p0->y, band->x, band->y, 0, 0);
        dc->DrawLine(at(1)->x, at(1)->y, band->x, band->y, 0, 0);
        break;
    default:
        dc->DrawLine(p0->x, p0->y, at(1)->x, at(1)->y, 0, KDC::kCapArrow);
        dc->DrawLine(at(2)->x, at(2)->y, band->x, band->y, 0, KDC::kCapArrow);
        dc->DrawLine(p0->x, p0->y, at(2)->x, at(2)->y, 0, 0);
        dc->DrawLine(at(1)->x, at(1)->y, band->x, band->y, 0, 0);
        break;
    }
}

int KToolPATPMutiSpread::AddToDocument() {
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece || m_picks.Count() < 5) {
        return 0;
    }
    KPoint* p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = KPoint::Cast(m_picks.At(i));
    }
    KOutlineList list(ParentsOf(CleanOutlineRule(piece)));
    // Every point is inserted before any index is read, since each insertion can shift the others.
    for (KPoint* point : p) {
        if (list.InsertPoint(point) < 0) {
            return 0;
        }
    }
    const std::vector<KObject*>& elements = list.Elements();
    const std::vector<KObject*> side1 =
        Side(elements, list.Find(p[1]), list.Find(p[0]), p[2], p[3]);
    const std::vector<KObject*> side2 =
        Side(elements, list.Find(p[3]), list.Find(p[2]), p[0], p[1]);
    // Each side needs at least two elements, so an empty result from Side fails here too.
    if (side1.size() < 2 || side2.size() < 2) {
        return 0;
    }
    m_picks.DropRubberBand();

    KData count("等份数", kCountType);
    count.InitValue(2, 1);
    if (!EditData(&count, nullptr)) {
        return 0;  // nothing is spread on Cancel
    }
    const int n = static_cast<int>(count.GetValue());
    if (n < 2) {
        return 0;
    }
    KSpreadDivision division;
    std::vector<KPoint*> ends;
    // Ends are pushed in pairs, one from each side, and each pair is a cut. Because side2 runs
    // from P3 to P2, the fraction (n-i)/n from P3 is i/n from P2, so cut i joins the points i/n
    // along from P1 and from P2. For example, n = 3 gives two cuts: 1/3 paired with 2/3, and 2/3
    // paired with 1/3.
    for (int i = 1; i < n; ++i) {
        Divide(division, side1, i, n);
        ends.push_back(division.points.back().get());
        Divide(division, side2, n - i, n);
        ends.push_back(division.points.back().get());
    }
    // The single cut opens away from the local origin.
    KPoint origin(0, 0);
    return SpreadPieceByCuts(*this, ends, &origin, kEqualMultiSpreadKind, &division);
}
