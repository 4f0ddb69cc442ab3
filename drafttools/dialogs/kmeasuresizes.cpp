#include "drafttools/dialogs/kmeasuresizes.h"

#include "core/model/base/kstring.h"
#include "core/model/sizetable/ksizegroup.h"
#include "platform/text/knumbertext.h"

std::vector<std::string> KMeasureSizes::SizeColumns(const KSizeGroup& group) {
    std::vector<std::string> columns;
    for (int s = 0; s < group.GetColCount(); ++s) {
        if (s > 0) {
            columns.emplace_back(kDifference);
        }
        columns.push_back(group.GetAtCol(s)->GetColName());
    }
    return columns;
}

void KMeasureSizes::ForEachSize(KSizeGroup& group, const std::function<void()>& recompute,
                                const std::function<void(int)>& measure) {
    KSizeCol* earlier = group.GetCurrCol();
    for (int s = 0; s < group.GetColCount(); ++s) {
        group.SetCurrCol(group.GetAtCol(s));
        recompute();
        measure(s);
    }
    group.SetCurrCol(earlier);
    recompute();
}

std::string KMeasureSizes::Format(double value) {
    std::string text = KNumberText::FormatFixed(value, 2);
    KString::TrimNumberString(text);
    return text == "-0" ? "0" : text;
}

void KMeasureSizes::AppendValues(std::vector<std::string>& row, const std::vector<double>& values) {
    std::string previous;
    for (size_t s = 0; s < values.size(); ++s) {
        const std::string text = Format(values[s]);
        if (s > 0) {
            row.push_back(Format(KNumberText::ParseDouble(text) - KNumberText::ParseDouble(previous)));
        }
        row.push_back(text);
        previous = text;
    }
}
