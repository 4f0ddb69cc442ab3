/*
 * Turns each curved stretch of a graded piece's outline into an editable curve, lets the user
 * drag, insert and remove its control points or drag graded grain lines, and writes each finished
 * point edit back into the graded piece. A left press first drops curves whose graded piece is
 * gone or changed (DropStaleCurves), then drops the current curve if another piece is current,
 * then makes curves for graded pieces that have none (MakeCurves). The first press on a curve only
 * makes it current; later presses drag a control point, insert one, or start a grain-line drag.
 * Apply lends the edited outline to the piece's own outline rule, rebuilds the piece, copies the
 * resulting outlines into the graded piece, then restores the piece's own shape. m_made records,
 * per graded piece, the outline its curves were made over, and m_curves, m_current and m_dragged
 * are dropped together with it.
 */
#include "drafttools/grading/ktoolmodifymark.h"

#include <algorithm>
#include <unordered_set>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/drafting/kcurvetoolhelpers.h"
#include "frame/command/kcommandenum.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

namespace {


// Null when the piece, its clean outline, or that outline's source is missing or is not an outline
// rule; Apply then changes nothing.
KOutlineSource* OutlineRule(const KPattern* piece) {
    const KPolygon* clean = piece ? piece->GetCleanOutline() : nullptr;
    return clean ? dynamic_cast<KOutlineSource*>(clean->GetSource()) : nullptr;
}

// The vertices that split an outline into stretches: the first, the last
// and every corner vertex.
std::vector<size_t> KeyVertices(const KPolygon& outline) {
    // When the flags do not match the vertex count, every vertex is a key, so each stretch has two
    // vertices and MakeCurves makes no curve. Example: 6 vertices with corners at 0 and 3 give
    // keys 0, 3 and 5.
    std::vector<size_t> keys;
    const size_t n = outline.m_x.size();
    const bool flagged = outline.m_flags.size() == n;
    for (size_t i = 0; i < n; ++i) {
        if (i == 0 || i + 1 == n || !flagged || outline.m_flags[i] == KPolygon::kCornerVertex) {
            keys.push_back(i);
        }
    }
    return keys;
}

// The curve that follows the n-th point (from 0, cyclically) of the rule's
// members; null when a point follows it or there is none.
KPolyline* CurveAfterPoint(const KOutlineSource* rule, size_t n) {
    // Only point members are counted, so n indexes points, not members. Example: with members
    // point, curve, point, n 0 picks member 0 and returns the curve at member 1, while n 1 picks
    // member 2, which has no member after it, so the result is null.
    std::vector<int> points;
    for (int i = 0; i < rule->GetSize(); ++i) {
        if (KPoint::Cast(rule->GetAt(i))) {
            points.push_back(i);
        }
    }
    if (points.empty()) {
        return nullptr;
    }
    const int at = points[n % points.size()];
    return at + 1 < rule->GetSize() ? dynamic_cast<KPolyline*>(rule->GetAt(at + 1)) : nullptr;
}

// Three passes of Draw, each with one flag set: the coarse outline colour solid, the clean outline
// colour dotted, then the given grain colour. Each pen scope ends before the next begins, and the
// default colour is used when there are no settings.
void DrawGraded(KDC* dc, const KMarkEnding& graded, const KSystemSetting* setting,
                KColorRef grain) {
    {
        KPenScope pen(dc, setting ? setting->CoarseOutlineColor : KPreviewPen::kDefaultColor);
        graded.Draw(dc, false, true, false, false, false);
    }
    {
        KPenScope pen(dc, setting ? setting->CleanOutlineColor : KPreviewPen::kDefaultColor, KPen::kDot);
        graded.Draw(dc, true, false, false, false, false);
    }
    KPenScope pen(dc, grain);
    graded.Draw(dc, false, false, true, false, false);
}

// What the outline rule's members were before a graded shape was lent to
// them.
struct SavedMember {
    // Exactly one of point and curve is set; a point keeps its x and y as one-element vectors.
    KPoint* point = nullptr;
    KPolyline* curve = nullptr;
    std::vector<double> x;
    std::vector<double> y;
};

}  // namespace

