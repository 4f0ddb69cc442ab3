/*
 * Works out which rules a data-frame rule depends on. The constructor indexes the frame's measure
 * data by name and keeps each measure's position. Of collects the rules of a rule's source
 * objects, followed by the measure rules its formulas name. Upstream follows that relation from a
 * set of start rules and gathers everything they rest on.
 */
#include "pattern/grading/kruleparents.h"

#include <algorithm>

#include "core/model/base/kstring.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "pattern/model/kframe.h"

KRuleParents::KRuleParents(const KFrame& frame) {
    for (int i = 0; i < frame.GetMeasureDataCount(); ++i) {
        const KMeasureData* measure = frame.GetAtMeasureData(i);
        if (measure && measure->GetSource()) {
            // Several measures can share a name; each one is kept together with its index, so the
            // order of the frame can be restored later.
            m_measures[measure->GetData().GetDataName()].emplace_back(i, measure->GetSource());
        }
    }
}

void KRuleParents::AddSourceParents(const KSource& rule, std::vector<KSource*>& parents) {
    for (int i = 0; i < rule.GetSrcCount(); ++i) {
        if (const KObject* source = rule.GetAtSrc(i)) {
            // A source object without a rule adds null here; Upstream skips these nulls.
            parents.push_back(source->GetSource());
        }
    }
    for (int i = 0; i < rule.GetExtraSrcCount(); ++i) {
        if (const KObject* source = rule.GetAtExtraSrc(i)) {
            parents.push_back(source->GetSource());
        }
    }
}

void KRuleParents::AddMeasureParents(const KData* value, std::vector<KSource*>& parents) const {
    // An empty or purely numeric value names no measure, so it adds nothing.
    if (!value || value->GetData().empty() || KString::IsNumeric(value->GetData())) {
        return;
    }
    // In the data frame's order, as a walk over its measure data gives them.
    std::vector<std::pair<int, KSource*>> found;
    for (const std::string& name : FormulaNames(value->GetData())) {
        const auto named = m_measures.find(name);
        if (named != m_measures.end()) {
            found.insert(found.end(), named->second.begin(), named->second.end());
        }
    }
    // Sorting by frame index restores frame order whatever order the names take in the formula.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& each : found) {
        parents.push_back(each.second);
    }
}

std::vector<KSource*> KRuleParents::Of(const KSource& rule) const {
    std::vector<KSource*> parents;
    AddSourceParents(rule, parents);
    for (int i = 0; i < rule.GetDataCount(); ++i) {
        AddMeasureParents(rule.GetAtData(i), parents);
    }
    for (int i = 0; i < rule.GetExtraDataCount(); ++i) {
        AddMeasureParents(rule.GetAtExtraData(i), parents);
    }
    return parents;
}

std::unordered_set<const KSource*> KRuleParents::Upstream(
    const std::vector<KSource*>& starts) const {
    std::unordered_set<const KSource*> seen;
    std::vector<const KSource*> pending;
    for (const KSource* start : starts) {
        // seen serves both as the visited set and as the result, so a rule reached twice, or
        // through a cycle, is expanded only once.
        if (start && seen.insert(start).second) {
            pending.push_back(start);
        }
    }
    // A depth-first walk with an explicit stack; the order of visits does not matter, because only
    // the set is returned.
    while (!pending.empty()) {
        const KSource* rule = pending.back();
        pending.pop_back();
        for (const KSource* parent : Of(*rule)) {
            if (parent && seen.insert(parent).second) {
                pending.push_back(parent);
            }
        }
    }
    return seen;
}
