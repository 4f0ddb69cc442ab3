/*
 * Implements the static helpers that annotations share: copying line style, reading the mark
 * colour from the system settings, reading index lists from a file, building the object property
 * group in the system property table, and converting lengths between the user unit and
 * millimetres. OpenGroup and CloseGroup work as a pair: a group that OpenGroup creates for a
 * negative index is held in the caller's pointer until CloseGroup appends it to the table.
 */
#include "pattern/model/kannotationsupport.h"

#include <cmath>
#include <limits>

#include "core/model/base/kobject.h"
#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/values/kdata.h"
#include "platform/file/kfile.h"

void KAnnotationSupport::CopyStyle(const KObject& from, KObject& to) {
    to.SetLineType(from.GetLineType());
    to.SetCutType(from.GetCutType());
    to.SetLineColor(from.GetLineColor());
}

int32_t KAnnotationSupport::MarkColor() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    return setting ? static_cast<int32_t>(setting->MarkColor) : 0;
}

bool KAnnotationSupport::ReadIndexList(KFile* file, std::vector<int32_t>& indexes) {
    int32_t count = 0;
    // Each index takes four bytes, so a count larger than the remaining bytes fails before the
    // vector is sized.
    if (!file->ReadCount(count, sizeof(int32_t))) {
        return false;
    }
    // Every slot starts at -1, and success is decided once at the end from the file's state rather
    // than after each read.
    indexes.assign(static_cast<size_t>(count), -1);
    for (int32_t& index : indexes) {
        file->ReadInt(index);
    }
    return file->ok();
}

KPropertyGroup* KAnnotationSupport::OpenGroup(int group, void* owner,
                                              std::unique_ptr<KPropertyGroup>& created) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    if (!table) {
        return nullptr;
    }
    KPropertyGroup* target = nullptr;
    // A negative index makes a group the table does not own yet; the caller must pass created to
    // CloseGroup, or the group is freed with that pointer.
    if (group < 0) {
        created = std::make_unique<KPropertyGroup>();
        target = created.get();
    } else {
        target = table->GetAtPropertyGroup(group);
        if (!target) {
            return nullptr;
        }
        // An existing group is emptied, so its rows are rebuilt rather than appended to the old
        // ones.
        target->Empty();
    }
    // New and reused groups get the same name, source and object owner.
    target->SetPropertyGroupName("属性");
    target->SetSource(owner);
    target->SetOwner(KPropertyGroup::OwnerEnum::Object);
    return target;
}

void KAnnotationSupport::CloseGroup(std::unique_ptr<KPropertyGroup>& created) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    if (created && table) {
        // Only a group made by OpenGroup is appended, and the move leaves created empty, so a
        // second call adds nothing; without a table, created keeps the group.
        table->AddPropertyGroup(std::move(created));
    }
}

KProperty* KAnnotationSupport::AddRow(KPropertyGroup* group, const std::string& caption,
                                      const std::string& text, int kind, int editable,
                                      const std::vector<std::string>& choices) {
    auto row = std::make_unique<KProperty>();
    row->SetKind(kind);
    row->SetValueType(-1);
    row->SetEditable(editable);
    row->SetName(caption);
    row->SetValue(text);
    for (const std::string& choice : choices) {
        row->AddItem(choice);
    }
    KProperty* added = row.get();
    // The group takes ownership of the row; the returned pointer refers to the row now held by the
    // group.
    group->AddPoperty(std::move(row));
    return added;
}

KProperty* KAnnotationSupport::EditedRow(int group, int row) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    KPropertyGroup* edited = table ? table->GetAtPropertyGroup(group) : nullptr;
    return edited ? edited->GetAtPoperty(row) : nullptr;
}

double KAnnotationSupport::UserLength(const std::string& text, const std::string& name) {
    KData length(name, kDataLength);
    // Only the number at the start of the text is used; it is set as a user-unit value and
    // returned as the stored value.
    length.SetUserValue(KString::GetLeadingValue(text));
    return length.GetValue();
}

std::string KAnnotationSupport::LengthText(double millimetres, const std::string& name) {
    KData length(name, kDataLength);
    length.InitValue(millimetres, 1);
    // GetSign decides whether a minus is placed before the text that GetData gives.
    return (length.GetSign() < 0 ? "-" : "") + length.GetData();
}

int32_t KAnnotationSupport::LeadingInteger(const std::string& text) {
    // Truncation goes toward zero, as atol does: 3.9 gives 3 and -3.9 gives -3.
    const double value = std::trunc(KString::GetLeadingValue(text));
    // Infinite and NaN results give 0.
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    // Values outside the int32 range are clamped before the cast, because casting an out-of-range
    // double is undefined; for example, 1e12 gives 2147483647.
    return static_cast<int32_t>(value < kLow ? kLow : (value > kHigh ? kHigh : value));
}