KToolModifyMark::KToolModifyMark(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {}

// The view and document may be gone when the registry frees its tools: only
// what the tool owns is let go here.
KToolModifyMark::~KToolModifyMark() {
    ReleaseCurves();
}

KPattern* KToolModifyMark::CurrentPiece() {
    return dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
}

KPolyline* KToolModifyMark::GetCurrentCurve() const {
    return m_current ? m_current->curve.get() : nullptr;
}

std::vector<KPolyline*> KToolModifyMark::GetCurves() const {
    std::vector<KPolyline*> curves;
    for (const auto& edit : m_curves) {
        curves.push_back(edit->curve.get());
    }
    return curves;
}

// m_current and m_dragged point into curves that m_curves owns, so they are cleared with it.
// Clearing m_made makes the next press build every curve anew.
void KToolModifyMark::ReleaseCurves() {
    m_current = nullptr;
    m_dragged = nullptr;
    m_curves.clear();
    m_made.clear();
}

// Each piece's illusion value is remembered in m_ghosts together with the piece and then set to 0;
// Exit puts the values back.
void KToolModifyMark::Enter() {
    m_filter = -1;
    ReleaseCurves();
    m_grains.clear();
    m_grainDrag.reset();
    KFrame::SetViewCustomMode(1);
    m_ghosts.clear();
    if (KLayer* layer = m_pDocument ? m_pDocument->GetLayer() : nullptr) {
        for (int i = 0; i < layer->GetPatternCount(); ++i) {
            KPattern* piece = layer->GetAtPattern(i);
            m_ghosts.emplace_back(piece, piece->GetIllusion());
            piece->SetIllusion(0);
        }
    }
}

void KToolModifyMark::Exit() {
    ReleaseCurves();
    m_grains.clear();
    m_grainDrag.reset();
    m_filter = -1;
    KFrame::SetViewCustomMode(0);
    KLayer* layer = m_pDocument ? m_pDocument->GetLayer() : nullptr;
    // The saved values are restored only when the layer holds as many pieces as were saved, and
    // only to a piece still at its saved index; otherwise they are dropped.
    if (layer && layer->GetPatternCount() == static_cast<int>(m_ghosts.size())) {
        for (size_t i = 0; i < m_ghosts.size(); ++i) {
            const auto& [piece, ghost] = m_ghosts[i];
            if (layer->GetAtPattern(static_cast<int>(i)) == piece) {
                piece->SetIllusion(ghost);
            }
        }
    }
    m_ghosts.clear();
    Refresh(1);
}

// Any other command is ignored; 1 is returned either way.
int KToolModifyMark::Command(unsigned command, unsigned, int32_t) {
    if (command != DocumentReset && command != LayerReplaced && command != ObjectDeleted) {
        return 1;
    }
    // The curves and grain lines point into the document's pieces, which these commands may have
    // replaced or freed.
    ReleaseCurves();
    m_grains.clear();
    m_grainDrag.reset();
    std::unordered_set<const KPattern*> present;
    if (KLayer* layer = m_pDocument ? m_pDocument->GetLayer() : nullptr) {
        for (int i = 0; i < layer->GetPatternCount(); ++i) {
            present.insert(layer->GetAtPattern(i));
        }
    }
    // Remembered values of pieces no longer in the layer are dropped; the rest stay for Exit.
    std::erase_if(m_ghosts, [&present](const auto& ghost) { return !present.contains(ghost.first); });
    return 1;
}

void KToolModifyMark::DropStaleCurves() {
    // Each graded piece of the layer with its piece and size.
    struct Live {
        const KPattern* piece;
        int size;
        KMarkEnding* graded;
    };
    // live maps each graded piece in the layer to its piece and its index among that piece's
    // graded pieces.
    std::unordered_map<const KMarkEnding*, Live> live;
    if (KLayer* layer = m_pDocument ? m_pDocument->GetLayer() : nullptr) {
        for (int i = 0; i < layer->GetPatternCount(); ++i) {
            const KPattern* piece = layer->GetAtPattern(i);
            const KMarkData& marks = piece->GetMarkData();
            for (int j = 0; j < marks.GetMarkEndingCount(); ++j) {
                KMarkEnding* graded = marks.GetAtMarkEnding(j);
                live.emplace(graded, Live{piece, j, graded});
            }
        }
    }
    // An entry goes when its graded piece is no longer in the layer, now sits on another piece or
    // at another index, or its half clean outline differs from the recorded one.
    std::erase_if(m_made, [&live](const auto& made) {
        const auto at = live.find(made.first);
        if (at == live.end() || at->second.piece != made.second.piece || at->second.size != made.second.size) {
            return true;
        }
        const KPolygon& outline = at->second.graded->GetHalfClean();
        return outline.m_x != made.second.x || outline.m_y != made.second.y;
    });
    // m_current is cleared before m_curves is filtered; otherwise it would point at a freed curve.
    if (m_current && !m_made.contains(m_current->graded)) {
        m_current = nullptr;
        m_dragged = nullptr;
    }
    // Curves whose entry was dropped are freed, and the next MakeCurves rebuilds them from the
    // present outline.
    std::erase_if(m_curves, [this](const auto& edit) { return !m_made.contains(edit->graded); });
}

// Only graded pieces without an entry in m_made get curves, so repeated presses make no
// duplicates. The recorded outline is what DropStaleCurves compares against.
void KToolModifyMark::MakeCurves(KPattern* piece) {
    const KMarkData& marks = piece->GetMarkData();
    for (int i = 0; i < marks.GetMarkEndingCount(); ++i) {
        KMarkEnding* graded = marks.GetAtMarkEnding(i);
        if (graded && !m_made.contains(graded)) {
            const KPolygon& outline = graded->GetHalfClean();
            m_made.emplace(graded, MadeFrom{piece, i, outline.m_x, outline.m_y});
            MakeCurves(piece, graded, i);
        }
    }
}

void KToolModifyMark::MakeCurves(KPattern* piece, KMarkEnding* graded, int size) {
    const KPolygon& outline = graded->GetHalfClean();
    const std::vector<size_t> keys = KeyVertices(outline);
    const KOutlineSource* rule = OutlineRule(piece);
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        // Only adjacent keys are skipped, since their stretch has two vertices. Keys 0 and 3 give
        // four vertices and a curve.
        if (keys[k + 1] - keys[k] + 1 < 3) {
            continue;  // a straight stretch
        }
        // The stretch is copied with both key vertices included.
        std::vector<double> x(outline.m_x.begin() + static_cast<long>(keys[k]),
                              outline.m_x.begin() + static_cast<long>(keys[k + 1]) + 1);
        std::vector<double> y(outline.m_y.begin() + static_cast<long>(keys[k]),
                              outline.m_y.begin() + static_cast<long>(keys[k + 1]) + 1);
        // Stretch k is paired with the curve member that follows point k+1 of the rule. When that
        // curve comes from a curve rule, the stretch goes to GetOKeyPoint with twice that rule's
        // source count; otherwise it goes to FlatLine with 1.
        const KPolyline* source = rule ? CurveAfterPoint(rule, k + 1) : nullptr;
        const auto* sourceRule = source ? dynamic_cast<const KCurveSource*>(source->GetSource())
                                        : nullptr;
        if (sourceRule) {
            KMath::GetOKeyPoint(x, y, 2 * sourceRule->GetSrcCount());
        } else {
            KMath::FlatLine(x, y, 1);
        }
        // The piece, graded piece, size index and stretch index let Apply find the stretch again.
        auto edit = std::make_unique<EditableCurve>();
        edit->piece = piece;
        edit->graded = graded;
        edit->size = size;
        edit->segment = static_cast<int>(k);
        std::vector<KPoint*> points;
        for (size_t i = 0; i < x.size(); ++i) {
            edit->points.push_back(std::make_unique<KPoint>(x[i], y[i]));
            points.push_back(edit->points.back().get());
        }
        // The curve is built over the points edit owns, with -1.0 as each point's value.
        edit->curve = CreateCurvePolyline(points, std::vector<double>(points.size(), -1.0));
        m_curves.push_back(std::move(edit));
    }
}

