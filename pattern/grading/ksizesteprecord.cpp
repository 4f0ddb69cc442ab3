/*
 * Keeps the optional size-step list of a grading record and turns it into offsets between size
 * columns. The list mirrors the columns of the current size group, so column insert, move and
 * delete edits are applied to it in step, and every list edit is ignored while there is no list.
 * StepOffset sums the steps between a column and the base column, either from the list or, without
 * one, by evaluating the record's two single values under each column in turn. Saving writes a
 * count and then the pairs; loading builds a fresh list only for a count above zero.
 */
#include "pattern/grading/ksizesteprecord.h"

#include <algorithm>

#include "core/model/base/kreaddata.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kmath.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/knumbertext.h"
#include "platform/file/kfile.h"

namespace {

// The smallest pair record: empty name, type, two empty texts with values.
constexpr size_t kMinPairBytes = 4 + 4 + 2 * (4 + 8);
// "%f" of the negated number.
constexpr int kNegatedDecimals = 6;

// Setters replace a whole entry with a fresh pair, so the entry keeps nothing of the pair it
// replaces.
std::unique_ptr<KData2> NewPair(double first, double second) {
    auto pair = std::make_unique<KData2>();
    pair->SetValue(0, first);
    pair->SetValue(1, second);
    return pair;
}

// The text of a negated plain number: "%f", trailing zeros trimmed.
std::string NegatedNumberText(double userValue) {
    // Six decimals and then a trim: a user value of 2.5 gives "-2.500000" and then "-2.5".
    std::string text = FormatFixed(-userValue, kNegatedDecimals);
    KString::TrimNumberString(text);
    return text;
}

std::string NegatedText(const std::string& text, double userValue) {
    // Only a plain number is rewritten from the user value; a formula such as a+b is kept and
    // wrapped as "-(a+b)", so it still evaluates to the negative.
    return KString::IsNumeric(text) ? NegatedNumberText(userValue) : "-(" + text + ")";
}

int SignOrPlus(double value) {
    // Zero and positive values both give +1.
    return value < 0 ? -1 : 1;
}

}  // namespace

// The copy owns a deep copy of the other record's list, or no list when the other has none.
KSizeStepRecord::KSizeStepRecord(const KSizeStepRecord& other) : m_list(CopyList(other.m_list.get())) {}

KSizeStepRecord& KSizeStepRecord::operator=(const KSizeStepRecord& other) {
    if (this != &other) {
        m_list = CopyList(other.m_list.get());
    }
    return *this;
}

void KSizeStepRecord::CreateDataList() {
    m_list = std::make_unique<KSizeStepList>();
}

std::unique_ptr<KSizeStepList> KSizeStepRecord::SetDataList(std::unique_ptr<KSizeStepList> list) {
    // After the swap the parameter holds the previous list, which is returned for the caller to
    // own or drop.
    std::swap(m_list, list);
    return list;
}

void KSizeStepRecord::AddDataList(double first, double second) {
    if (m_list) {
        m_list->push_back(NewPair(first, second));
    }
}

void KSizeStepRecord::SetAtDataList(int i, double first, double second) {
    if (!m_list) {
        return;
    }
    // A negative index gives every entry a new pair with the same two values; for example, -1 on a
    // three-entry list sets all three.
    if (i < 0) {
        for (auto& entry : *m_list) {
            entry = NewPair(first, second);
        }
    } else if (static_cast<size_t>(i) < m_list->size()) {
        (*m_list)[static_cast<size_t>(i)] = NewPair(first, second);
    }
}

void KSizeStepRecord::RemoveAtDataList(int i) {
    if (m_list && i >= 0 && static_cast<size_t>(i) < m_list->size()) {
        m_list->erase(m_list->begin() + i);
    }
}

bool KSizeStepRecord::IsEqualDataList(double first, double second) const {
    if (!m_list) {
        return true;
    }
    // An empty list also counts as equal, because all_of holds when there are no entries.
    return std::all_of(m_list->begin(), m_list->end(), [&](const auto& entry) {
        return entry->GetValue(0) == first && entry->GetValue(1) == second;
    });
}

void KSizeStepRecord::AddSizeTableCol() {
    // A column appended at the end starts with a zero step.
    AddDataList(0, 0);
}

void KSizeStepRecord::InsertSizeTableCol(int i) {
    if (!m_list || i < 0) {
        return;
    }
    // Inserting at 5 into a 3-entry list first adds empty pairs at 3 and 4, and then the zero pair
    // lands at 5, making 6 entries.
    while (m_list->size() < static_cast<size_t>(i)) {
        m_list->push_back(std::make_unique<KData2>());
    }
    m_list->insert(m_list->begin() + i, NewPair(0, 0));
}

