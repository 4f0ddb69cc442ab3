/*
 * Holds the helpers the measurement lists share. SizeColumns lays out the size headers, and
 * ForEachSize makes each size current in turn and recomputes before measuring. Format and
 * AppendValues turn the per-size numbers into texts with grade differences, and AppendLengthRows
 * builds the signed length rows and their total on top of them.
 */
#include "drafttools/dialogs/kmeasuresizes.h"

#include <cmath>

#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "drafttools/dialogs/kmeasureitem.h"
#include "core/model/sizetable/ksizegroup.h"
#include "platform/text/knumbertext.h"

KSizeGroup* KMeasureSizes::CurrentGroup() {
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    return table ? table->GetCurrGroup() : nullptr;
}

std::vector<std::string> KMeasureSizes::SizeColumns(const KSizeGroup& group) {
    std::vector<std::string> columns;
    for (int s = 0; s < group.GetColCount(); ++s) {
        // A difference column goes before every size except the first, so sizes S, M, L give S,
        // 档差, M, 档差, L.
        if (s > 0) {
            columns.emplace_back(kDifference);
        }
        columns.push_back(group.GetAtCol(s)->GetColName());
    }
    return columns;
}

void KMeasureSizes::ForEachSize(KSizeGroup& group, const std::function<void()>& recompute,
                                const std::function<void(int)>& measure) {
    // The current size is remembered so it can be restored afterwards.
    KSizeCol* earlier = group.GetCurrCol();
    for (int s = 0; s < group.GetColCount(); ++s) {
        group.SetCurrCol(group.GetAtCol(s));
        // Each size is recomputed before measure is called, so measure sees that size's design.
        // The final recompute after restoring brings the design back to the earlier size.
        recompute();
        measure(s);
    }
    group.SetCurrCol(earlier);
    recompute();
}

std::string KMeasureSizes::Format(double value) {
    std::string text = KNumberText::FormatFixed(value, 2);
    KString::TrimNumberString(text);
    // A small negative value such as -0.004 rounds to a negative zero text, which is shown as "0".
    return text == "-0" ? "0" : text;
}

void KMeasureSizes::AppendValues(std::vector<std::string>& row, const std::vector<double>& values) {
    std::string previous;
    for (size_t s = 0; s < values.size(); ++s) {
        const std::string text = Format(values[s]);
        if (s > 0) {
            // The difference is worked out from the shown texts, so it matches what the row shows.
            // For example, 10.004 and 12.006 show as "10" and "12.01", giving 2.01.
            row.push_back(Format(KNumberText::ParseDouble(text) - KNumberText::ParseDouble(previous)));
        }
        row.push_back(text);
        previous = text;
    }
}

void KMeasureSizes::AppendLengthRows(std::vector<std::vector<std::string>>& rows,
                                     const std::vector<KMeasureItem>& items,
                                     const std::vector<std::vector<double>>& values,
                                     const std::vector<double>& totals) {
    // Only as many rows are built as both items and values provide.
    for (size_t i = 0; i < items.size() && i < values.size(); ++i) {
        std::vector<std::string> row{"长度", items[i].Sign >= 0 ? "+" : "-"};
        std::vector<double> shown(values[i]);
        for (double& value : shown) {
            // Item rows show magnitudes, with the direction in the sign column. The total row adds
            // the signed values.
            value = std::fabs(value);
        }
        AppendValues(row, shown);
        rows.push_back(std::move(row));
    }
    std::vector<std::string> total{"累计", ""};
    AppendValues(total, totals);
    rows.push_back(std::move(total));
}
