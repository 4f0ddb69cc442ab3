/*
 * Builds the choice rows of the property pane and turns an edited choice back into a mode number.
 * AddRow fills a row from a fixed entry list. Picked and Store map the edited text back to its
 * list position, and Whole reads the stored mode so it can be compared.
 */
#include "rules/library/krulechoice.h"

#include <cmath>
#include <limits>
#include <memory>

#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"

namespace {
// The row kind of a choice list (the property pane's drop-down).
constexpr int kChoiceRow = 0;
}

void KRuleChoice::AddRow(KPropertyGroup* group, const std::string& caption,
                         const std::vector<std::string>& entries, int shown) {
    auto row = std::make_unique<KProperty>();
    row->SetKind(kChoiceRow);
    row->SetValueType(-1);
    row->SetEditable(1);
    row->SetName(caption);
    // A negative or too-large shown position leaves the row's text blank but still lists every
    // entry.
    const bool listed = shown >= 0 && shown < static_cast<int>(entries.size());
    row->SetValue(listed ? entries[static_cast<size_t>(shown)] : std::string());
    for (const std::string& entry : entries) {
        row->AddItem(entry);
    }
    group->AddPoperty(std::move(row));
}

int KRuleChoice::Picked(const std::string& text, const std::vector<std::string>& entries,
                        int choice) {
    // When entries repeat, the first match wins.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text) {
            return static_cast<int>(i);
        }
    }
    return choice;
}

bool KRuleChoice::Store(KData& mode, const std::string& text,
                        const std::vector<std::string>& entries, int choice) {
    const int picked = Picked(text, entries, choice);
    // Example with three entries and mode 1: the text of entry 2 stores 2, while the text of entry
    // 1, or an unknown text with choice 5, stores nothing.
    if (picked < 0 || picked >= static_cast<int>(entries.size()) || picked == Whole(&mode)) {
        return false;
    }
    mode.SetValue(picked);
    return true;
}

int KRuleChoice::Whole(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Beyond the range (infinities too) the mode reads as the nearest end.
    return KRuleAids::Whole(value, value > 0 ? std::numeric_limits<int>::max()
                                             : std::numeric_limits<int>::min());
}

int KRuleChoice::Whole(const KData* value) {
    return value ? Whole(value->GetValue()) : -1;
}
