/*
 * Grades one piece size by size and records each size as a graded piece. GradePiece, or
 * CreateStepMark with step -1, clears the old graded pieces and counts the columns of the current
 * size group. Each column then runs StepIn and Step inside a KGradingScope that holds the points
 * the piece depends on. Step moves the piece to that column's size by its grading method, applies
 * group shrinkage, the seam outline and local shrinkage, and adds a KMarkEnding. It then copies
 * any requested outputs and puts the points, the current column and the piece back. The system
 * size table's current column is shared state: Step changes it and sets it back.
 */
#include "pattern/grading/kcreatemark.h"

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/ksource.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/grading/kcurvecarrier.h"
#include "pattern/grading/kgradinggeometry.h"
#include "pattern/grading/kgradingrun.h"
#include "pattern/grading/kgradingscope.h"
#include "pattern/grading/kgroupshrink.h"
#include "pattern/grading/klocalshrink.h"
#include "pattern/grading/kmarkendingfill.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// These are the values GetMarkMethod can answer. A piece using kFrame is never stepped, and kAuto
// takes the recompute-under-the-column branch of Step.
enum Method { kAuto = 0, kPoint = 1, kLine = 2, kFrame = 3, kAutoPoint = 4 };

// Answers null when there is no system size table.
KSizeGroup* CurrentGroup() {
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    return table ? table->GetCurrGroup() : nullptr;
}

// Holds one position per grading record, in record order, so that RestoreGrading can match them by
// index. A record without a point gets a default KPoint.
std::vector<KPoint> GradingSnapshot(const KMarkData& data) {
    std::vector<KPoint> positions;
    for (int i = 0; i < data.GetMPointDataCount(); ++i) {
        const KPoint* point = data.GetAtMPointData(i)->GetPoint();
        positions.push_back(point ? *point : KPoint());
    }
    return positions;
}

// Writes back only up to the shorter of the two counts, and skips records that have no point.
void RestoreGrading(KMarkData& data, const std::vector<KPoint>& positions) {
    for (int i = 0; i < data.GetMPointDataCount() && i < static_cast<int>(positions.size()); ++i) {
        if (KPoint* point = data.GetAtMPointData(i)->GetPoint()) {
            *point = positions[static_cast<size_t>(i)];
        }
    }
}

}  // namespace

// The member carrier is bound here and unbound in the destructor, so it holds the piece for the
// object's whole life.
KCreateMark::KCreateMark(KPatternGroup* group, KPattern* pattern, const KGradingRun* run)
    : m_group(group), m_pattern(pattern), m_run(run), m_carrier(std::make_unique<KCurveCarrier>()) {
    m_carrier->Bind(pattern);
}

KCreateMark::~KCreateMark() {
    m_pattern = nullptr;
    m_carrier->Unbind();
}

void KCreateMark::CreateMark() {
    if (m_pattern) {
        GradePiece(m_group, m_pattern, m_run);
    }
}

void KCreateMark::GradePiece(KPatternGroup* group, KPattern* pattern, const KGradingRun* run,
                             const std::function<void(int)>& afterStep) {
    if (!pattern) {
        return;
    }
    // Step -1 clears the graded pieces and answers the column count. With 0 columns the loop does
    // not run, but the piece is still recomputed and its seam outline rebuilt.
    const int n = CreateStepMark(group, pattern, -1);
    KFrame* dataFrame = KGroupShrink::DataFrameOf(pattern);
    std::shared_ptr<const KGradingRun> held;
    // A given run is used only when it covers this piece's data frame and is current. Otherwise
    // ForFrame makes one, which is held for this call only.
    if (!run || run->Frame() != dataFrame || !run->IsCurrent()) {
        held = KGradingRun::ForFrame(dataFrame);
    }
    const KGradingRun& used = held ? *held : *run;
    {
        // The piece's dependencies stay the same from one size to the next.
        KGradingScope scope(pattern, used);
        for (int i = 0; i < n; ++i) {
            StepIn(scope, group, pattern, i, {});
            if (afterStep) {
                afterStep(i);
            }
        }
    }
    // Runs after the shared scope has closed, using a new scope over the same run, so the piece is
    // recomputed at the current size.
    KGradingScope(pattern, used).Recompute();
    KSewCreate(pattern).CreateSewOutlineData();
}

void KCreateMark::NewStepCreateMarkInit(KPattern* pattern) {
    if (pattern) {
        pattern->GetMarkData().RemoveAllEnding();
    }
}

int KCreateMark::CanMarked(KPattern* pattern) {
    KSizeGroup* group = CurrentGroup();
    return pattern && group && group->GetCurrCol() && pattern->GetCoarseOutline() &&
                   group->GetColCount() > 0
               ? 1
               : 0;
}

