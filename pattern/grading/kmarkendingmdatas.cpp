#include "pattern/grading/kmarkendingmdatas.h"

#include <algorithm>
#include <utility>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/ksource.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kgradingscope.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kpattern.h"

namespace {

// The points the clean outline stands on, in its rule's order: a point parent
// itself, any other parent the points its own rule is built from. Repeats
// stay, so each source point lines up with its place along the outline.
std::vector<KPoint*> OutlineSourcePoints(const KPattern& pattern) {
    std::vector<KPoint*> points;
    KPolygon* clean = pattern.GetCleanOutline();
    const KSource* rule = clean ? clean->GetSource() : nullptr;
    if (!rule) {
        return points;
    }
    for (int i = 0; i < rule->GetSrcCount(); ++i) {
        KObject* parent = rule->GetAtSrc(i);
        if (KPoint* point = KPoint::Cast(parent)) {
            points.push_back(point);
            continue;
        }
        const KSource* parentRule = parent ? parent->GetSource() : nullptr;
        for (int j = 0; parentRule && j < parentRule->GetSrcCount(); ++j) {
            if (KPoint* point = KPoint::Cast(parentRule->GetAtSrc(j))) {
                points.push_back(point);
            }
        }
    }
    return points;
}

// The parts of a graded piece a snapshot carries.
void CopyOutlines(KMarkEnding& to, KMarkEnding& from) {
    to.GetCoarseOutline() = from.GetCoarseOutline();
    to.GetCleanOutline() = from.GetCleanOutline();
    to.GetSiliuLine() = from.GetSiliuLine();
}

}  // namespace

KMarkEndingMDataS::KMarkEndingMDataS() = default;

KMarkEndingMDataS::~KMarkEndingMDataS() {
    m_snapshots.clear();
    m_group = nullptr;
    m_pattern = nullptr;
    m_currMark = -1;
}

KMarkEndingMData* KMarkEndingMDataS::GetAtMarkEnding(int i) const {
    return i >= 0 && i < GetMarkEndingCount() ? m_snapshots[static_cast<size_t>(i)].get()
                                               : nullptr;
}

void KMarkEndingMDataS::AddMarkEnding(std::unique_ptr<KMarkEndingMData> snapshot) {
    if (snapshot) {
        m_snapshots.push_back(std::move(snapshot));
    }
}

void KMarkEndingMDataS::UpdateData(int flag) {
    if (!m_pattern) {
        return;
    }
    if (flag) {
        WriteBack();
    } else {
        Take();
    }
}

void KMarkEndingMDataS::Take() {
    KMarkData& grading = m_pattern->GetMarkData();
    m_currMark = grading.GetCurrMark();
    const std::vector<KPoint*> sources = OutlineSourcePoints(*m_pattern);

    KCreateMark::NewStepCreateMarkInit(m_pattern);
    const int columns = KCreateMark::CreateStepMark(m_group, m_pattern, -1);
    for (int i = 0; i < columns; ++i) {
        std::vector<std::unique_ptr<KPoint>> copies;
        KCreateMarkOutputs outputs;
        outputs.points = &sources;
        outputs.pointsOut = &copies;
        const int before = grading.GetMarkEndingCount();
        KCreateMark::CreateStepMark(m_group, m_pattern, i, outputs);
        // A method that grades nothing adds no graded piece and no snapshot.
        if (grading.GetMarkEndingCount() == before) {
            continue;
        }
        KMarkEnding* graded = grading.GetAtMarkEnding(grading.GetMarkEndingCount() - 1);
        auto snapshot = std::make_unique<KMarkEndingMData>();
        snapshot->SetPattern(m_pattern);
        CopyOutlines(snapshot->GetMarkEnding(), *graded);
        snapshot->GetSrcPointA() = sources;
        snapshot->GetCopyPointA() = std::move(copies);
        AddMarkEnding(std::move(snapshot));
    }
    KGradingScope(m_pattern).Recompute();
    KSewCreate(m_pattern).CreateSewOutlineData();
}

void KMarkEndingMDataS::WriteBack() {
    KMarkData& grading = m_pattern->GetMarkData();
    // Snapshots beyond the graded pieces (a later take appended them, or the
    // piece was graded again with fewer sizes) have nothing to write into.
    const int count = std::min(GetMarkEndingCount(), grading.GetMarkEndingCount());
    for (int i = 0; i < count; ++i) {
        CopyOutlines(*grading.GetAtMarkEnding(i),
                     m_snapshots[static_cast<size_t>(i)]->GetMarkEnding());
    }
}