void KToolModifyMark::Apply(EditableCurve& edit) {
    KPattern* piece = edit.piece;
    KOutlineSource* rule = OutlineRule(piece);
    KPolygon* clean = piece->GetCleanOutline();
    KPolygon& outline = edit.graded->GetHalfClean();
    std::vector<size_t> keys = KeyVertices(outline);
    const KPolyline* curve = edit.curve.get();
    // Nothing changes when the piece has no outline rule or clean outline, the stretch index lies
    // past the last key, or the curve has fewer than two points.
    if (!rule || !clean || static_cast<size_t>(edit.segment) + 1 >= keys.size() ||
        curve->m_x.size() < 2) {
        return;
    }
    // The rule's members and the piece's outlines as they are now.
    std::vector<SavedMember> saved;
    // Every point and curve member of the rule is saved, so the piece's own shape can be restored
    // once the graded outlines have been taken.
    for (int i = 0; i < rule->GetSize(); ++i) {
        if (KPoint* point = KPoint::Cast(rule->GetAt(i))) {
            saved.push_back({point, nullptr, {point->x}, {point->y}});
        } else if (KPolyline* member = dynamic_cast<KPolyline*>(rule->GetAt(i))) {
            saved.push_back({nullptr, member, member->m_x, member->m_y});
        }
    }
    // The clean and, when present, coarse outlines are copied because they are written back after
    // the rebuild.
    const KPolygon savedClean = *clean;
    const bool coarse = piece->GetCoarseOutline() != nullptr;
    const KPolygon savedCoarse = coarse ? *piece->GetCoarseOutline() : KPolygon();

    // The stretch's inner vertices become the curve's.
    if (outline.m_flags.size() != outline.m_x.size()) {
        // Missing or mismatched flags become all corners, so the erase and insert below keep the
        // three arrays the same length.
        outline.m_flags.assign(outline.m_x.size(), KPolygon::kCornerVertex);
    }
    // from and to bound the stretch's inner vertices. With keys 3 and 7, vertices 4 to 6 are
    // removed, and a five-point curve puts its three inner points there, flagged as curve
    // vertices.
    const auto from = static_cast<long>(keys[static_cast<size_t>(edit.segment)]) + 1;
    const auto to = static_cast<long>(keys[static_cast<size_t>(edit.segment) + 1]);
    outline.m_x.erase(outline.m_x.begin() + from, outline.m_x.begin() + to);
    outline.m_y.erase(outline.m_y.begin() + from, outline.m_y.begin() + to);
    outline.m_flags.erase(outline.m_flags.begin() + from, outline.m_flags.begin() + to);
    outline.m_x.insert(outline.m_x.begin() + from, curve->m_x.begin() + 1, curve->m_x.end() - 1);
    outline.m_y.insert(outline.m_y.begin() + from, curve->m_y.begin() + 1, curve->m_y.end() - 1);
    outline.m_flags.insert(outline.m_flags.begin() + from, curve->m_x.size() - 2,
                           KPolygon::kCurveVertex);

    // The piece takes the graded shape: points to the key vertices, curves
    // to the stretches after them.
    keys = KeyVertices(outline);
    size_t point = 0;
    for (const SavedMember& member : saved) {
        if (member.point) {
            const size_t at = keys[point % keys.size()];
            member.point->x = outline.m_x[at];
            member.point->y = outline.m_y[at];
            ++point;
        } else if (point > 0 && point < keys.size()) {
            const auto first = static_cast<long>(keys[point - 1]);
            const auto last = static_cast<long>(keys[point]) + 1;
            member.curve->m_x.assign(outline.m_x.begin() + first, outline.m_x.begin() + last);
            member.curve->m_y.assign(outline.m_y.begin() + first, outline.m_y.begin() + last);
        }
    }
    // The rule and the piece are rebuilt from the lent shape. The piece's clean outline, with a
    // hem added when the graded piece has one, and its coarse outline are then copied into the
    // graded piece.
    rule->Create();
    piece->CreatePATData();
    KMarkEnding& graded = *edit.graded;
    if (graded.GetHem()) {
        const KLine& hem = graded.GetHemLine();
        KSewCreate::CreateHemOutline(clean, KPoint(hem.x1, hem.y1), KPoint(hem.x2, hem.y2));
    }
    graded.GetCleanOutline() = *clean;
    if (const KPolygon* built = piece->GetCoarseOutline()) {
        graded.GetCoarseOutline() = *built;
    }
    // The grading lock is set, as OnLButtonUp also does after a grain drag.
    piece->GetMarkData().SetLocked(1);
    // Recording the edited outline keeps DropStaleCurves from treating these curves as stale on
    // the next press.
    if (const auto made = m_made.find(edit.graded); made != m_made.end()) {
        made->second.x = outline.m_x;  // the edited outline is the one the curves follow
        made->second.y = outline.m_y;
    }

    // The piece's own shape back, its seam and annotations rebuilt for it.
    for (const SavedMember& member : saved) {
        if (member.point) {
            member.point->x = member.x.front();
            member.point->y = member.y.front();
        } else {
            member.curve->m_x = member.x;
            member.curve->m_y = member.y;
        }
    }
    *clean = savedClean;
    // The coarse outline is restored only when the piece had one before and still has one.
    if (KPolygon* built = piece->GetCoarseOutline(); built && coarse) {
        *built = savedCoarse;
    }
    piece->CreatePATData();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(1);
    }
}

