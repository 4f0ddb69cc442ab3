/*
 * Checks a layer's data frame on three points: that objects and the rules that make them agree,
 * that measurements are not read by their own ancestors' values, and that rules and measurements
 * come after the rules they depend on. Each check runs on a KRuleAncestry built from
 * AllRulesAndMeasures: the frame's rules first, then each measurement's rule. The given indexes of
 * that ancestry are split at the frame's GetSourceCount. The overloads without an ancestry build a
 * fresh one on each call; Report builds one and shares it among all the checks.
 * CheckObjectsAndRules and CheckMeasureReferences clear the shared m_errors before adding to it.
 */
#include "apps/draftor/check/kdatacheck.h"

#include "apps/draftor/check/kruleancestry.h"

#include <algorithm>
#include <memory_resource>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/model/base/kobject.h"
#include "core/model/base/kpointerset.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "pattern/model/kformulanames.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"

namespace {

// This suffix goes after each error text in Report: kRepaired when the entry was repaired, these
// blanks otherwise.
constexpr const char* kTenBlanks = "          ";
constexpr const char* kRepaired = "  已经修复";

// The indexes in the ancestry of the frame's rules, then of its
// measurements' rules, as the ancestry was given them (-1 for none).
std::span<const int> FrameRuleIndexes(const KRuleAncestry& ancestry, const KFrame* frame) {
    const std::vector<int>& given = ancestry.GivenIndexes();
    // This relies on the ancestry's order from AllRulesAndMeasures. With a null frame the frame
    // part is empty and MeasureRuleIndexes covers every index.
    return std::span<const int>(given).first(frame ? static_cast<size_t>(frame->GetSourceCount()) : 0);
}

std::span<const int> MeasureRuleIndexes(const KRuleAncestry& ancestry, const KFrame* frame) {
    const std::vector<int>& given = ancestry.GivenIndexes();
    return std::span<const int>(given).subspan(frame ? static_cast<size_t>(frame->GetSourceCount()) : 0);
}

// Each rule's place in the list by its index in the ancestry (-1 for none):
// the first or the last place of each.
std::vector<ptrdiff_t> Places(const KRuleAncestry& ancestry, std::span<const int> indexes,
                              bool fromBack) {
    // For example, indexes {2, -1, 2, 0} with three rules give places {3, -1, 0} from the front
    // and {3, -1, 2} from the back. A rule absent from the list keeps -1.
    std::vector<ptrdiff_t> places(ancestry.Rules().size(), -1);
    for (size_t i = 0; i < indexes.size(); ++i) {
        const int at = indexes[i];
        if (at >= 0 && (fromBack || places[static_cast<size_t>(at)] < 0)) {
            places[static_cast<size_t>(at)] = static_cast<ptrdiff_t>(i);
        }
    }
    return places;
}

}  // namespace

// The layer is not owned and may be null. Every check then sees no frame and so finds nothing.
KDataCheck::KDataCheck(KLayer* layer) : m_layer(layer) {}

bool KDataCheck::ClearErrors() {
    m_errors.clear();
    return true;
}

// Objects come out in a fixed order: points, lines, polylines, comlines, outlines, formulas,
// texts, then measurements.
std::vector<KObject*> KDataCheck::AllObjects() const {
    std::vector<KObject*> objects;
    const KFrame* frame = m_layer ? m_layer->GetDataFrame() : nullptr;
    if (!frame) {
        return objects;
    }
    const auto add = [&objects](int count, auto at) {
        for (int i = 0; i < count; ++i) {
            objects.push_back(at(i));
        }
    };
    add(frame->GetPointCount(), [frame](int i) { return frame->GetAtPoint(i); });
    add(frame->GetLineCount(), [frame](int i) { return frame->GetAtLine(i); });
    add(frame->GetPolylineCount(), [frame](int i) { return frame->GetAtPolyline(i); });
    add(frame->GetComlineCount(), [frame](int i) { return frame->GetAtComline(i); });
    add(frame->GetOutlineCount(), [frame](int i) { return frame->GetAtOutline(i); });
    add(frame->GetFormulaCount(), [frame](int i) { return frame->GetAtFormula(i); });
    add(frame->GetTextCount(), [frame](int i) { return frame->GetAtText(i); });
    add(frame->GetMeasureDataCount(), [frame](int i) { return frame->GetAtMeasureData(i); });
    return objects;
}

std::vector<KSource*> KDataCheck::AllRules() const {
    std::vector<KSource*> rules;
    const KFrame* frame = m_layer ? m_layer->GetDataFrame() : nullptr;
    for (int i = 0; frame && i < frame->GetSourceCount(); ++i) {
        rules.push_back(frame->GetAtSource(i));
    }
    return rules;
}

