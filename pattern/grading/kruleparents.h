#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pattern/model/kformulanames.h"

class KData;
class KFrame;
class KSource;

// Which rules of a data frame a rule depends on: the rules of its source and
// extra source objects, and the rules of the frame's measure data whose names
// its formulas use. Ordering the frame's rules and limiting a grading step to
// what a piece stands on both follow this relation.
class KRuleParents {
public:
    // No measure data: only source parents.
    KRuleParents() = default;
    explicit KRuleParents(const KFrame& frame);

    // The rules of the rule's source and extra source objects (null where an
    // object has no rule).
    static void AddSourceParents(const KSource& rule, std::vector<KSource*>& parents);
    // The measure-data rules whose names the value's formula uses.
    void AddMeasureParents(const KData* value, std::vector<KSource*>& parents) const;
    // Both of the above, over the rule's data and extra data.
    std::vector<KSource*> Of(const KSource& rule) const;
    // The starts and every rule above them.
    std::unordered_set<const KSource*> Upstream(const std::vector<KSource*>& starts) const;

private:
    // The rules of the measure data of each name, with each measure's place
    // in the data frame, in that order.
    std::unordered_map<std::string, std::vector<std::pair<int, KSource*>>> m_measures;
};