// Returns the grain line of the first graded piece of a shown size within kTolerance of the point,
// in piece coordinates.
KComline* KToolModifyMark::GrainAt(KPattern* piece, const KPoint& local) const {
    const KMarkData& marks = piece->GetMarkData();
    KDC* dc = m_pView->GetKDC();
    for (int i = 0; i < marks.GetMarkEndingCount(); ++i) {
        KMarkEnding* graded = marks.GetAtMarkEnding(i);
        if (graded && Shows(i) && graded->GetSiliuLine().PtIsOn(dc, local.x, local.y, kTolerance)) {
            return &graded->GetSiliuLine();
        }
    }
    return nullptr;
}

// Returns the first curve in m_curves that belongs to this piece, is of a shown size and lies
// within kTolerance; between overlapping curves, the order of m_curves decides.
KToolModifyMark::EditableCurve* KToolModifyMark::CurveAt(KPattern* piece,
                                                         const KPoint& local) const {
    KDC* dc = m_pView->GetKDC();
    for (const auto& edit : m_curves) {
        if (edit->piece == piece && Shows(edit->size) &&
            edit->curve.get()->PtIsOn(dc, local.x, local.y, kTolerance)) {
            return edit.get();
        }
    }
    return nullptr;
}

KPoint* KToolModifyMark::ControlPointAt(const KPoint& local) const {
    // Only the current curve's points can be hit; with no current curve the result is null.
    return m_current ? FindCurvePointAt(m_current->curve.get(), m_pView->GetKDC(), local.x, local.y)
                     : nullptr;
}

