/*
 * Inserts one or two darts into the current piece by building a new piece. Clicks gather an apex,
 * A and B for each dart, and A and B are accepted only on the clean outline. With four entries a
 * right click commits one dart, and the sixth accepted click commits two. A commit puts the
 * outline points into an outline list and splits it into stretches. It then turns each dart's
 * moving stretch about its apex through a KSpreadBuild, links curves cut at the dart points, and
 * hands the joined outline to the build to finish. Nothing is built if a point cannot be placed,
 * the stretches do not chain, or the amount dialog is cancelled.
 */
#include "drafttools/spread/ktoolpatpleateinsert.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/outlines/koutlinelist.h"
#include "drafttools/outlines/koutlinesources.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/points/knewpoint.h"
#include "drafttools/spread/kfoldmarks.h"
#include "drafttools/spread/kspreadbuild.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcelikepoint.h"
#include "rules/rotate/ksourcerotatepoint.h"

namespace {

constexpr long kPleatInsertCursorKinds = 1;
constexpr const char* kPieceName = "插入省";

// A dart as the commit builds it: its apex, its outline points, where A and
// B turn to, and its amount.
struct Dart {
    // apex, a and b come from the picks; aTo and bTo stay null until TurnDart fills them.
    KPoint* apex = nullptr;
    KPoint* a = nullptr;
    KPoint* b = nullptr;
    KPoint* aTo = nullptr;
    KPoint* bTo = nullptr;
};

// The length of the polyline through the elements.
double LengthOf(const std::vector<KObject*>& elements) {
    // FillPolygonFromOutline flattens the points and curves into vertices, and the length is the
    // sum of the segments between consecutive vertices, so an empty or single-vertex line gives 0.
    KPolygon line;
    FillPolygonFromOutline(&line, elements);
    double length = 0;
    for (size_t i = 1; i < line.m_x.size(); ++i) {
        length += std::hypot(line.m_x[i] - line.m_x[i - 1], line.m_y[i] - line.m_y[i - 1]);
    }
    return length;
}

// A' (A turned about the apex by the amount) and B' (B turned the same);
// the value set once its rule is made, which takes it from the points.
void TurnDart(KSpreadBuild& build, Dart& dart, KData* amount, double value) {
    // A' starts at A's coordinates so it has a place before its rule computes it.
    auto a = std::make_unique<KPoint>(dart.a->x, dart.a->y);
    auto aRule = std::make_unique<KSourceRotatePoint>(a.get(), dart.apex, dart.a, amount);
    // The signed value passed in by the caller decides which way A turns about the apex.
    amount->InitValue(value, 1);
    dart.aTo = build.AddPoint(std::move(a), std::move(aRule));
    // B' is a point like B under the map that keeps the apex and sends A to A', so B turns by the
    // same angle as A.
    dart.bTo = build.LikePoint(dart.b, dart.apex, dart.a, dart.apex, dart.aTo);
}

// The curve of a fixed part beside a dart point it was cut at, replaced by
// a copy linked to the curve's part from that point on.
void LinkCutCurve(KSpreadBuild& build, std::vector<KObject*>& fixed, KPoint* point) {
    // The dart point, the curve beside it and the point beyond the curve are all needed.
    const size_t n = fixed.size();
    if (n < 3) {
        return;
    }
    const bool atFront = fixed.front() == point;
    // Only a part that starts or ends at the point has a curve cut there.
    if (!atFront && fixed.back() != point) {
        return;
    }
    // Example: fixed = [A, curve, P, ...] with A at the front gives at = 1, beyond = P, head A and
    // tail P; at the back the curve is the second-last element and head and tail swap so they
    // still follow list order.
    const size_t at = atFront ? 1 : n - 2;
    KPolyline* curve = AsCurve(fixed[at]);
    KPoint* beyond = KPoint::Cast(fixed[atFront ? 2 : n - 3]);
    if (!curve || !beyond) {
        return;
    }
    KPoint* head = atFront ? point : beyond;
    KPoint* tail = atFront ? beyond : point;
    // The linked copy replaces the curve in place, so the caller's outline uses it from here on.
    fixed[at] = CreatePartLinkCopyCurve(build.Piece(), curve, head, tail).AddTo(build.Piece());
}

// The moving part turned with the dart: A and B to their turned places,
// other points by similar-point rules, curves by turned copies linked to
// their part between the elements beside them.
std::vector<KObject*> TurnPart(KSpreadBuild& build, const std::vector<KObject*>& part,
                               const Dart& dart) {
    // Results keep the positions of the part's elements, so the turned stretch keeps its order.
    std::vector<KObject*> turned(part.size(), nullptr);
    for (size_t i = 0; i < part.size(); ++i) {
        KPoint* point = KPoint::Cast(part[i]);
        if (!point) {
            continue;
        }
        // A and B reuse A' and B' so the turned stretch meets the dart legs; every other point
        // gets a like-point under the same apex/A to apex/A' map.
        turned[i] = point == dart.a   ? dart.aTo
                    : point == dart.b ? dart.bTo
                                      : build.LikePoint(point, dart.apex, dart.a, dart.apex,
                                                        dart.aTo);
    }
    for (size_t i = 0; i < part.size(); ++i) {
        KPolyline* curve = AsCurve(part[i]);
        if (!curve) {
            continue;
        }
        // The neighbours are the part's original points, null at either end, and bound the curve's
        // turned copy.
        KPoint* before = i > 0 ? KPoint::Cast(part[i - 1]) : nullptr;
        KPoint* after = i + 1 < part.size() ? KPoint::Cast(part[i + 1]) : nullptr;
        turned[i] = CreateLikeCurve(build.Piece(), curve, dart.apex, dart.a, dart.apex, dart.aTo,
                                    before, after)
                        .AddTo(build.Piece());
    }
    return turned;
}

// The new outline handed to the build as it stands, and the piece finished.
void FinishOutline(KSpreadBuild& build, const std::vector<KObject*>& outline) {
    // Working and reference outlines get the same elements before Finish.
    build.Working().Elements() = outline;
    build.Reference().Elements() = outline;
    build.Finish();
}

}  // namespace

