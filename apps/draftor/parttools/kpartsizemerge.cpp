/*
 * Copies into the system's size table the rows that a just-loaded part brings in its own size
 * table, limited to names its formulas need. A target with no columns first takes the source's
 * columns. Each missing name found as a source row becomes a new target row. Every column of that
 * row holds the source's value from its current column, converted between the tables' length units
 * when their coefficients differ. Names that are found leave the list, and the rest are returned.
 */
#include "apps/draftor/parttools/kpartsizemerge.h"

#include <string_view>

#include "core/model/base/kstring.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizerow.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/klenunit.h"
#include "core/model/values/klenunittable.h"
#include "core/model/values/kunittable.h"
#include "platform/text/knumbertext.h"

namespace {
std::string Trimmed(std::string_view text) {
    return std::string(KNumberText::Trim(text));
}

const KLenUnit* LengthUnit(KSizeTable& table) {
    KUnitTable* units = table.GetUnitTable();
    return units && units->GetLenUnitTable() ? units->GetLenUnitTable()->GetCurrLenUnit() : nullptr;
}

// The source's value at (row, column) as the target's text.
std::string ValueText(KSizeTable& target, KSizeTable& source, int row, int column) {
    const KSizeGroup& from = source.GetSizeGroup();
    const KLenUnit* sourceUnit = LengthUnit(source);
    const KLenUnit* targetUnit = LengthUnit(target);
    // A table without a current length unit counts as coefficient 0.1. Equal coefficients copy the
    // text unchanged. Otherwise the value goes in through the source unit and out through the
    // target unit, and is formatted to 6 decimals and then number-trimmed.
    const double sourceCoeff = sourceUnit ? sourceUnit->GetCoeff() : 0.1;
    const double targetCoeff = targetUnit ? targetUnit->GetCoeff() : 0.1;
    if (sourceCoeff == targetCoeff) {
        return from.GetData(row, column);
    }
    double value = from.GetDataValue(row, column);
    value = sourceUnit ? sourceUnit->ConvertIn(value) : value;
    value = targetUnit ? targetUnit->ConvertOut(value) : value;
    std::string text = KNumberText::FormatFixed(value, 6);
    KString::TrimNumberString(text);
    return text;
}
}  // namespace

std::vector<std::string> MergePartSizes(KSizeTable& target, KSizeTable& source,
                                        std::vector<std::string> missing) {
    KSizeGroup& to = target.GetSizeGroup();
    KSizeGroup& from = source.GetSizeGroup();
    if (to.GetColCount() == 0) {
        for (int i = 0; i < from.GetColCount(); ++i) {
            KSizeCol column(*from.GetAtCol(i));
            column.SetColName(Trimmed(column.GetColName()));
            to.AddCol(column);
        }
    }
    if (to.GetColCount() > 0 && !to.GetCurrCol()) {
        to.SetCurrCol(0);
    }
    // The value column is the source's current column, or else its first; a source with no columns
    // adds nothing.
    int column = from.GetCurrColIndex();
    if (column < 0 && from.GetColCount() > 0) {
        column = 0;
    }
    if (column < 0) {
        return missing;
    }
    // The list is walked from the end, so erasing entry k leaves the indexes still to visit
    // unchanged.
    for (size_t k = missing.size(); k-- > 0;) {
        const int row = from.FindRow(missing[k]);
        if (row < 0) {
            continue;
        }
        const std::string text = ValueText(target, source, row, column);
        KSizeRow copy(*from.GetAtRow(row));
        copy.SetRowName(Trimmed(copy.GetRowName()));
        copy.SetDispersion(Trimmed(copy.GetDispersion()));
        to.AddRow(copy);
        const long added = to.GetRowCount() - 1;
        // Every target column gets the same text, because the source supplies one value per name.
        for (int c = 0; c < to.GetColCount(); ++c) {
            to.SetData(added, c, text);
        }
        missing.erase(missing.begin() + static_cast<long>(k));
    }
    return missing;
}