int KCreateMark::IsLocked(KLayer* layer, KPattern* pattern) {
    if (pattern) {
        return pattern->GetMarkData().GetLocked() != 0 ? 1 : 0;
    }
    for (int i = 0; layer && i < layer->GetPatternCount(); ++i) {
        const KPattern* piece = layer->GetAtPattern(i);
        if (piece && piece->GetVisible() != 0 && piece->GetMarkData().GetLocked() != 0) {
            return 1;
        }
    }
    return 0;
}

void KCreateMark::CreateCollectPoint(std::vector<KPoint*>& array, KFrame* frame) {
    for (int i = 0; i < frame->GetPointCount(); ++i) {
        array.push_back(frame->GetAtPoint(i));
    }
}

// Rules without a first destination are skipped. The answer is always true.
bool KCreateMark::CreateObeject(KFrame* frame, bool) {
    for (int i = 0; i < frame->GetSourceCount(); ++i) {
        KSource* rule = frame->GetAtSource(i);
        const KObject* dest = rule ? rule->GetAtDest(0) : nullptr;
        if (!dest) {
            continue;
        }
        if (dest->GetObjectID() != 1 || rule->GetSourceID() == KCurveFreePointSource::kSourceID) {
            rule->Create();
        }
    }
    return true;
}

int KCreateMark::CreateStepMark(KPatternGroup* group, KPattern* pattern, int step,
                                const KCreateMarkOutputs& outputs) {
    if (!pattern) {
        return 0;
    }
    if (step < 0) {
        NewStepCreateMarkInit(pattern);
        KSizeGroup* sizes = CurrentGroup();
        return sizes && pattern->GetCoarseOutline() ? sizes->GetColCount() : 0;
    }
    // Grading a single column builds its own scope, while GradePiece shares one scope over all
    // columns.
    KGradingScope scope(pattern);
    return StepIn(scope, group, pattern, step, outputs);
}

int KCreateMark::StepIn(KGradingScope& scope, KPatternGroup* group, KPattern* pattern, int step,
                        const KCreateMarkOutputs& outputs) {
    // StepIn always answers 0. For kFrame it returns without grading.
    const int method = pattern->GetMarkData().GetMarkMethod();
    if (method == kFrame) {
        return 0;
    }
    Step(scope, group, pattern, step, method, outputs);
    return 0;
}