std::vector<KSource*> KDataCheck::AllRulesAndMeasures() const {
    std::vector<KSource*> rules = AllRules();
    const KFrame* frame = m_layer ? m_layer->GetDataFrame() : nullptr;
    for (int m = 0; frame && m < frame->GetMeasureDataCount(); ++m) {
        // Each measurement's rule follows all of the frame's rules. This order is what lets
        // FrameRuleIndexes and MeasureRuleIndexes split the given indexes by count.
        rules.push_back(frame->GetAtMeasureData(m)->GetSource());
    }
    return rules;
}

// The walk is depth-first and lists ancestors in the order they are first reached. With R reading
// objects made by A and B, and A reading one made by C, the result is A, C, B. Each rule appears
// once; the start rule appears only when a cycle leads back to it.
std::vector<KSource*> KDataCheck::Ancestors(KSource* rule) const {
    std::vector<KSource*> ancestors;
    std::unordered_set<const KSource*> seen;
    // The inputs of a rule, sources then extra sources; walked with an
    // explicit stack so that long chains cannot exhaust the call stack.
    const auto input = [](const KSource* r, int i) -> KObject* {
        const int sources = r->GetSrcCount();
        return i < sources ? r->GetAtSrc(i) : r->GetAtExtraSrc(i - sources);
    };
    const auto inputs = [](const KSource* r) { return r->GetSrcCount() + r->GetExtraSrcCount(); };
    std::vector<std::pair<const KSource*, int>> stack{{rule, 0}};
    while (!stack.empty()) {
        // The reference into stack.back() is last used by next++, before emplace_back can
        // reallocate the vector. The loop then takes back() afresh.
        auto& [current, next] = stack.back();
        if (next >= inputs(current)) {
            stack.pop_back();
            continue;
        }
        const KObject* object = input(current, next++);
        // Null inputs and inputs that have no rule are skipped.
        KSource* parent = object ? object->GetSource() : nullptr;
        if (parent && seen.insert(parent).second) {
            ancestors.push_back(parent);
            stack.emplace_back(parent, 0);
        }
    }
    return ancestors;
}

bool KDataCheck::ReadsMeasure(const KData* value, const KObject* measure) {
    // The cast needs a KMeasureData, and every caller here passes one. A null value reads nothing.
    const auto* data = static_cast<const KMeasureData*>(measure);
    return value && FormulaNamesMeasure(value->GetData(), data->GetData().GetDataName());
}

bool KDataCheck::CheckObjectsAndRules() {
    return CheckObjectsAndRules(KRuleAncestry(AllRulesAndMeasures()));
}

bool KDataCheck::CheckObjectsAndRules(const KRuleAncestry& ancestry) {
    ClearErrors();
    const std::vector<KObject*> objects = AllObjects();
    const std::span<const int> rules =
        FrameRuleIndexes(ancestry, m_layer ? m_layer->GetDataFrame() : nullptr);
    // frameRule marks the ancestry indexes that belong to the frame's own rules.
    std::vector<char> frameRule(ancestry.Rules().size(), 0);
    for (const int at : rules) {
        if (at >= 0) {
            frameRule[static_cast<size_t>(at)] = 1;
        }
    }
    // Each object's rule must be one of the frame's; a rule whose product
    // is listed with it as its rule is noted.
    std::vector<char> listed(ancestry.Rules().size(), 0);
    for (const KObject* object : objects) {
        const KSource* rule = object ? object->GetSource() : nullptr;
        if (!rule) {
            continue;
        }
        const int at = ancestry.IndexOf(rule);
        // An object whose rule is unknown to the ancestry, or is not among the frame's rules, adds
        // one object error.
        if (at < 0 || !frameRule[static_cast<size_t>(at)]) {
            m_errors.push_back({kObjectError, 0});
        } else if (ancestry.MadeBy(at) == object) {
            listed[static_cast<size_t>(at)] = 1;
        }
    }
    // When every rule of the list is there once and its product was listed
    // with it as its rule, each product is a frame object and no two rules
    // share one (an object has one rule): nothing more to look for.
    std::vector<char> seen(ancestry.Rules().size(), 0);
    // The check is sound only when every frame-rule index is known, its product was listed, and no
    // index repeats, since exchange returns the old seen flag. With {4, 7, 4} the second 4 ends
    // it. An empty list is sound.
    const bool sound = std::all_of(rules.begin(), rules.end(), [&](int at) {
        return at >= 0 && listed[static_cast<size_t>(at)] && !std::exchange(seen[static_cast<size_t>(at)], 1);
    });
    if (sound) {
        // Taking this path skips the reference and overlap scan entirely.
        return m_errors.empty();
    }
    KPointerSet objectSet;
    objectSet.Insert(objects.begin(), objects.end());
    // Each product once; how often a product (or none) came again is
    // counted apart, as that is rare.
    KPointerSet products;
    std::unordered_map<const KObject*, int> repeats;
    for (const int at : rules) {
        const KObject* made = at >= 0 ? ancestry.MadeBy(at) : nullptr;
        // A reference error is added for an unknown index, a null product, or a product that is
        // not a frame object.
        if (!made || !objectSet.Contains(made)) {
            m_errors.push_back({kReferenceError, 0});
        }
        // One entry for every earlier rule with the same product.
        const int earlier = made && products.Insert(made) ? 0 : repeats[made]++ + (made ? 1 : 0);
        for (int i = 0; i < earlier; ++i) {
            m_errors.push_back({kOverlapError, 0});
        }
    }
    return m_errors.empty();
}