KToolPATPleateInsert::KToolPATPleateInsert(KDocument* document, KScrollView* view)
    : KSpreadPickTool(document, view, kPleatInsertCursorKinds) {}

void KToolPATPleateInsert::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    KPattern* piece = nullptr;
    KPoint* point = PointUnderClick(world, local, &piece);
    if (!point) {
        return;
    }
    // At counts 0 and 4 an apex may be any point; at 2, 3, 5 and 6 the point must lie on the clean
    // outline; at any other count the click is ignored.
    const int count = m_picks.Count();
    const bool onOutline = IsOnCleanOutline(piece, point->x, point->y);
    if (count == 0 || count == 4 ||
        ((count == 2 || count == 3 || count == 5 || count == 6) && onOutline)) {
        Append(point, local);
        // A count of 6 before the append leaves seven entries, the two-dart case of AddToDocument.
        if (count == 6) {
            AddToDocument();
            Exit();
        }
    }
}

void KToolPATPleateInsert::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // With nothing picked, a right click only clears the selection.
    if (m_picks.IsEmpty()) {
        ClearSelection(*this);
        return;
    }
    // Four entries are one complete dart; any other partial pick is dropped by Exit without
    // building.
    if (m_picks.Count() == 4) {
        AddToDocument();
    }
    Exit();
}

void KToolPATPleateInsert::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame) || m_picks.Count() < 2) {
        return;
    }
    KPreviewPen pen(dc, frame);
    const int count = m_picks.Count();
    const auto at = [this](int i) { return KPoint::Cast(m_picks.At(i)); };
    // Each dart's legs from its apex, the angle written once both are there.
    for (const int apex : {0, 3}) {
        // Dart 1 starts at entry 0 and dart 2 at entry 3; the first leg needs the apex and A,
        // while the second leg and the angle also need B.
        if (count < apex + 2) {
            break;
        }
        const KPoint* c = at(apex);
        const KPoint* a = at(apex + 1);
        dc->DrawLine(c->x, c->y, a->x, a->y, 0, 0);
        if (count >= apex + 3) {
            const KPoint* b = at(apex + 2);
            dc->DrawLine(c->x, c->y, b->x, b->y, 0, 0);
            KFormula::DrawTextCircle(dc, c->x, c->y, a->x, a->y, b->x, b->y, 0, 2);
        }
    }
}