void KCreateMark::Step(KGradingScope& scope, KPatternGroup* group, KPattern* pattern, int a,
                       int method, const KCreateMarkOutputs& outputs) {
    // After this check the size group, its current column and the piece's coarse outline are known
    // to exist.
    if (!CanMarked(pattern)) {
        return;
    }
    KSizeGroup* sizes = CurrentGroup();
    // Both the column and its index are kept so they can be put back at the end of the step.
    KSizeCol* savedCol = sizes->GetCurrCol();
    const int savedIndex = sizes->GetCurrColIndex();
    KMarkData& markData = pattern->GetMarkData();
    double shrinkX = 0;
    double shrinkY = 0;
    if (group) {
        group->GetShrink(shrinkX, shrinkY);
    }
    // The base point's position is read before the piece moves. Later, dx = baseX - base->x: a
    // base point at (10, 5) that moves to (12, 4) gives dx = -2 and dy = 1.
    const KPoint* base = markData.GetBasePoint();
    const double baseX = base ? base->x : 0;
    const double baseY = base ? base->y : 0;
    int hem = 0;
    KPoint* P1 = nullptr;
    KPoint* P2 = nullptr;
    // The first seam record that has the hem flag and both of its points supplies P1 and P2, and
    // sets hem to 1.
    for (const KSewInfo& info : pattern->GetSewData().GetSewInfoA()) {
        if (info.hem != 0 && info.point1 && info.point2) {
            hem = 1;
            P1 = info.point1;
            P2 = info.point2;
            break;
        }
    }

    // Only what the piece stands on is moved, recomputed and put back.
    scope.AddPoint(P1);
    scope.AddPoint(P2);
    // Every scope point's value is copied, including the hem points just added, so all of them can
    // be put back after the step.
    const std::vector<KPoint*>& framePoints = scope.Points();
    std::vector<KPoint> frameSnapshot;
    for (KPoint* point : framePoints) {
        frameSnapshot.push_back(*point);
    }
    std::vector<KPoint*> collected;
    std::vector<KPoint> collectedCopies;
    std::vector<KPoint> gradingSnapshot;
    std::unique_ptr<KCurveCarrier> carrier;
    const bool pointMethod = method == kPoint || method == kLine;
    // kLine also keeps its own copy of the scope points, which are the points ApplyMLineData
    // moves.
    if (method == kLine) {
        collected = framePoints;
        for (KPoint* point : collected) {
            collectedCopies.push_back(*point);
        }
    }
    // The point-based methods save the grading positions and bind a carrier of their own for this
    // step.
    if (pointMethod) {
        gradingSnapshot = GradingSnapshot(markData);
        carrier = std::make_unique<KCurveCarrier>();
        carrier->Bind(pattern);
    }

    // A column outside the group grades nothing, but the points and column are still put back
    // below.
    if (a >= 0 && a < sizes->GetColCount()) {
        std::unique_ptr<KCurveCarrier> stepCarrier;
        if (method == kPoint) {
            ApplyMPointData(carrier.get(), &markData, gradingSnapshot, a);
        } else if (method == kLine) {
            ApplyMLineData(&markData, collected, savedIndex, a);
            scope.CreateObjects();
            ApplyMPointData(carrier.get(), &markData, gradingSnapshot, a);
        } else {
            // The other methods switch to column a, recompute the scope at that size, and switch
            // straight back. kAutoPoint then applies the grading points on top, using a carrier
            // bound after the recompute.
            sizes->SetCurrCol(sizes->GetAtCol(a));
            scope.Recompute();
            sizes->SetCurrCol(savedCol);
            if (method == kAutoPoint) {
                gradingSnapshot = GradingSnapshot(markData);
                stepCarrier = std::make_unique<KCurveCarrier>();
                stepCarrier->Bind(pattern);
                ApplyMPointData(stepCarrier.get(), &markData, gradingSnapshot, a);
            }
        }
        // The objects are recreated only when the group shrinkage moved a point.
        KGroupShrink shrink(group, pattern);
        if (shrink.ShrinkPoints(&framePoints)) {
            scope.RecreateObjects();
        }
        KSewCreate(pattern).CreateSewOutlineData();
        KLocalShrink(pattern).ShrinkOutlines();

        // The ending is moved into the grading data before it is filled. added stays valid because
        // the grading data now owns it.
        auto piece = std::make_unique<KMarkEnding>();
        piece->SetName(pattern->GetName());
        piece->SetSizeName(sizes->GetAtCol(a)->GetColName());
        piece->SetGroupName(group ? group->GetName() : std::string());
        piece->SetShrink(shrinkX, shrinkY);
        KMarkEnding* added = piece.get();
        markData.AddMarkEnding(std::move(piece));
        const double dx = base ? baseX - base->x : 0;
        const double dy = base ? baseY - base->y : 0;
        FillMarkEnding(pattern, added, hem, P1, P2, dx, dy, a);

        if (outputs.points && outputs.pointsOut) {
            for (KPoint* point : *outputs.points) {
                outputs.pointsOut->push_back(std::make_unique<KPoint>(*point));
            }
        }
        if (outputs.lines && outputs.linesOut) {
            for (KPolyline* line : *outputs.lines) {
                outputs.linesOut->push_back(std::make_unique<KPolyline>(*line));
            }
        }
        if (outputs.outlines && outputs.outlinesOut) {
            // Each step appends two entries, the clean outline and then the coarse one. A missing
            // outline is copied as an empty polygon, so both lists stay the same length.
            for (KPolygon* outline : {pattern->GetCleanOutline(), pattern->GetCoarseOutline()}) {
                outputs.outlines->push_back(outline);
                outputs.outlinesOut->push_back(outline ? std::make_unique<KPolygon>(*outline)
                                                       : std::make_unique<KPolygon>());
            }
        }
        // The grading points are put back only after FillMarkEnding has read their graded
        // positions.
        if (method == kPoint || method == kLine || method == kAutoPoint) {
            RestoreGrading(markData, gradingSnapshot);
        }
        if (stepCarrier) {
            stepCarrier->Unbind();
        }
    }

    // Points are put back in order: the carrier is unbound first, then the kLine copies, then the
    // scope snapshot. The snapshot is restored last, so its values win where the two lists share
    // points.
    if (carrier) {
        carrier->Unbind();
    }
    for (size_t i = 0; i < collected.size(); ++i) {
        *collected[i] = collectedCopies[i];
    }
    for (size_t i = 0; i < framePoints.size(); ++i) {
        *framePoints[i] = frameSnapshot[i];
    }
    // Sets the current mark and column from the saved index, then recomputes the scope at the
    // original size.
    markData.SetCurrMark(savedIndex);
    sizes->SetCurrCol(savedIndex);
    scope.Recompute();
}