bool KDataCheck::CheckMeasureReferences(std::vector<KSource*>& rules,
                                        std::vector<KData*>& values) {
    return CheckMeasureReferences(KRuleAncestry(AllRulesAndMeasures()), rules, values);
}

bool KDataCheck::CheckMeasureReferences(const KRuleAncestry& ancestry, std::vector<KSource*>& rules,
                                        std::vector<KData*>& values) {
    ClearErrors();
    // With no frame there is nothing to check, and the caller's vectors are left untouched.
    const KFrame* frame = m_layer ? m_layer->GetDataFrame() : nullptr;
    if (!frame) {
        return true;
    }
    // The frame's measurements, and by name the last of those holding it
    // (the others through `sameName`): a measurement needs a walk over its
    // ancestors only when a rule that may be one of them reads its name.
    struct Measured {
        const KMeasureData* measure;
        int at;  // its rule's index
    };
    std::vector<Measured> measured;
    std::vector<int> sameName;
    // Its nodes one after the other, so that lookups stay in the cache.
    std::pmr::monotonic_buffer_resource byNameMemory;
    // byName must be declared after its memory resource, so that it is destroyed first. All of its
    // nodes are freed at once on return.
    std::pmr::unordered_map<std::string, int> byName(&byNameMemory);
    const std::vector<KSource*>& met = ancestry.Rules();
    byName.reserve(MeasureRuleIndexes(ancestry, frame).size());
    for (const int at : MeasureRuleIndexes(ancestry, frame)) {
        // An unknown index, or a rule whose product is not a KMeasureData, is skipped.
        if (at < 0 || ancestry.MadeID(at) != KMeasureData::kObjectID) {
            continue;
        }
        const auto* measure = static_cast<const KMeasureData*>(ancestry.MadeBy(at));
        const auto [first, added] =
            byName.try_emplace(measure->GetData().GetDataName(), static_cast<int>(measured.size()));
        // try_emplace keeps the old last index when the name was already there. That index goes
        // into the chain, then the entry is moved to the new measurement.
        sameName.push_back(added ? -1 : first->second);
        first->second = static_cast<int>(measured.size());
        measured.push_back({measure, at});
    }
    std::vector<char> read(measured.size(), 0);
    for (size_t r = 0; r < met.size(); ++r) {
        // The values of formulas are not checked.
        if (ancestry.MadeID(static_cast<int>(r)) == KFormula::kObjectID) {
            continue;
        }
        for (const KData* value : ancestry.Values(static_cast<int>(r))) {
            for (const std::string& name : value ? FormulaNames(value->GetData())
                                                 : std::vector<std::string>()) {
                const auto named = byName.find(name);
                if (named == byName.end()) {
                    continue;
                }
                for (int m = named->second; m >= 0; m = sameName[static_cast<size_t>(m)]) {
                    char& mayRead = read[static_cast<size_t>(m)];
                    // Once a flag is set, it short-circuits every later MayDescendFrom call for
                    // that measurement. This stage only narrows which measurements need the exact
                    // walk below.
                    mayRead = mayRead ||
                              ancestry.MayDescendFrom(measured[static_cast<size_t>(m)].at, static_cast<int>(r));
                }
            }
        }
    }
    // Only flagged measurements walk their real ancestors. Each value on an ancestor that reads
    // the measurement's name adds one pair: rules[i] (the measurement's rule) matches values[i].
    // The vectors are appended to, not cleared, and the return is true only when `rules` is empty,
    // including anything the caller passed in.
    for (size_t m = 0; m < measured.size(); ++m) {
        if (!read[m]) {
            continue;
        }
        KSource* rule = met[static_cast<size_t>(measured[m].at)];
        const KMeasureData* measure = measured[m].measure;
        for (const KSource* ancestor : Ancestors(rule)) {
            const KObject* made = ancestor->GetAtDest(0);
            if (made && made->GetObjectID() == KFormula::kObjectID) {
                continue;
            }
            // i runs over the data first, then over the extra data offset by the data count.
            for (int i = 0; i < ancestor->GetDataCount() + ancestor->GetExtraDataCount(); ++i) {
                KData* value = i < ancestor->GetDataCount()
                                   ? ancestor->GetAtData(i)
                                   : ancestor->GetAtExtraData(i - ancestor->GetDataCount());
                if (ReadsMeasure(value, measure)) {
                    rules.push_back(rule);
                    values.push_back(value);
                }
            }
        }
    }
    return rules.empty();
}

