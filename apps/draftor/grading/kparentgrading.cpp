/*
 * Gives a piece made from a parent piece the parent's seam records and grading rules for the
 * points the child holds. PiecePoints collects the child's points: the point parents of its clean
 * outline's rule, the head, tail and point parents of every curve in that rule and of that curve's
 * linked curve, and each annotation point or the point parents of an annotation's rule.
 * AttachParentGrading keeps only the parent records whose points are in that set, except line
 * records, which are all copied. The command checks, asks, takes one undo snapshot, attaches, and
 * then has KCreateMark grade the child within its pattern group.
 */
#include "apps/draftor/grading/kparentgrading.h"

#include <memory>
#include <type_traits>
#include <unordered_set>

#include "core/model/base/kobject.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/ksource.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmlinedata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/ui/kprompt.h"
#include "platform/ui/kwaitcursor.h"

namespace {

// These object IDs are compared against GetObjectID to tell points and polyline curves apart
// without a cast.
constexpr int kPointObject = KPoint::kObjectID;
constexpr int kCurveObject = KPolyline::kObjectID;

using PointSet = std::unordered_set<const KObject*>;

// Only the direct parents of the rule that are points are added; a null rule adds nothing.
void AddPointParents(const KSource* rule, PointSet& points) {
    if (!rule) {
        return;
    }
    for (int i = 0; i < rule->GetSrcCount(); ++i) {
        const KObject* parent = rule->GetAtSrc(i);
        if (parent && parent->GetObjectID() == kPointObject) {
            points.insert(parent);
        }
    }
}

// A curve's rule gives its point parents, head and tail; its linked curve's
// rule the same, one link deep.
void AddCurvePoints(const KObject* curve, bool followLink, PointSet& points) {
    // Only a curve whose rule is a KCurveSource contributes points; a null curve or any other kind
    // of rule yields none.
    const auto* rule = dynamic_cast<const KCurveSource*>(curve ? curve->GetSource() : nullptr);
    if (!rule) {
        return;
    }
    AddPointParents(rule, points);
    if (KPoint* head = rule->GetHeadPoint()) {
        points.insert(head);
    }
    if (KPoint* tail = rule->GetTailPoint()) {
        points.insert(tail);
    }
    // The recursive call passes false, so links are followed exactly one step. A linked curve that
    // links back cannot recurse without end.
    if (followLink) {
        AddCurvePoints(rule->GetLinkCurve(), false, points);
    }
}

// The points of the clean outline's rule and of the annotations.
PointSet PiecePoints(const KPattern& piece) {
    PointSet points;
    const KPolygon* outline = piece.GetCleanOutline();
    if (const KSource* rule = outline ? outline->GetSource() : nullptr) {
        for (int i = 0; i < rule->GetSrcCount(); ++i) {
            const KObject* parent = rule->GetAtSrc(i);
            if (!parent) {
                continue;
            }
            if (parent->GetObjectID() == kPointObject) {
                points.insert(parent);
            } else if (parent->GetObjectID() == kCurveObject) {
                AddCurvePoints(parent, true, points);
            }
        }
    }
    KReadData annotations;
    // Annotations without a rule are skipped. A point annotation counts itself, while any other
    // annotation counts the point parents of its rule.
    piece.GetPatternData().Collect(&annotations);
    for (int i = 0; i < annotations.GetObjectSize(); ++i) {
        const KObject* object = annotations.GetAtObject(i);
        if (!object || !object->GetSource()) {
            continue;
        }
        if (object->GetObjectID() == kPointObject) {
            points.insert(object);
        } else {
            AddPointParents(object->GetSource(), points);
        }
    }
    return points;
}

KPattern* ParentPiece(const KPattern* piece) {
    // Frame 0 of the parents counts only when it is itself a KPattern; otherwise there is no
    // parent piece.
    return piece ? dynamic_cast<KPattern*>(piece->GetParentFrame(0)) : nullptr;
}

template <class Frame>
auto* AsPiece(Frame* frame) {
    using Piece = std::conditional_t<std::is_const_v<Frame>, const KPattern, KPattern>;
    // Only frames with ID 1 are cast. The result keeps the frame's constness, so CanRun can take a
    // const frame and Run a mutable one.
    return frame && frame->GetFrameID() == 1 ? dynamic_cast<Piece*>(frame) : nullptr;
}

}  // namespace

