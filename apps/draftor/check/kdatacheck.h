#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KData;
class KLayer;
class KObject;
class KRuleAncestry;
class KSource;

// Inspects the layer's data frame for a broken network of objects, values
// and rules: objects whose rule is not in the frame, rules whose product is
// not, two rules making one object, measurements read by the formulas of
// their own ancestor rules, and rule lists out of dependency order. Changes
// nothing.
class KDataCheck {
public:
    static constexpr const char* kObjectError = "对象数据错误!";
    static constexpr const char* kReferenceError = "数据引用对象错误!";
    static constexpr const char* kOverlapError = "对象重叠错误!";
    static constexpr const char* kSuccess = "检查成功!";

    struct Entry {
        std::string text;
        uint8_t repaired = 0;
    };

    // Not owned; may be null (then every check passes).
    explicit KDataCheck(KLayer* layer);

    int GetErrorCount() const { return static_cast<int>(m_errors.size()); }
    const Entry& GetAtError(int i) const { return m_errors[static_cast<size_t>(i)]; }
    bool ClearErrors();
    // True when no error was recorded.
    bool CheckObjectsAndRules();
    // Pairs (a measurement's rule, a value of one of its ancestor rules that
    // reads the measurement); true when there is none.
    bool CheckMeasureReferences(std::vector<KSource*>& rules, std::vector<KData*>& values);
    bool IsMeasureOrderBroken();
    bool IsRuleOrderBroken();

    // The whole report of the check command; "检查成功!" when nothing is
    // wrong, empty without a layer.
    static std::string Report(KLayer* layer);

private:
    // The checks over the ancestry of AllRulesAndMeasures(), which Report
    // takes once for all of them.
    bool CheckObjectsAndRules(const KRuleAncestry& ancestry);
    bool CheckMeasureReferences(const KRuleAncestry& ancestry, std::vector<KSource*>& rules,
                                std::vector<KData*>& values);
    bool IsMeasureOrderBroken(const KRuleAncestry& ancestry) const;
    bool IsRuleOrderBroken(const KRuleAncestry& ancestry) const;
    // The rules that made the rule's sources and extra sources, depth first,
    // each once: the order a report lists a measurement's faults in.
    std::vector<KSource*> Ancestors(KSource* rule) const;
    std::vector<KObject*> AllObjects() const;
    std::vector<KSource*> AllRules() const;
    // The rules of the frame's list, then those of its measurements.
    std::vector<KSource*> AllRulesAndMeasures() const;
    // Whether the value's formula names the measurement's value as a whole
    // name.
    static bool ReadsMeasure(const KData* value, const KObject* measure);

    KLayer* m_layer;
    std::vector<Entry> m_errors;
};
