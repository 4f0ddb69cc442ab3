#include "pattern/grading/kruleparents.h"

#include "core/model/base/kstring.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "pattern/model/kframe.h"

KRuleParents::KRuleParents(const KFrame& frame) {
    for (int i = 0; i < frame.GetMeasureDataCount(); ++i) {
        const KMeasureData* measure = frame.GetAtMeasureData(i);
        if (measure && measure->GetSource()) {
            m_measures.emplace_back(measure->GetData().GetDataName(), measure->GetSource());
        }
    }
}

void KRuleParents::AddSourceParents(const KSource& rule, std::vector<KSource*>& parents) {
    for (int i = 0; i < rule.GetSrcCount(); ++i) {
        if (const KObject* source = rule.GetAtSrc(i)) {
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
    if (!value || value->GetData().empty() || KString::IsNumeric(value->GetData())) {
        return;
    }
    const std::unordered_set<std::string> names = FormulaNames(value->GetData());
    for (const auto& [name, rule] : m_measures) {
        if (names.count(name)) {
            parents.push_back(rule);
        }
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
        if (start && seen.insert(start).second) {
            pending.push_back(start);
        }
    }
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