// m_current must be set. The hit segment must lie from 1 up to one below the rule's point count,
// and a hit type must be found, or nothing is inserted.
KPoint* KToolModifyMark::InsertControlPoint(const KPoint& local) {
    int segment = -1;
    int type = -1;
    GetCurveSegmentAt(segment, type, m_current->curve.get(), m_pView->GetKDC(), local.x, local.y);
    KCurveSource* rule = m_current->curve.rule.get();
    if (segment < 1 || type < 0 || segment >= rule->GetPointSize()) {
        return nullptr;
    }
    KPoint* before = nullptr;
    KPoint* after = nullptr;
    // The new point is hidden and gets a free-point rule tied to the points on either side of the
    // segment. The curve owns both the point and its rule, so they live as long as the curve.
    rule->GetPortPoint(segment, &before, &after);
    auto point = std::make_unique<KPoint>(local.x, local.y);
    point->SetVisible(0);
    m_current->pointRules.push_back(
        std::make_unique<KCurveFreePointSource>(point.get(), before, after));
    rule->InsertAt(segment, point.get(), -1.0);
    rule->Create();
    m_current->points.push_back(std::move(point));
    return m_current->points.back().get();
}

void KToolModifyMark::RemoveControlPoint(KPoint* point) {
    KCurveSource* rule = m_current->curve.rule.get();
    // m_current must be set. A point that is not found (index -1) is never removed, and neither is
    // the first or last point.
    const int index = rule->FindPoint(point);
    if (index <= 0 || index + 1 >= rule->GetPointSize()) {
        return;  // an end stays
    }
    rule->RemoveAt(index);
    // The point's free-point rule is erased before the point itself, so no owned rule outlives the
    // point it refers to.
    std::erase_if(m_current->pointRules,
                  [point](const auto& pointRule) { return pointRule->GetAtDest(0) == point; });
    std::erase_if(m_current->points, [point](const auto& owned) { return owned.get() == point; });
    rule->Create();
}

