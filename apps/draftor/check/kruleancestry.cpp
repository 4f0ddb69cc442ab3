/*
 * Builds, from a list of rules, an indexed table of every rule reachable through the rules that
 * made their source objects, then groups rules that reach one another into components and ranks
 * them. The constructor walks breadth first: AddRule gives each new rule the next index, and each
 * rule's parents and values are stored as flat lists sliced by offset tables. FindComponents then
 * numbers the components parents first and gives each one a depth. GreatestAncestorPlaces and
 * MayDescendFrom read only these tables, so they stay linear in rules plus parent links.
 */
#include "apps/draftor/check/kruleancestry.h"

#include <algorithm>

#include "core/model/base/kobject.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"

KRuleAncestry::KRuleAncestry(const std::vector<KSource*>& rules) {
    m_index.reserve(rules.size());
    m_given.reserve(rules.size());
    for (KSource* rule : rules) {
        // A rule given twice keeps its first index, so GivenIndexes can repeat an index.
        m_given.push_back(rule ? AddRule(rule) : -1);
    }
    // Breadth first over the parents; every rule's lists are made once.
    m_parentStart.push_back(0);
    // The offset tables hold one more entry than there are rules: rule i's parents run from
    // m_parentStart[i] to m_parentStart[i + 1]. This slicing works only because rules are visited
    // in the order AddRule numbers them.
    m_valueStart.push_back(0);
    // The bound is read again on each pass, because AddRule appends parents not yet met, and this
    // loop then visits them too.
    for (size_t next = 0; next < m_rules.size(); ++next) {
        PrefetchAhead(next);
        const KSource* rule = m_rules[next];
        const KObject* made = rule->GetAtDest(0);
        m_made.push_back(made);
        m_madeID.push_back(made ? made->GetObjectID() : -1);
        const int sources = rule->GetSrcCount();
        const int all = sources + rule->GetExtraSrcCount();
        for (int i = 0; i < all; ++i) {
            const KObject* object = i < sources ? rule->GetAtSrc(i) : rule->GetAtExtraSrc(i - sources);
            if (KSource* parent = object ? object->GetSource() : nullptr) {
                // A parent reached through two objects is listed twice. Later passes only take
                // minima and maxima over the list, and a repeat does not change those.
                m_parents.push_back(AddRule(parent));
            }
        }
        m_parentStart.push_back(static_cast<int>(m_parents.size()));
        for (int i = 0; i < rule->GetDataCount(); ++i) {
            m_values.push_back(rule->GetAtData(i));
        }
        for (int i = 0; i < rule->GetExtraDataCount(); ++i) {
            m_values.push_back(rule->GetAtExtraData(i));
        }
        m_valueStart.push_back(static_cast<int>(m_values.size()));
    }
    FindComponents();
}

// In a large pattern the rules and what they point at are mostly not in the
// cache, and each read waits on the one before it (rule, its lists, their
// objects). While one rule is visited, the rule kFar visits ahead is asked
// for, the lists of the one kNear ahead (read from the rule asked for
// before) and the objects of the one kClose ahead.
void KRuleAncestry::PrefetchAhead(size_t next) const {
    constexpr size_t kFar = 12;
    constexpr size_t kNear = 8;
    constexpr size_t kClose = 4;
    constexpr size_t kCacheLine = 64;
    const size_t count = m_rules.size();
    if (next + kFar < count) {
        const auto* far = reinterpret_cast<const char*>(m_rules[next + kFar]);
        for (size_t line = 0; line < sizeof(KSource); line += kCacheLine) {
            __builtin_prefetch(far + line);
        }
    }
    if (next + kNear < count) {
        const KSource* near = m_rules[next + kNear];
        __builtin_prefetch(near->GetDests().data());
        __builtin_prefetch(near->GetSrcs().data());
    }
    if (next + kClose < count) {
        const KSource* close = m_rules[next + kClose];
        if (!close->GetDests().empty()) {
            __builtin_prefetch(close->GetDests().front());  // its object ID
        }
        // Their rule lies past the start of an object.
        for (const KObject* object : close->GetSrcs()) {
            if (object) {
                __builtin_prefetch(reinterpret_cast<const char*>(object) + kCacheLine);
            }
        }
    }
}

int KRuleAncestry::AddRule(KSource* rule) {
    // try_emplace leaves an existing entry untouched, so a rule met again keeps its index and is
    // not appended a second time.
    const auto [at, added] = m_index.try_emplace(rule, static_cast<int>(m_rules.size()));
    if (added) {
        m_rules.push_back(rule);
    }
    return at->second;
}

