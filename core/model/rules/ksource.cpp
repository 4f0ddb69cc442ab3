/*
 * Holds the state every rule shares: destination objects, sources, extra sources, data values and
 * extra data values, plus owned constant values. Each destination is added to the object's
 * m_listedBy when it is hooked and removed when it is replaced or the rule is destroyed. The
 * destructor also clears m_source on every object in m_ruled. Save writes the lists as indexes
 * found through KReadData. ReadRecord checks a whole record before taking any of it, and Load then
 * hooks the newly read destinations. The property-panel methods fill a group with a name row and
 * one formula row per data value, and write edited formulas back.
 */
#include "core/model/rules/ksource.h"

#include <algorithm>
#include <cstring>

#include "core/draw/kdc.h"
#include "platform/file/kfile.h"
#include "core/model/base/kobject.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/values/kdata.h"

namespace {

constexpr char kGroupName[] = "几何属性";
constexpr char kNameProperty[] = "名称";

// Bytes an index takes on file; a count that cannot fit in what is left of
// the file is corrupt.
constexpr size_t kIndexBytes = 4;
// The smallest value record: empty name, type, sign, empty text, value.
constexpr size_t kMinValueRecordBytes = 4 + 4 + 8 + 4 + 8;

// Reads a count of entries of at least `entryBytes` each; false (the file
// failed) when negative or larger than what is left.
bool ReadCount(KFile* file, size_t entryBytes, int32_t& count) {
    if (!file->ReadInt(count)) {
        return false;
    }
    // Dividing the bytes left, instead of multiplying the count, cannot overflow. Example: 10
    // bytes left and 4-byte entries allow at most 2, so a count of 3 fails.
    if (count < 0 || static_cast<size_t>(count) > file->Remaining() / entryBytes) {
        file->SetFailed();
        return false;
    }
    return true;
}

// Where one list of indexes lies in the file: a record is checked whole
// before anything is taken, and its lists are then read in place, with no
// copy of them kept meanwhile.
struct IndexList {
    size_t at = 0;
    int32_t count = 0;
};

bool SkipIndexes(KFile* file, IndexList& list) {
    if (!ReadCount(file, kIndexBytes, list.count)) {
        return false;
    }
    // ReadCount has already bounded the count by the bytes left, so this seek stays inside the
    // file.
    list.at = file->GetPosition();
    return file->Seek(list.at + kIndexBytes * static_cast<size_t>(list.count));
}

// Appends the items a checked list names; -1 and unknown indexes give null.
template <typename T, typename Resolve>
void TakeIndexes(KFile* file, const IndexList& list, KLoadArenaVector<T*>& to, Resolve resolve) {
    file->Seek(list.at);
    // The reserve is bounded by the file size, because SkipIndexes checked this count.
    to.reserve(to.size() + static_cast<size_t>(list.count));
    for (int32_t i = 0; i < list.count; ++i) {
        int32_t index = -1;
        file->ReadInt(index);
        to.push_back(resolve(index));
    }
}

template <typename T, typename Finder>
void WriteIndexes(KFile* file, const KLoadArenaVector<T*>& list, Finder find) {
    // A count followed by one index per entry: the layout SkipIndexes and TakeIndexes read back.
    file->WriteInt(static_cast<int32_t>(list.size()));
    for (T* item : list) {
        file->WriteInt(find(item));
    }
}

// Clones of the entries of one list: a null entry stays null; false when a
// listed item has no clone.
template <typename T, typename Finder>
bool CloneList(const KLoadArenaVector<T*>& from, KLoadArenaVector<T*>& to, Finder findClone) {
    for (T* item : from) {
        T* clone = nullptr;
        if (item) {
            clone = findClone(item);
            if (!clone) {
                return false;
            }
        }
        to.push_back(clone);
    }
    return true;
}

}  // namespace

KSource::KSource() = default;

KSource::KSource(KObject* dest) {
    // AddDest hooks the destination before SetSource is tried, which is why the handler below must
    // unhook it.
    AddDest(dest);
    if (dest) {
        try {
            dest->SetSource(this);
        } catch (...) {
            // No destructor runs for a rule that never was: unlist it here.
            UnhookDest(dest);
            throw;
        }
    }
}

KSource::~KSource() {
    // Every Draw of an object reads its rule: none may keep this one. The
    // lists hold only live objects, since a destroyed object leaves them.
    for (KObject* object : m_ruled) {
        object->m_source = nullptr;
    }
    for (KObject* dest : m_dests) {
        UnhookDest(dest);
    }
}

void KSource::SetAtDest(int index, KObject* dest) {
    // An index outside the list does nothing.
    if (Valid(m_dests, index)) {
        KObject*& entry = m_dests[static_cast<size_t>(index)];
        // The old entry is unhooked before the new one is hooked, so setting the same object again
        // leaves it listed once.
        UnhookDest(entry);
        entry = dest;
        HookDest(dest);
    }
}