int HasParentPiece(const KPattern* piece) {
    return ParentPiece(piece) ? 1 : 0;
}

int AttachParentGrading(KPattern* child) {
    KPattern* parent = ParentPiece(child);
    if (!parent) {
        return 0;
    }
    // The point set is built once and then filters both the seam records and the grading records.
    const PointSet belongs = PiecePoints(*child);

    std::vector<KSewInfo>& seams = child->GetSewData().GetSewInfoA();
    // The child's own seams and grading are dropped before copying, so attaching again from an
    // unchanged parent gives the same records, not duplicates.
    seams.clear();
    for (const KSewInfo& record : parent->GetSewData().GetSewInfoA()) {
        // A seam record is kept only when both of its points are in the set; a record with just
        // one end on the child is left out.
        if (belongs.count(record.point1) && belongs.count(record.point2)) {
            seams.push_back(record);
        }
    }

    KMarkData& grading = child->GetMarkData();
    const KMarkData& source = parent->GetMarkData();
    grading.RemoveAll();
    // The parent's base point is set only when it belongs to the child; otherwise no base point is
    // set after RemoveAll.
    if (KPoint* base = source.GetBasePoint(); base && belongs.count(base)) {
        grading.SetBasePoint(base);
    }
    for (int i = 0; i < source.GetMPointDataCount(); ++i) {
        const KMPointData* record = source.GetAtMPointData(i);
        if (record && belongs.count(record->GetPoint())) {
            auto copy = std::make_unique<KMPointData>();
            *copy = *record;
            // SetPoint is called again with the parent's point after the assignment, so the copy
            // refers to the very point object both pieces share.
            copy->SetPoint(record->GetPoint());
            grading.AddMPointData(std::move(copy));
        }
    }
    // Line records are not filtered by the point set: every non-null record is copied.
    for (int i = 0; i < source.GetMLineDataCount(); ++i) {
        if (const KMLineData* record = source.GetAtMLineData(i)) {
            auto copy = std::make_unique<KMLineData>();
            *copy = *record;
            grading.AddMLineData(std::move(copy));
        }
    }
    return 1;
}

bool KParentGradingCommand::CanRun(const KFrame* frame) {
    const KPattern* child = AsPiece(frame);
    const KPattern* parent = ParentPiece(child);
    return parent && child->GetCoarseOutline() && parent->GetCoarseOutline();
}

bool KParentGradingCommand::Run(KLayer* layer, KFrame* frame) {
    KPattern* child = AsPiece(frame);
    if (!layer || !child) {
        return false;
    }
    if (!CanRun(child)) {
        // The message tells which check failed. kNotGraded is shown whenever frame 0 exists, even
        // when that frame is not a piece, and kNoParent is shown only when there is no frame 0.
        KPrompt::Message(child->GetParentFrame(0) ? kNotGraded : kNoParent);
        return false;
    }
    // Declining the question returns false with nothing changed and no snapshot taken.
    if (!HasParentPiece(child) || !KPrompt::Ask(kQuestion)) {
        return false;
    }
    KWaitCursor wait;
    // The child's seam and grading data are replaced: one snapshot to undo it.
    KUndoManage::AddTail();
    AttachParentGrading(child);
    // The child is graded together with the pattern group that the layer finds for it.
    const int group = layer->FindPatternGroup(child);
    KCreateMark grade(layer->GetAtPatternGroup(group), child);
    grade.CreateMark();
    return true;
}