int KToolPATPleateInsert::AddToDocument() {
    // Entries read as apex, A and B for dart 1, then the same for dart 2; other counts build
    // nothing and return 0.
    const auto at = [this](int i) { return KPoint::Cast(m_picks.At(i)); };
    if (m_picks.Count() == 4) {
        return AddOneDart(at(0), at(1), at(2));
    }
    if (m_picks.Count() == 7) {
        return AddTwoDarts(at(0), at(1), at(2), at(3), at(4), at(5));
    }
    return 0;
}

int KToolPATPleateInsert::AddOneDart(KPoint* apex, KPoint* a, KPoint* b) {
    KPattern* current = CurrentPieceWithOutline();
    if (!current || !apex || !a || !b) {
        return 0;
    }
    // A and B are inserted into the list of the clean outline rule's parents; a negative result is
    // a failure, and a result of 1 is the case later passed to LinkCutCurve.
    KOutlineList list(ParentsOf(CleanOutlineRule(current)));
    const int aPlaced = list.InsertPoint(a);
    const int bPlaced = list.InsertPoint(b);
    // Indexes are read only after both insertions, since inserting B can shift A's position.
    const int ai = list.Find(a);
    const int bi = list.Find(b);
    std::vector<KObject*> part;
    std::vector<KObject*> rest;
    if (aPlaced < 0 || bPlaced < 0 || ai < 0 || bi < 0 ||
        !SplitOutlineSources(list.Elements(), ai, bi, part, rest)) {
        return 0;
    }
    // The shorter stretch turns; on a tie the rest does.
    const bool partMoves = LengthOf(part) < LengthOf(rest);
    // Example: part 30 long and rest 50 long, so part turns; 40 and 40, so rest turns.
    std::vector<KObject*>& moving = partMoves ? part : rest;
    std::vector<KObject*>& fixed = partMoves ? rest : part;

    // Cancelling here returns 0 before any edit or build object exists.
    KData amount("省量", kDataLength);
    if (!EditData(&amount, nullptr)) {
        return 0;
    }
    // d is the sense of apex, A, B from KMath::Direct, and the angle is the amount times -d; for
    // example, amount 2 with d = 1 gives -2.
    const int d = KMath::Direct(apex->x, apex->y, a->x, a->y, b->x, b->y);
    KToolEdit edit(*this);
    KSpreadBuild build(kPieceName, current, KOutlineList());
    // The build's own value, which starts at 0, is the one the rotation rule keeps; TurnDart sets
    // it to the signed amount.
    KData* value = build.AddValue("省量", kDataLength, 0);
    Dart dart{apex, a, b};
    TurnDart(build, dart, value, amount.GetValue() * d * -1);
    // Only the fixed stretch is linked here; curves of the moving stretch get turned copies in
    // TurnPart.
    if (aPlaced == 1) {
        LinkCutCurve(build, fixed, a);
    }
    if (bPlaced == 1) {
        LinkCutCurve(build, fixed, b);
    }
    // The fixed stretch comes first and the turned stretch follows it.
    std::vector<KObject*> outline = fixed;
    const std::vector<KObject*> turned = TurnPart(build, moving, dart);
    outline.insert(outline.end(), turned.begin(), turned.end());
    FinishOutline(build, outline);
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}