void KSource::AddDest(KObject* dest) {
    m_dests.push_back(dest);
    HookDest(dest);
}

void KSource::HookDest(KObject* dest) {
    if (dest) {
        // Each hook adds one entry. An object listed twice in m_dests appears twice here, and each
        // UnhookDest removes one of them.
        dest->m_listedBy.push_back(this);
    }
}

void KSource::UnhookDest(KObject* dest) {
    if (!dest) {
        return;
    }
    auto& rules = dest->m_listedBy;
    const auto found = std::find(rules.begin(), rules.end(), this);
    if (found != rules.end()) {
        rules.erase(found);
    }
}

void KSource::ForgetDest(const KObject* dest) {
    // Every occurrence becomes null instead of being erased, so the other destinations keep their
    // indexes, and GetAtDest(0) still finds the first destination.
    std::replace(m_dests.begin(), m_dests.end(), const_cast<KObject*>(dest),
                 static_cast<KObject*>(nullptr));
}

void KSource::ForgetRuled(const KObject* object) {
    const auto found = std::find(m_ruled.begin(), m_ruled.end(), object);
    if (found != m_ruled.end()) {
        m_ruled.erase(found);
    }
}

const KRuntimeClass* KSource::GetRuntimeClass() const {
    return &kRootObjectClass;
}

int KSource::Draging(double, double) { return 0; }

KObject* KSource::GetShape() const { return nullptr; }

void KSource::DrawSelect(KDC* dc) const {
    // The previous pen is put back after Draw, so the red aid pen does not stay selected in the
    // context.
    const KPen previous = dc->SelectObject(KPen{KPen::kSolid, 0, kAidRed});
    Draw(dc);
    dc->SelectObject(previous);
}

int KSource::CanEdit() { return 0; }

int KSource::Visible() { return 1; }

int KSource::IsMySrcObj(const KObject* object) const {
    return FindSrc(object) >= 0 || FindExtraSrc(object) >= 0 ? 1 : 0;
}

int KSource::IsMySrcData(const KData* data) const {
    return FindData(data) >= 0 || FindExtraData(data) >= 0 ? 1 : 0;
}

int KSource::IsSource(const KSource* rule, const KRuntimeClass* record) {
    if (!rule || !record || !record->className) {
        return 0;
    }
    // The walk goes from the rule's own class record up through each baseClass and compares names
    // with strcmp, not pointers, so a base class matches too.
    for (const KRuntimeClass* at = rule->GetRuntimeClass(); at; at = at->baseClass) {
        if (at->className && std::strcmp(at->className, record->className) == 0) {
            return 1;
        }
    }
    return 0;
}

int KSource::ReplaceObject(const KObject* from, KObject* to) {
    int changed = 0;
    // Only the two source lists are searched; destinations and data stay as they are. Every
    // occurrence is replaced, and the result is 1 if any was.
    for (auto* list : {&m_srcs, &m_extraSrcs}) {
        for (KObject*& entry : *list) {
            if (entry == from) {
                entry = to;
                changed = 1;
            }
        }
    }
    return changed;
}

KData* KSource::GetAtConstData(int index) const {
    if (index < 0 || index >= GetConstDataCount()) {
        return nullptr;
    }
    return m_consts[static_cast<size_t>(index)].get();
}

void KSource::InsertAtConstData(int index, const KData& data) {
    // An index equal to the count appends. A copy of the value is stored, owned by the rule.
    if (index >= 0 && index <= GetConstDataCount()) {
        m_consts.insert(m_consts.begin() + index, std::make_unique<KData>(data));
    }
}

void KSource::AddConstData(const KData& data) {
    m_consts.push_back(std::make_unique<KData>(data));
}

void KSource::RemoveAtConstData(int index) {
    if (index >= 0 && index < GetConstDataCount()) {
        m_consts.erase(m_consts.begin() + index);
    }
}

void KSource::RemoveAllConstData() {
    m_consts.clear();
    // The capacity is released as well as the entries.
    m_consts.shrink_to_fit();
}

int KSource::DragAndRecord(double dx, double dy) {
    if (!IsValidate()) {
        return 0;
    }
    // A zero move succeeds without recomputing. Any other move shifts the destination and returns
    // the result of CreateData.
    if (dx == 0 && dy == 0) {
        return 1;
    }
    MoveDest(dx, dy);
    return CreateData();
}

int KSource::MoveDest(double dx, double dy) {
    // Only the first destination is moved.
    KObject* dest = GetAtDest(0);
    if (!dest) {
        return 0;
    }
    if (dx != 0 || dy != 0) {
        dest->Move(dx, dy);
    }
    return 1;
}