void KToolModifyMark::DropForeignCurrent(const KPattern* piece) {
    // m_dragged is always a point of the current curve, so it goes with it.
    if (m_current && m_current->piece != piece) {
        m_current = nullptr;
        m_dragged = nullptr;
    }
}

// The moved grain lines keep their new positions; only the drag state is cleared.
void KToolModifyMark::EndGrainDrag() {
    m_grainDrag.reset();
    m_grains.clear();
}

void KToolModifyMark::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable() || PATSelected(world)) {
        return;
    }
    KPattern* piece = CurrentPiece();
    if (!piece) {
        return;
    }
    const KPoint local = ToFrame(world);
    // Stale curves are dropped before new ones are made, so a regraded piece gets curves over its
    // present outline.
    DropStaleCurves();
    DropForeignCurrent(piece);
    MakeCurves(piece);
    // A press during a drag starts nothing new.
    if (m_dragged || m_grainDrag) {
        return;
    }
    // With no current curve, a press only chooses one, or none when it misses every curve.
    if (!m_current) {
        m_current = CurveAt(piece, local);
        Refresh(1);
        return;
    }
    // Grain lines are checked before control points, so a press on a shown grain line starts a
    // grain drag even where the curve lies.
    if (KComline* grain = GrainAt(piece, local)) {
        m_grains.push_back(grain);
        m_grainDrag.emplace(local, local);
        return;
    }
    // A press off every control point inserts one; when it misses the curve too, nothing is
    // dragged.
    m_dragged = ControlPointAt(local);
    if (!m_dragged) {
        m_dragged = InsertControlPoint(local);
    }
    Refresh(1);
}

void KToolModifyMark::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = IsUsable() ? CurrentPiece() : nullptr;
    if (!piece) {
        SetIconCursor(kCursorNothing);
        return;
    }
    const KPoint local = ToFrame(world);
    if (ControlPointAt(local)) {
        SetIconCursor(kCursorPoint);
    } else if (CurveAt(piece, local)) {
        SetIconCursor(kCursorCurve);
    } else if (GrainAt(piece, local)) {
        SetIconCursor(kCursorGrain);
    } else {
        SetIconCursor(kCursorNothing);
    }
    // Dragging a point moves it and rebuilds the curve; the graded piece changes only on release.
    if (m_dragged) {
        m_dragged->x = local.x;
        m_dragged->y = local.y;
        m_current->curve.rule->Create();
    } else if (m_grainDrag) {
        // Grain lines move by the step since the last move. From 10,5 to 13,9 they move 3,4, and
        // both stored points become the cursor.
        const double dx = local.x - m_grainDrag->second.x;
        const double dy = local.y - m_grainDrag->second.y;
        for (KComline* grain : m_grains) {
            grain->Move(dx, dy);
        }
        m_grainDrag.emplace(local, local);
    } else {
        return;
    }
    Refresh(0);
}

void KToolModifyMark::OnLButtonUp(unsigned, KDevicePoint, KPoint) {
    if (m_dragged) {
        m_dragged = nullptr;
        // An undo state is saved before Apply changes the graded piece.
        AutoUndoSave();
        Apply(*m_current);
    } else if (m_grainDrag) {
        // The moves have already shifted the grain lines; release only sets the lock and the
        // modified flag.
        EndGrainDrag();
        if (KPattern* piece = CurrentPiece()) {
            piece->GetMarkData().SetLocked(1);
        }
        if (m_pDocument) {
            m_pDocument->SetModifiedFlag(1);
        }
    } else {
        return;
    }
    Refresh(1);
}

void KToolModifyMark::OnRButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = IsUsable() ? CurrentPiece() : nullptr;
    if (!piece) {
        return;
    }
    DropStaleCurves();
    DropForeignCurrent(piece);
    // The right press cancels a point drag (the point stays where it was moved) or a grain drag.
    // Failing that, it removes a hit control point and applies the change, or else drops the
    // current curve.
    if (m_dragged) {
        m_dragged = nullptr;  // the drag ends unapplied
    } else if (m_grainDrag) {
        EndGrainDrag();  // the grain line stays where it went
    } else if (KPoint* point = ControlPointAt(ToFrame(world))) {
        RemoveControlPoint(point);
        Apply(*m_current);
    } else {
        m_current = nullptr;
    }
    Refresh(1);
}

