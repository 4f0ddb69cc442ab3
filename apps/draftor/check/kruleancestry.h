#pragma once

#include <cstddef>
#include <memory_resource>
#include <span>
#include <unordered_map>
#include <vector>

class KData;
class KObject;
class KSource;

// The "made from" relation of rules, taken once: a rule's parents are the
// rules of its source and extra source objects. Rules that reach one another
// form one component, and components are numbered so that every component a
// component is made from comes before it. One pass in that order then answers
// for every rule what a walk over its ancestors would, so a check over all
// rules stays linear in their number.
class KRuleAncestry {
public:
    // The given rules and every rule above them (null entries are skipped).
    explicit KRuleAncestry(const std::vector<KSource*>& rules);

    // Every rule met: the given ones and their ancestors.
    const std::vector<KSource*>& Rules() const { return m_rules; }
    // Each given rule's index in Rules(), in the order given; -1 for a null
    // entry.
    const std::vector<int>& GivenIndexes() const { return m_given; }
    // The rule's index in Rules(); -1 when it was not met.
    int IndexOf(const KSource* rule) const {
        const auto found = m_index.find(rule);
        return found == m_index.end() ? -1 : found->second;
    }
    // By index: the rule's first product (null for none) and its object ID
    // (-1 for none), taken while the rule was visited, so that a check of
    // products need not visit every rule again.
    const KObject* MadeBy(int index) const { return m_made[static_cast<size_t>(index)]; }
    int MadeID(int index) const { return m_madeID[static_cast<size_t>(index)]; }
    // By index: the rule's values, then its extra values (null entries kept).
    std::span<const KData* const> Values(int index) const {
        const auto at = static_cast<size_t>(index);
        return std::span<const KData* const>(m_values).subspan(
            static_cast<size_t>(m_valueStart[at]), static_cast<size_t>(m_valueStart[at + 1] - m_valueStart[at]));
    }
    // Given each rule's place by its index (-1 for none), the greatest place
    // among each rule's ancestors (the rule itself is one of them when it
    // reaches itself), by index; -1 when none has a place.
    std::vector<ptrdiff_t> GreatestAncestorPlaces(const std::vector<ptrdiff_t>& places) const;
    // By index: false when `ancestor` cannot be an ancestor of `rule` (or
    // either was not met); true asks for a walk to be sure.
    bool MayDescendFrom(int rule, int ancestor) const;

private:
    // The rule's index, the rule listed first when new.
    int AddRule(KSource* rule);
    void PrefetchAhead(size_t next) const;
    void FindComponents();

    std::vector<KSource*> m_rules;
    std::vector<int> m_given;
    std::vector<const KObject*> m_made;
    std::vector<int> m_madeID;
    // Each rule's values, one list after the other.
    std::vector<int> m_valueStart;
    std::vector<const KData*> m_values;
    // The index's nodes lie one after the other in memory of its own, so that
    // a large pattern's lookups stay in the cache.
    std::pmr::monotonic_buffer_resource m_indexMemory;
    std::pmr::unordered_map<const KSource*, int> m_index{&m_indexMemory};
    // Each rule's parents, as indexes, one list after the other.
    std::vector<int> m_parentStart;
    std::vector<int> m_parents;
    // Per rule: its component; the rules in component order.
    std::vector<int> m_component;
    std::vector<int> m_order;
    // Per component: whether it reaches itself, and its depth below the
    // rules made from nothing.
    std::vector<char> m_cyclic;
    std::vector<int> m_depth;
};