// Tarjan's strongly connected components, with an explicit stack so that long
// chains cannot exhaust the call stack. A component is completed after every
// component it is made from, which gives the numbering.
void KRuleAncestry::FindComponents() {
    const int count = static_cast<int>(m_rules.size());
    constexpr int kUnvisited = -1;
    std::vector<int> visit(static_cast<size_t>(count), kUnvisited);
    std::vector<int> low(static_cast<size_t>(count), 0);
    std::vector<char> onStack(static_cast<size_t>(count), 0);
    std::vector<int> stack;
    std::vector<std::pair<int, int>> calls;  // rule, next parent slot
    m_component.assign(static_cast<size_t>(count), -1);
    int visited = 0;
    for (int root = 0; root < count; ++root) {
        if (visit[static_cast<size_t>(root)] != kUnvisited) {
            continue;
        }
        // Each frame on calls stands for one recursive visit: the rule and the next slot of its
        // parent list to try.
        calls.emplace_back(root, m_parentStart[static_cast<size_t>(root)]);
        visit[static_cast<size_t>(root)] = low[static_cast<size_t>(root)] = visited++;
        stack.push_back(root);
        onStack[static_cast<size_t>(root)] = 1;
        while (!calls.empty()) {
            auto& [rule, slot] = calls.back();
            const auto r = static_cast<size_t>(rule);
            if (slot < m_parentStart[r + 1]) {
                const int parent = m_parents[static_cast<size_t>(slot++)];
                const auto p = static_cast<size_t>(parent);
                if (visit[p] == kUnvisited) {
                    visit[p] = low[p] = visited++;
                    stack.push_back(parent);
                    onStack[p] = 1;
                    calls.emplace_back(parent, m_parentStart[p]);
                } else if (onStack[p]) {
                    low[r] = std::min(low[r], visit[p]);
                }
                continue;
            }
            // All parents are done. A rule whose low link equals its visit number is the root of a
            // component, which is everything above it on the stack. Every edge runs from a rule to
            // a parent, so parent components complete first and get the lower numbers.
            if (low[r] == visit[r]) {
                const int component = static_cast<int>(m_cyclic.size());
                bool cyclic = false;
                int member = -1;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[static_cast<size_t>(member)] = 0;
                    m_component[static_cast<size_t>(member)] = component;
                    m_order.push_back(member);
                    cyclic = cyclic || member != rule;
                } while (member != rule);
                // A lone member is cyclic only when it lists itself as a parent.
                for (int s = m_parentStart[r]; s < m_parentStart[r + 1] && !cyclic; ++s) {
                    cyclic = m_parents[static_cast<size_t>(s)] == rule;
                }
                m_cyclic.push_back(cyclic ? 1 : 0);
            }
            const int finished = rule;
            calls.pop_back();
            // Lowering the caller's low link by the finished rule's low link stands in for the
            // return of a recursive call.
            if (!calls.empty()) {
                const auto caller = static_cast<size_t>(calls.back().first);
                low[caller] = std::min(low[caller], low[static_cast<size_t>(finished)]);
            }
        }
    }
    // Depth is the longest chain of components above, 0 when there is none. The walk in m_order
    // meets every parent component's members first, so their depths are final when read. For
    // example, A made from B made from C gives depths 2, 1 and 0.
    m_depth.assign(m_cyclic.size(), 0);
    for (const int rule : m_order) {
        const auto r = static_cast<size_t>(rule);
        const int component = m_component[r];
        for (int s = m_parentStart[r]; s < m_parentStart[r + 1]; ++s) {
            const int above = m_component[static_cast<size_t>(m_parents[static_cast<size_t>(s)])];
            if (above != component) {
                int& depth = m_depth[static_cast<size_t>(component)];
                depth = std::max(depth, m_depth[static_cast<size_t>(above)] + 1);
            }
        }
    }
}

std::vector<ptrdiff_t> KRuleAncestry::GreatestAncestorPlaces(const std::vector<ptrdiff_t>& places) const {
    // Per component: the greatest place of its own rules, and of the rules of
    // every component above it.
    std::vector<ptrdiff_t> own(m_cyclic.size(), -1);
    std::vector<ptrdiff_t> above(m_cyclic.size(), -1);
    // Only the first places.size() rules carry a place; the others count as -1.
    for (size_t i = 0; i < m_rules.size() && i < places.size(); ++i) {
        ptrdiff_t& best = own[static_cast<size_t>(m_component[i])];
        best = std::max(best, places[i]);
    }
    for (const int rule : m_order) {
        const auto r = static_cast<size_t>(rule);
        const auto component = static_cast<size_t>(m_component[r]);
        for (int s = m_parentStart[r]; s < m_parentStart[r + 1]; ++s) {
            const auto parent = static_cast<size_t>(m_component[static_cast<size_t>(m_parents[static_cast<size_t>(s)])]);
            if (parent != component) {
                above[component] = std::max({above[component], own[parent], above[parent]});
            }
        }
    }
    std::vector<ptrdiff_t> greatest(m_rules.size(), -1);
    for (size_t i = 0; i < m_rules.size(); ++i) {
        const auto component = static_cast<size_t>(m_component[i]);
        // In a cyclic component each member is an ancestor of every member, itself included, so
        // its own places count. For example, with A (place 3) made from B (place 5) and neither
        // cyclic, A gets 5 and B gets -1.
        greatest[i] = m_cyclic[component] ? std::max(above[component], own[component]) : above[component];
    }
    return greatest;
}

bool KRuleAncestry::MayDescendFrom(int rule, int ancestor) const {
    const auto count = static_cast<int>(m_rules.size());
    if (rule < 0 || ancestor < 0 || rule >= count || ancestor >= count) {
        return false;
    }
    const auto ruleComponent = static_cast<size_t>(m_component[static_cast<size_t>(rule)]);
    const auto ancestorComponent = static_cast<size_t>(m_component[static_cast<size_t>(ancestor)]);
    if (ruleComponent == ancestorComponent) {
        return m_cyclic[ruleComponent] != 0;
    }
    // A real ancestor's component lies on a chain above the rule's component, so its depth is
    // strictly smaller. Depths 1 and 1 give false; depths 0 and 2 give true without proving the
    // link.
    return m_depth[ancestorComponent] < m_depth[ruleComponent];
}