void KSizeStepRecord::MoveSizeTableCol(long from, long to, int) {
    if (!m_list) {
        return;
    }
    const long count = static_cast<long>(m_list->size());
    // Out-of-range or equal indexes leave the list unchanged.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) {
        return;
    }
    auto first = m_list->begin();
    if (from < to) {
        // Moving from 1 to 3 in [a,b,c,d] rotates b..d by one, giving [a,c,d,b].
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        // Moving from 3 to 1 in [a,b,c,d] brings d before b, giving [a,d,b,c].
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void KSizeStepRecord::NegateValue(KData& value) {
    // The user value is read before the text changes, so 3 becomes the text "-3" and the user
    // value -3.
    const double user = value.GetUserValue();
    value.SetData(NegatedText(value.GetData(), user));
    value.SetUserValue(-user);
}

void KSizeStepRecord::NegateValue(KData2& pair, int index) {
    const double user = pair.GetUserValue(index);
    pair.SetData(index, NegatedText(pair.GetData(index), user));
    pair.SetUserValue(index, -user);
}

std::unique_ptr<KSizeStepList> KSizeStepRecord::CopyList(const KSizeStepList* list) {
    if (!list) {
        return nullptr;
    }
    auto copy = std::make_unique<KSizeStepList>();
    copy->reserve(list->size());
    for (const auto& entry : *list) {
        // Each pair is copy-constructed into its own new object, so the copy shares no entry with
        // the source.
        copy->push_back(std::make_unique<KData2>(*entry));
    }
    return copy;
}

void KSizeStepRecord::StepOffset(KData& first, KData& second, double& dx, double& dy,
                                 int column) const {
    // Both offsets start at zero, so every early return yields no offset.
    dx = dy = 0;
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    KSizeGroup* group = table ? table->GetCurrGroup() : nullptr;
    KSizeCol* baseCol = group ? group->GetCurrCol() : nullptr;
    // With no table, group or current column there is no base and the offset stays zero; the base
    // column itself also gets zero.
    const int base = baseCol ? group->GetCurrColIndex() : -1;
    if (base < 0 || column == base) {
        return;
    }
    // Columns below the base subtract the steps up to it, columns above add
    // the steps from it.
    const int lo = column < base ? column : base + 1;
    const int hi = column < base ? base - 1 : column;
    const double sign = column < base ? -1.0 : 1.0;
    if (m_list) {
        const int count = static_cast<int>(m_list->size());
        // Indexes are clipped to the list, so a list shorter than the group contributes only the
        // entries it has.
        for (int k = std::max(lo, 0); k <= hi && k < count; ++k) {
            KData2& step = *(*m_list)[static_cast<size_t>(k)];
            step.Computer();
            dx += sign * step.GetValue(0);
            dy += sign * step.GetValue(1);
        }
        return;
    }
    // A formula step sees the measurements of the column it stands for.
    for (int k = std::max(lo, 0); k <= hi && k < group->GetColCount(); ++k) {
        group->SetCurrCol(group->GetAtCol(k));
        first.Computer();
        second.Computer();
        dx += sign * first.GetValue();
        dy += sign * second.GetValue();
    }
    // Without this, the group would stay on the last column the loop visited.
    group->SetCurrCol(baseCol);
}

void KSizeStepRecord::StepSigns(const KData& first, const KData& second, int& sx, int& sy) const {
    // Both signs stay +1 when the list is empty or every entry is zero.
    sx = sy = 1;
    if (!m_list) {
        sx = SignOrPlus(first.GetValue());
        sy = SignOrPlus(second.GetValue());
        return;
    }
    for (const auto& entry : *m_list) {
        // First, an entry with both components non-zero supplies both signs, so the two signs come
        // from the same step.
        if (entry->GetValue(0) != 0 && entry->GetValue(1) != 0) {
            sx = KMath::Sign(entry->GetValue(0));
            sy = KMath::Sign(entry->GetValue(1));
            return;
        }
    }
    // Otherwise the first entry with any non-zero component decides, and its zero component counts
    // as +1; for example, (0, -2) gives sx 1 and sy -1.
    for (const auto& entry : *m_list) {
        if (entry->GetValue(0) != 0 || entry->GetValue(1) != 0) {
            sx = SignOrPlus(entry->GetValue(0));
            sy = SignOrPlus(entry->GetValue(1));
            return;
        }
    }
}

void KSizeStepRecord::NegateList(int index) {
    if (!m_list) {
        return;
    }
    // Index 0 negates every x component and index 1 every y component.
    for (auto& entry : *m_list) {
        NegateValue(*entry, index);
    }
}

void KSizeStepRecord::SaveList(KFile* file) const {
    // A missing list and an empty list both write 0, so after a load both come back as no list.
    file->WriteInt(m_list ? static_cast<int32_t>(m_list->size()) : 0);
    if (m_list) {
        for (const auto& entry : *m_list) {
            entry->Save(file);
        }
    }
}

bool KSizeStepRecord::LoadList(KFile* file, std::unique_ptr<KSizeStepList>& list) {
    int32_t count = 0;
    // The minimum pair size lets ReadCount reject a count whose pairs could not fit in what
    // remains of the file, before anything is allocated.
    if (!file->ReadCount(count, kMinPairBytes)) {
        return false;
    }
    // The old list is dropped before reading, so a failed read below leaves no list rather than a
    // partial one.
    list.reset();
    if (count == 0) {
        return true;  // an empty list comes back as none
    }
    auto read = std::make_unique<KSizeStepList>();
    read->reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<KData2>();
        // A corrupt pair stops the load; the pairs read so far are freed along with the local
        // list.
        if (!entry->Load(file)) {
            return false;
        }
        read->push_back(std::move(entry));
    }
    list = std::move(read);
    return true;
}

void KSizeStepRecord::CollectList(KReadData* data) {
    // Each pair is registered with the context; a null context or a missing list adds nothing.
    if (!m_list || !data) {
        return;
    }
    for (auto& entry : *m_list) {
        data->AddData(entry.get());
    }
}