void KToolModifyMark::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    // Works only while all sizes show and nothing is dragged. Only graded pieces that have curves
    // can be picked, through their clean outline.
    if (!IsUsable() || PATSelected(world) || m_dragged || m_grainDrag || m_filter != -1) {
        return;
    }
    KPattern* piece = CurrentPiece();
    if (!piece) {
        return;
    }
    const KPoint local = ToFrame(world);
    KDC* dc = m_pView->GetKDC();
    for (const auto& edit : m_curves) {
        if (edit->piece == piece &&
            edit->graded->GetCleanOutline().PtIsOn(dc, local.x, local.y, kTolerance)) {
            m_filter = edit->size;
            Refresh(1);
            return;
        }
    }
}

void KToolModifyMark::OnKeyDown(unsigned key, unsigned, unsigned) {
    // Tab steps the filter -1, 0, 1 and so on to the last size and back to -1: with 3 graded
    // pieces, 2 goes to -1, and with none it stays at -1. Esc shows all sizes.
    if (key == kKeyTab) {
        KPattern* piece = CurrentPiece();
        const int count = piece ? piece->GetMarkData().GetMarkEndingCount() : 0;
        m_filter = m_filter + 1 >= count ? -1 : m_filter + 1;
    } else if (key == kKeyEscape) {
        m_filter = -1;
    } else {
        return;
    }
    Refresh(1);
}

void KToolModifyMark::OnDraw(KDC* dc) {
    KPattern* piece = IsUsable() ? CurrentPiece() : nullptr;
    if (!piece || !dc) {
        return;
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    const KColorRef operation = setting ? setting->OperationColor : KPreviewPen::kDefaultColor;
    const KColorRef grain = setting ? setting->GrainLineColor : KPreviewPen::kDefaultColor;
    KPenScope pen(dc, operation);
    KTextColorScope text(dc, operation);
    KLayer* layer = m_pDocument->GetLayer();
    // When all pieces are viewed and multi-size show is on, the graded pieces of the other visible
    // pieces are drawn first, each in its own piece's coordinates.
    if (layer && KFrame::GetViewState() == kViewAllPieces && setting && setting->MultiSizeShow) {
        for (int i = 0; i < layer->GetPatternCount(); ++i) {
            KPattern* other = layer->GetAtPattern(i);
            if (!other || other == piece || !other->GetVisible()) {
                continue;
            }
            KCoordScope coordinates(dc, other->GetCoordinate());
            const KMarkData& marks = other->GetMarkData();
            for (int j = 0; j < marks.GetMarkEndingCount(); ++j) {
                if (const KMarkEnding* graded = marks.GetAtMarkEnding(j)) {
                    DrawGraded(dc, *graded, setting, grain);
                }
            }
        }
    }
    KCoordScope coordinates(dc);
    KFrame::AttachCoord(dc, piece);
    const KMarkData& marks = piece->GetMarkData();
    for (int i = 0; i < marks.GetMarkEndingCount(); ++i) {
        const KMarkEnding* graded = marks.GetAtMarkEnding(i);
        if (graded && Shows(i)) {
            // The graded piece at GetCurrMark takes the select colour in place of the grain
            // colour.
            const bool current = i == marks.GetCurrMark();
            DrawGraded(dc, *graded, setting,
                       current ? (setting ? setting->SelectColor : KPreviewPen::kDefaultColor) : grain);
        }
    }
    if (!m_current || m_current->piece != piece) {
        return;
    }
    m_current->curve.get()->Draw(dc);
    const KCurveSource* rule = m_current->curve.rule.get();
    // Only inner control points get a cross; the two ends, which cannot be removed, get none.
    for (int i = 1; i + 1 < rule->GetPointSize(); ++i) {
        const KPoint* point = rule->GetAtPoint(i);
        dc->DrawCross(point->x, point->y);
    }
}