void KSource::DrawDestPoint(KDC* dc, uint32_t fillColor) const {
    // The brush is restored after the point is drawn, so the fill colour applies to this point
    // only.
    const KBrush previous = dc->SelectObject(KBrush{KBrush::kSolid, fillColor});
    DrawDestPoint(dc);
    dc->SelectObject(previous);
}

void KSource::DrawDestPoint(KDC* dc) const {
    if (auto* point = dynamic_cast<KPoint*>(GetAtDest(0))) {
        dc->DrawPoint(point->x, point->y, 0);
    }
}

KPropertyGroup* KSource::OpenGroup(int group, std::unique_ptr<KPropertyGroup>& created) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    if (!table) {
        return nullptr;
    }
    KPropertyGroup* target = nullptr;
    // A negative group makes a new group, held in `created` until CloseGroup hands it to the
    // table. Otherwise the table's existing group is emptied and refilled, and an unknown index
    // gives null.
    if (group < 0) {
        created = std::make_unique<KPropertyGroup>();
        target = created.get();
    } else {
        target = table->GetAtPropertyGroup(group);
        if (!target) {
            return nullptr;
        }
        target->Empty();
    }
    target->SetPropertyGroupName(kGroupName);
    target->SetSource(GetAtDest(0));
    target->SetOwner(KPropertyGroup::OwnerEnum::Rule);
    auto name = std::make_unique<KProperty>();
    // The name row is row 0 and cannot be edited; formula rows follow it.
    name->SetKind(kPlainRow);
    name->SetValueType(-1);
    name->SetEditable(0);
    name->SetName(kNameProperty);
    name->SetValue(m_name);
    target->AddPoperty(std::move(name));
    return target;
}

void KSource::CloseGroup(std::unique_ptr<KPropertyGroup>& created) {
    if (created) {
        // Ownership of a newly made group moves to the table here. A reused group is already in
        // it.
        KGlobalData::GetSysPropertyTable()->AddPropertyGroup(std::move(created));
    }
}

void KSource::AddFormulaRow(KPropertyGroup* group, const KData* data) {
    auto row = std::make_unique<KProperty>();
    row->SetKind(kFormulaRow);
    row->SetEditable(1);
    // A null data value still adds an empty row, so row k + 1 keeps matching data value k.
    if (data) {
        row->SetValueType(static_cast<int>(data->GetDataType()));
        row->SetName(data->GetDataName());
        row->SetValue(data->GetData());
    }
    group->AddPoperty(std::move(row));
}

KProperty* KSource::GetEditedRow(int group, int property) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    KPropertyGroup* edited = table ? table->GetAtPropertyGroup(group) : nullptr;
    return edited ? edited->GetAtPoperty(property) : nullptr;
}

int KSource::ApplyFormula(KData* value, const std::string& text) {
    // The formula is computed on a copy, so a formula that fails leaves the stored value
    // unchanged.
    KData trial(*value);
    trial.SetData(text);
    keComputerError error = keNoError;
    if (!trial.Computer(&error)) {
        return 0;
    }
    value->SetUnsignedValue(trial.GetUnsignedValue());
    value->SetData(trial.GetData());
    return 1;
}

int KSource::Selected(int group) {
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = OpenGroup(group, created);
    if (!target) {
        return 0;
    }
    for (KData* data : m_datas) {
        AddFormulaRow(target, data);
    }
    CloseGroup(created);
    return 1;
}

int KSource::PropertyChanged(int group, int property, int) {
    KProperty* row = GetEditedRow(group, property);
    // Row 0 is the name row, so property 1 edits data value 0.
    KData* value = GetAtData(property - 1);
    if (!row || !value) {
        return 0;
    }
    if (!ApplyFormula(value, row->GetValue())) {
        // After a failed formula the group is rebuilt, so the panel shows the stored values again
        // instead of the rejected text.
        Selected(group);
        return 0;
    }
    return 1;
}

std::unique_ptr<KSource> KSource::Clone(KReadCopyData* copy) const {
    KNameSpace* factory = copy ? copy->GetNameSpace() : nullptr;
    // The factory makes an empty rule of the same kind from GetSourceID. Without a copy context or
    // a factory, no clone is made.
    std::unique_ptr<KSource> clone =
        factory ? factory->CreateSource(static_cast<int>(GetSourceID())) : nullptr;
    if (!clone) {
        return nullptr;
    }
    clone->SetSourceName(m_name);
    auto findObject = [copy](KObject* object) { return copy->FindCloneObject(object); };
    auto findData = [copy](KData* data) {
        return dynamic_cast<KData*>(copy->FindCloneData(data));
    };
    // A null entry is copied as null and the list goes on: an entry missing
    // from an undo snapshot would silently change what the rule computes.
    if (!CloneList(m_dests, clone->m_dests, findObject) ||
        !CloneList(m_srcs, clone->m_srcs, findObject) ||
        !CloneList(m_extraSrcs, clone->m_extraSrcs, findObject) ||
        !CloneList(m_datas, clone->m_datas, findData) ||
        !CloneList(m_extraDatas, clone->m_extraDatas, findData)) {
        return nullptr;
    }
    // The clone's destinations are only added to m_listedBy here; SetSource is not called on them.
    for (KObject* dest : clone->m_dests) {
        clone->HookDest(dest);
    }
    // Each constant is copied into a new value owned by the clone.
    for (const auto& constant : m_consts) {
        clone->AddConstData(*constant);
    }
    return clone;
}