int KToolPATPleateInsert::AddTwoDarts(KPoint* apex1, KPoint* a1, KPoint* b1, KPoint* apex2,
                                      KPoint* a2, KPoint* b2) {
    KPattern* current = CurrentPieceWithOutline();
    if (!current || !apex1 || !a1 || !b1 || !apex2 || !a2 || !b2) {
        return 0;
    }
    KOutlineList list(ParentsOf(CleanOutlineRule(current)));
    KPoint* points[] = {a1, b1, a2, b2};
    int placed[4];
    int index[4];
    // All four points are inserted before any index is read, because each insertion can shift the
    // others; a failed insert or lookup returns 0.
    for (int i = 0; i < 4; ++i) {
        placed[i] = list.InsertPoint(points[i]);
    }
    for (int i = 0; i < 4; ++i) {
        index[i] = list.Find(points[i]);
        if (placed[i] < 0 || index[i] < 0) {
            return 0;
        }
    }
    // P1 and P2 the darts' stretches, F1 and F2 the fixed parts between them.
    std::vector<KObject*> parts[4];
    const std::vector<KObject*>& elements = list.Elements();
    GetOutlinePartSources(elements, index[0], index[1], index[2], parts[0]);
    GetOutlinePartSources(elements, index[2], index[3], index[0], parts[1]);
    GetOutlinePartSources(elements, index[0], index[2], index[3], parts[2]);
    GetOutlinePartSources(elements, index[1], index[3], index[2], parts[3]);
    for (std::vector<KObject*>& part : parts) {
        RemoveAdjacentDuplicates(part);
        if (part.size() < 2) {
            return 0;  // the four points do not follow each other that way
        }
    }
    // Chained in list order from P1, every part must start where the one
    // before it ends.
    std::vector<int> chain = {0};
    while (chain.size() < 4) {
        const KObject* end = parts[chain.back()].back();
        // Only parts 1 to 3 are searched, and a part already chained is skipped by its index,
        // &part - parts.
        const auto next = std::find_if(parts + 1, parts + 4, [&](const std::vector<KObject*>& part) {
            return part.front() == end &&
                   std::find(chain.begin(), chain.end(), &part - parts) == chain.end();
        });
        if (next == parts + 4) {
            return 0;
        }
        chain.push_back(static_cast<int>(next - parts));
    }
    // The chain must close on P1's start with P2 third, so the outline alternates dart stretch and
    // fixed part: P1, a fixed part, P2, the other fixed part.
    if (parts[chain.back()].back() != parts[0].front() || chain[2] != 1) {
        return 0;
    }

    KData first("省1量", kDataLength);
    KData second("省2量", kDataLength);
    if (!EditData(&first, &second)) {
        return 0;
    }
    // Only dart 1's sense is measured; dart 1 turns by -d times its amount and dart 2 by +d times
    // its amount, so d = 1 with amounts 2 and 3 gives -2 and 3.
    const int d = KMath::Direct(apex1->x, apex1->y, a1->x, a1->y, b1->x, b1->y);
    KToolEdit edit(*this);
    KSpreadBuild build(kPieceName, current, KOutlineList());
    Dart darts[2] = {{apex1, a1, b1}, {apex2, a2, b2}};
    TurnDart(build, darts[0], build.AddValue("省1量", kDataLength, 0), first.GetValue() * -d);
    TurnDart(build, darts[1], build.AddValue("省2量", kDataLength, 0), second.GetValue() * d);
    // Each point whose insert returned 1 is tried on both fixed parts, and LinkCutCurve changes
    // only a part that starts or ends at it.
    for (int i = 0; i < 4; ++i) {
        if (placed[i] != 1) {
            continue;
        }
        for (std::vector<KObject*>* fixed : {&parts[2], &parts[3]}) {
            LinkCutCurve(build, *fixed, points[i]);
        }
    }
    std::vector<KObject*> outline;
    // Parts 0 and 1 are dart stretches turned by their own dart; parts 2 and 3 are kept as they
    // are; all are joined in chain order.
    for (const int k : chain) {
        const std::vector<KObject*> piece =
            k < 2 ? TurnPart(build, parts[k], darts[k]) : parts[k];
        outline.insert(outline.end(), piece.begin(), piece.end());
    }
    FinishOutline(build, outline);
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
