#include "pattern/grading/kgradingrun.h"

#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/rules/ksource.h"
#include "pattern/model/kframe.h"

KGradingRun::KGradingRun(KFrame* dataFrame)
    : m_frame(dataFrame), m_parents(dataFrame ? KRuleParents(*dataFrame) : KRuleParents()) {
    if (!m_frame) {
        return;
    }
    m_rulePlaces.reserve(static_cast<size_t>(m_frame->GetSourceCount()));
    for (int i = 0; i < m_frame->GetSourceCount(); ++i) {
        if (const KSource* rule = m_frame->GetAtSource(i)) {
            m_rulePlaces.try_emplace(rule, i);
        }
    }
    auto add = [this](KObject* object) {
        if (object && m_drawnPlaces.try_emplace(object, static_cast<int>(m_drawn.size())).second) {
            m_drawn.push_back(object);
        }
    };
    ForEachDrawn(*m_frame, add);
}

int KGradingRun::RulePlace(const KSource* rule) const {
    const auto found = m_rulePlaces.find(rule);
    return found == m_rulePlaces.end() ? -1 : found->second;
}

int KGradingRun::DrawnPlace(const KObject* object) const {
    const auto found = m_drawnPlaces.find(object);
    return found == m_drawnPlaces.end() ? -1 : found->second;
}