bool KDataCheck::IsMeasureOrderBroken() {
    return IsMeasureOrderBroken(KRuleAncestry(AllRulesAndMeasures()));
}

bool KDataCheck::IsMeasureOrderBroken(const KRuleAncestry& ancestry) const {
    const KFrame* frame = m_layer ? m_layer->GetDataFrame() : nullptr;
    // Measurement rules are placed by their last place in the frame list.
    const std::vector<ptrdiff_t> places = Places(ancestry, FrameRuleIndexes(ancestry, frame), true);
    const std::vector<ptrdiff_t> greatest = ancestry.GreatestAncestorPlaces(places);
    for (const int at : MeasureRuleIndexes(ancestry, frame)) {
        // A measurement rule absent from the frame list, with place -1, is skipped. One sitting at
        // place 3 whose greatest ancestor place is 3 or more breaks the order; 2 or less is fine.
        if (at >= 0 && places[static_cast<size_t>(at)] >= 0 &&
            greatest[static_cast<size_t>(at)] >= places[static_cast<size_t>(at)]) {
            return true;
        }
    }
    return false;
}

bool KDataCheck::IsRuleOrderBroken() {
    return IsRuleOrderBroken(KRuleAncestry(AllRulesAndMeasures()));
}

// Each occurrence i of a frame rule is compared with the greatest ancestor place, found from first
// places. A rule at 1 with an ancestor at 4 breaks the order.
bool KDataCheck::IsRuleOrderBroken(const KRuleAncestry& ancestry) const {
    const std::span<const int> indexes =
        FrameRuleIndexes(ancestry, m_layer ? m_layer->GetDataFrame() : nullptr);
    const std::vector<ptrdiff_t> greatest = ancestry.GreatestAncestorPlaces(Places(ancestry, indexes, false));
    for (size_t i = 0; i < indexes.size(); ++i) {
        const int at = indexes[i];
        if (at >= 0 && greatest[static_cast<size_t>(at)] >= static_cast<ptrdiff_t>(i)) {
            return true;
        }
    }
    return false;
}

// A null layer gives an empty string. Otherwise the report lists the measurement reference errors
// first, then the object and rule entries, then at most one order message. Rule order is tested
// only when the measurement order holds. When nothing was written, the result is kSuccess.
std::string KDataCheck::Report(KLayer* layer) {
    if (!layer) {
        return std::string();
    }
    KDataCheck check(layer);
    // One ancestry is built here and shared by every check below.
    const KRuleAncestry ancestry(check.AllRulesAndMeasures());
    std::string text;
    std::vector<KSource*> rules;
    std::vector<KData*> values;
    check.CheckMeasureReferences(ancestry, rules, values);
    for (size_t i = 0; i < rules.size(); ++i) {
        // This cast relies on each listed rule being a measurement's own rule, as
        // CheckMeasureReferences records it.
        const auto* measure = static_cast<const KMeasureData*>(rules[i]->GetAtDest(0));
        text += "测量数据错误<可修复>: 测量数据<" + measure->GetData().GetDataName() + ">被数据<" +
                values[i]->GetData() + ">引用错误\n";
    }
    check.ClearErrors();
    check.CheckObjectsAndRules(ancestry);
    for (const Entry& entry : check.m_errors) {
        // Each entry goes on a line of its own, followed by its repaired or blank suffix.
        text += "\n" + entry.text + (entry.repaired ? kRepaired : kTenBlanks);
    }
    if (check.IsMeasureOrderBroken(ancestry)) {
        text += "\n测量数据需要重建,或数据发生错误!";
    } else if (check.IsRuleOrderBroken(ancestry)) {
        text += "\n层数据需要重建,或数据发生错误";
    }
    return text.empty() ? std::string(kSuccess) : text;
}
