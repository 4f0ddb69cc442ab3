/*
 * Builds the line-style table with one standard style per type 0 to 14 and reads and writes it as
 * a block. StandardStyle gives every record width 1 and colour 0 and then sets spacing and dashes
 * per type. Load uses the same function to fill in the standard styles a shorter block lacks. The
 * selected index is stored unchecked, and GetAtLineProp maps a bad index to the first style.
 */
#include "core/draw/style/klinepropertytable.h"

#include <algorithm>

#include "platform/file/kfile.h"

namespace {

// Distance between the parallel copies of the multi-line types; dash length.
constexpr int32_t kParallelDistance = 4;
constexpr int32_t kDash = 4;
constexpr int32_t kLongDash = 16;

// Record 0 solid, records 1 to last dashed: the multi-line types draw a solid
// path and dashed copies beside it.
void SetDashedCopies(KLineProperty& style, int lastRecord) {
    // The distance goes to every record, and only the dash settings differ between records.
    style.SetDis(kParallelDistance);
    style.SetSegm(0, 0, 0);
    style.SetSegm(0, 1, 0);
    for (int r = 1; r <= lastRecord; ++r) {
        style.SetSegm(r, 0, kDash);
        style.SetSegm(r, 1, kDash);
    }
}

// For example, type 4 gets a solid record 0 and 4-on, 4-off dashes on records 1 and 2.
std::unique_ptr<KLineProperty> StandardStyle(int32_t type) {
    auto style = std::make_unique<KLineProperty>();
    style->SetType(type);
    style->SetWidth(1);
    style->SetColor(0);
    switch (type) {
    case 1:
        style->SetDis(kParallelDistance);
        // Type 1 draws parallel copies that are all solid.
        style->SetSegm(0);
        break;
    case 2:
        style->SetSegm(kDash);
        break;
    case 3:
    case 6:
    case 9:
        SetDashedCopies(*style, 1);
        break;
    case 4:
    case 7:
        SetDashedCopies(*style, 2);
        break;
    case 5:
    case 8:
        SetDashedCopies(*style, 3);
        break;
    case 10:
    case 11:
    case 12:
    case 13:
        // The wen sizes go to every record, but only records 0 and 1 get their segments cleared.
        style->SetWenW(8);
        style->SetWenH(4);
        for (int r = 0; r <= 1; ++r) {
            style->SetSegm(r, 0, 0);
            style->SetSegm(r, 1, 0);
        }
        break;
    case 14:
        // Segment 0 long and segment 1 short, across every record.
        style->SetSegm(0, kLongDash);
        style->SetSegm(1, kDash);
        break;
    default:
        style->SetSegm(0);
        break;
    }
    return style;
}

}  // namespace

KLinePropertyTable::KLinePropertyTable() {
    for (int32_t type = 0; type < kStandardCount; ++type) {
        m_styles.push_back(StandardStyle(type));
    }
}

KLinePropertyTable::~KLinePropertyTable() = default;

KLineProperty* KLinePropertyTable::GetAtLineProp(int i) const {
    if (m_styles.empty()) {
        return nullptr;
    }
    if (i < 0 || i >= GetLinePropCount()) {
        // An invalid index, including the unset -1, falls back to style 0.
        i = 0;
    }
    return m_styles[static_cast<size_t>(i)].get();
}

bool KLinePropertyTable::Save(KFile* file) const {
    file->WriteInt(static_cast<int32_t>(m_styles.size()));
    for (const auto& style : m_styles) {
        style->Save(file);
    }
    // The selection follows the styles, so Load reads it only after the whole list.
    file->WriteInt(m_selected);
    return file->ok();
}

bool KLinePropertyTable::Load(KFile* file, double version) {
    int32_t count = 0;
    if (!file->ReadCount(count, KLineProperty::kRecordBytes)) {
        return false;
    }
    // The styles are read into a local list, so any failure returns before the table changes.
    std::vector<std::unique_ptr<KLineProperty>> styles;
    styles.reserve(static_cast<size_t>(std::max<int32_t>(count, kStandardCount)));
    for (int32_t i = 0; i < count; ++i) {
        auto style = std::make_unique<KLineProperty>();
        if (!style->Load(file, version)) {
            return false;
        }
        styles.push_back(std::move(style));
    }
    int32_t selected = -1;
    if (!file->ReadInt(selected)) {
        return false;
    }
    // Every table saves the standard styles first: the block replaces them
    // and the user styles. A block of fewer keeps the standard ones beyond.
    for (auto type = static_cast<int32_t>(styles.size()); type < kStandardCount; ++type) {
        styles.push_back(StandardStyle(type));
    }
    m_styles = std::move(styles);
    m_selected = selected;
    return true;
}