bool KSource::Save(KFile* file, KReadData* data) const {
    auto object = [data](const KObject* item) {
        return static_cast<int32_t>(data->FindObject(item));
    };
    auto value = [data](const KData* item) { return static_cast<int32_t>(data->FindData(item)); };
    KString::WriteString(file, m_name);
    WriteIndexes(file, m_dests, object);
    WriteIndexes(file, m_srcs, object);
    WriteIndexes(file, m_extraSrcs, object);
    WriteIndexes(file, m_datas, value);
    WriteIndexes(file, m_extraDatas, value);
    // Constants follow the five index lists, in the order ReadRecord reads them.
    file->WriteInt(static_cast<int32_t>(m_consts.size()));
    for (const auto& constant : m_consts) {
        constant->Save(file);
    }
    return file->ok();
}

bool KSource::Load(KFile* file, KReadData* data) {
    // Only destinations added by this record are hooked. Example: with 1 destination before and 1
    // read, HookDests(1) hooks index 1 only.
    const int firstDest = GetDestCount();
    if (!ReadRecord(file, *data)) {
        return false;
    }
    HookDests(firstDest);
    return true;
}

bool KSource::ReadRecord(KFile* file, const KReadData& data, std::vector<int32_t>* destIndexes) {
    // Everything is read first and taken over only when the whole record is
    // good, so a damaged record leaves the rule as it was.
    std::string name;
    // The first pass only records where each list lies and how long it is; the lists are taken in
    // the second pass below.
    IndexList dests, srcs, extraSrcs, datas, extraDatas;
    if (!KString::ReadString(file, name) || !SkipIndexes(file, dests) ||
        !SkipIndexes(file, srcs) || !SkipIndexes(file, extraSrcs) ||
        !SkipIndexes(file, datas) || !SkipIndexes(file, extraDatas)) {
        return false;
    }
    int32_t constCount = 0;
    if (!ReadCount(file, kMinValueRecordBytes, constCount)) {
        return false;
    }
    KLoadArenaVector<std::unique_ptr<KData>> consts;
    consts.reserve(static_cast<size_t>(constCount));
    for (int32_t i = 0; i < constCount; ++i) {
        auto constant = std::make_unique<KData>();
        if (!constant->Load(file) || !file->ok()) {
            file->SetFailed();
            return false;
        }
        consts.push_back(std::move(constant));
    }
    // The end of the record is kept because TakeIndexes seeks back to each list; the seek below
    // returns here.
    const size_t end = file->GetPosition();

    m_name = std::move(name);
    auto object = [&data](int32_t index) { return data.GetAtObject(index); };
    auto value = [&data](int32_t index) { return data.GetAtDataAs<KData>(index); };
    // When asked, the raw file index of every destination is kept, -1 included, in file order.
    if (destIndexes) {
        destIndexes->clear();
    }
    TakeIndexes(file, dests, m_dests, [&object, destIndexes](int32_t index) {
        if (destIndexes) {
            destIndexes->push_back(index);
        }
        return object(index);
    });
    // The room HookDests fills, taken here: a reader on several threads may
    // hook the destinations on another thread than the one that read them.
    m_ruled.reserve(m_ruled.size() + static_cast<size_t>(dests.count));
    TakeIndexes(file, srcs, m_srcs, object);
    TakeIndexes(file, extraSrcs, m_extraSrcs, object);
    TakeIndexes(file, datas, m_datas, value);
    TakeIndexes(file, extraDatas, m_extraDatas, value);
    file->Seek(end);
    // Constants read here are appended after any the rule already had.
    if (m_consts.empty()) {
        m_consts = std::move(consts);
    } else {
        for (auto& constant : consts) {
            m_consts.push_back(std::move(constant));
        }
    }
    return true;
}

void KSource::HookDests(int firstDest) {
    // A negative firstDest starts at 0. Null destinations are skipped, and each other one gets
    // this rule as its source and is hooked.
    for (size_t i = static_cast<size_t>(std::max(firstDest, 0)); i < m_dests.size(); ++i) {
        if (KObject* dest = m_dests[i]) {
            dest->SetSource(this);
            HookDest(dest);
        }
    }
}
