/*
 * Records a data frame's rules, drawn objects and measurements in list order, with lookup tables
 * from rule and object to place. The constructor fills these lists once, and Matches and IsCurrent
 * later compare a frame against them. ForFrame keeps the last run on each thread and rebuilds it
 * only when the frame differs or no longer lists the same things.
 */
#include "pattern/grading/kgradingrun.h"

#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/rules/ksource.h"
#include "pattern/model/kframe.h"

KGradingRun::KGradingRun(KFrame* dataFrame)
    : m_frame(dataFrame), m_parents(dataFrame ? KRuleParents(*dataFrame) : KRuleParents()) {
    // A null frame leaves the tables empty and the parents default.
    if (!m_frame) {
        return;
    }
    m_rulePlaces.reserve(static_cast<size_t>(m_frame->GetSourceCount()));
    for (int i = 0; i < m_frame->GetSourceCount(); ++i) {
        const KSource* rule = m_frame->GetAtSource(i);
        // m_rules keeps every entry, nulls included, so Matches can compare by position;
        // m_rulePlaces keeps the first place of each non-null rule.
        m_rules.push_back(rule);
        if (rule) {
            m_rulePlaces.try_emplace(rule, i);
        }
    }
    auto add = [this](KObject* object) {
        // m_drawnListed records every object as listed, nulls and repeats included. m_drawn holds
        // each non-null object once, so a place from DrawnPlace counts distinct objects and can
        // differ from the position in the frame's lists.
        m_drawnListed.push_back(object);
        if (object && m_drawnPlaces.try_emplace(object, static_cast<int>(m_drawn.size())).second) {
            m_drawn.push_back(object);
        }
    };
    ForEachDrawn(*m_frame, add);
    m_counts = Counts(*m_frame);
    m_measures = Measures(*m_frame);
}

std::shared_ptr<const KGradingRun> KGradingRun::ForFrame(KFrame* dataFrame) {
    // There is one cached run per thread; holders of an earlier shared_ptr keep that run alive
    // after it is replaced here.
    thread_local std::shared_ptr<const KGradingRun> last;
    if (!last || last->Frame() != dataFrame || !last->Matches(dataFrame)) {
        last = std::make_shared<const KGradingRun>(dataFrame);
    }
    return last;
}

std::vector<KGradingRun::Measure> KGradingRun::Measures(const KFrame& frame) {
    std::vector<Measure> measures;
    measures.reserve(static_cast<size_t>(frame.GetMeasureDataCount()));
    for (int i = 0; i < frame.GetMeasureDataCount(); ++i) {
        const KMeasureData* measure = frame.GetAtMeasureData(i);
        // A null measurement is stored with a null rule and an empty name.
        measures.push_back({measure, measure ? measure->GetSource() : nullptr,
                            measure ? measure->GetData().GetDataName() : std::string()});
    }
    return measures;
}

bool KGradingRun::Matches(const KFrame* frame) const {
    if (frame != m_frame) {
        return false;
    }
    if (!frame) {
        return true;
    }
    // The counts are compared first, and equal counts also keep the indexing into m_rules and
    // m_drawnListed below in range.
    if (Counts(*frame) != m_counts ||
        frame->GetMeasureDataCount() != static_cast<int>(m_measures.size())) {
        return false;
    }
    for (int i = 0; i < frame->GetSourceCount(); ++i) {
        if (frame->GetAtSource(i) != m_rules[static_cast<size_t>(i)]) {
            return false;
        }
    }
    size_t next = 0;
    bool same = true;
    ForEachDrawn(*frame, [&](const KObject* object) {
        // After a mismatch the lambda still visits every object; only the comparison stops.
        same = same && object == m_drawnListed[next++];
    });
    for (int i = 0; same && i < frame->GetMeasureDataCount(); ++i) {
        const Measure& was = m_measures[static_cast<size_t>(i)];
        const KMeasureData* measure = frame->GetAtMeasureData(i);
        same = measure == was.measure && (!measure || (measure->GetSource() == was.rule &&
                                                       measure->GetData().GetDataName() == was.name));
    }
    return same;
}

std::array<int, 6> KGradingRun::Counts(const KFrame& frame) {
    return {frame.GetSourceCount(), frame.GetLineCount(),    frame.GetPolylineCount(),
            frame.GetComlineCount(), frame.GetOutlineCount(), frame.GetTextCount()};
}

bool KGradingRun::IsCurrent() const {
    // Only counts are compared, so a replaced object leaves the run current; Matches compares the
    // objects themselves.
    return !m_frame || Counts(*m_frame) == m_counts;
}

int KGradingRun::RulePlace(const KSource* rule) const {
    const auto found = m_rulePlaces.find(rule);
    return found == m_rulePlaces.end() ? -1 : found->second;
}

int KGradingRun::DrawnPlace(const KObject* object) const {
    const auto found = m_drawnPlaces.find(object);
    return found == m_drawnPlaces.end() ? -1 : found->second;
}
