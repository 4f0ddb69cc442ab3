#pragma once

#include <string>

#include "core/model/rules/ksource.h"

class KData;
class KFormula;
class KPoint;

// A formula label along the line P1-P2, 20 mm to its side, worded with the
// value's number and its formula; drawn with leaders by the label's line
// style. Destination: the label. Sources: P1, P2. Value: the value shown.
class KFormulaSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 16;
    // How far the label stands beside the line, mm.
    static constexpr double kOffset = 20;

    KFormulaSource();
    KFormulaSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0, the label untouched, for lists of another shape.
    int Create() override;
    int CreateData() override { return 1; }
    // The label's leaders, by its line style, and its text.
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC*) const override {}

    // The label text of a value: its number in the current unit with at most
    // two decimals, then its own text in parentheses when it has one.
    static std::string LabelText(const KData& value);
    // Whether the rule holds a label, two points and one value.
    static bool HasLabelShape(const KSource& rule);
};
