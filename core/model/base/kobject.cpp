/*
 * Gives every drawable object its common fields, a two-way link with its rule and a harmless
 * default for each operation. SetSource and the destructor keep that link: m_source names the
 * object's rule, and m_listedBy names every rule that lists it as a destination. Save writes the
 * common record, and Load reads it in the same order through ReadCommonFields and
 * TakeCommonFields. Selected and PropertyChanged feed the global property table, passing to the
 * rule's own group when there is one.
 */
#include "core/model/base/kobject.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/file/kfile.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/knumbertext.h"
#include "core/model/values/klenunittable.h"

// The chain of records ends at this root, whose base is null; IsObject walks the chain until it
// reaches that null.
const KRuntimeClass kRootObjectClass = {"CObject", nullptr};
const KRuntimeClass KObject::classRecord = {"KObject", &kRootObjectClass};

KObject::KObject() = default;

// Neither the rule, the list of rules naming this object nor the save index is copied, so the copy
// starts detached and unnumbered.
KObject::KObject(const KObject& other)
    : m_name(other.m_name),
      m_visible(other.m_visible),
      m_lock(other.m_lock),
      m_lineType(other.m_lineType),
      m_cutType(other.m_cutType),
      m_lineColor(other.m_lineColor) {}

// Goes through the virtual Copy, so assignment also clears the rule and runs a derived class's
// override.
KObject& KObject::operator=(const KObject& other) {
    return Copy(other);
}

const KRuntimeClass* KObject::GetRuntimeClass() const {
    return &classRecord;
}

KObject::~KObject() {
    // Whichever of an object and its rules goes first unhooks the other, so
    // neither keeps a dangling pointer whatever order an owner frees them in:
    // its own rule and every other rule that lists it as a destination.
    SetSource(nullptr);
    // KSource keeps m_listedBy, so the loop walks a moved-out local that the calls to ForgetDest
    // cannot change under it.
    const KLoadArenaVector<KSource*> rules = std::move(m_listedBy);
    for (KSource* rule : rules) {
        rule->ForgetDest(this);
    }
}

void KObject::SetSource(KSource* source) {
    // Returning early keeps a rule that is set again from listing the object twice in its m_ruled.
    if (source == m_source) {
        return;
    }
    // Listed with the new rule first: running out of memory there leaves the
    // object with its old rule, never with one it is not listed with.
    if (source) {
        source->m_ruled.push_back(this);
    }
    if (m_source) {
        m_source->ForgetRuled(this);
    }
    m_source = source;
}

// The clone comes out with no rule, because Copy clears it; KReadCopyData::CreateClone links
// cloned rules afterwards.
std::unique_ptr<KObject> KObject::Clone(KReadCopyData* copy) const {
    KNameSpace* factory = copy ? copy->GetNameSpace() : nullptr;
    if (!factory) {
        return nullptr;
    }
    std::unique_ptr<KObject> clone = factory->CreateObject(GetObjectID());
    if (clone) {
        clone->Copy(*this);
    }
    return clone;
}

// A copy from itself skips the fields but still clears the rule.
KObject& KObject::Copy(const KObject& other) {
    if (this != &other) {
        m_name = other.m_name;
        m_visible = other.m_visible;
        m_lock = other.m_lock;
        m_lineType = other.m_lineType;
        m_cutType = other.m_cutType;
        m_lineColor = other.m_lineColor;
    }
    SetSource(nullptr);
    return *this;
}

// The defaults report nothing found: false, -1 for no point or position, and 0 for length and
// area.
void KObject::Move(double, double) {}
void KObject::Rotate(double, double, double) {}
void KObject::Rect(double&, double&, double&, double&) const {}
bool KObject::PtInRect(double, double, double, double) const { return false; }
bool KObject::IsOnBox(double, double, double, double) const { return false; }
bool KObject::PtIsOn(KDC*, double, double, double) const { return false; }
int KObject::PtIsIn(double, double) const { return -1; }
bool KObject::IsLenUsable() const { return false; }
double KObject::GetLength() const { return 0.0; }
bool KObject::IsAreaUsable() const { return false; }
double KObject::GetArea() const { return 0.0; }
void KObject::Trim() {}
void KObject::Swap() {}
int KObject::FindPoint(double, double) const { return -1; }
void KObject::Symmetry(double, double, double, double) {}
void KObject::GetCenter(double*, double*) const {}
int KObject::MapPoint(double*, double*) const { return -1; }
bool KObject::PtInLine(double, double) const { return false; }
bool KObject::IntersectPoint(double*, double*, double, double, double, double, int) const {
    return false;
}

// The field order must match ReadCommonFields exactly, or every record after this one is read out
// of step.
bool KObject::Save(KFile* file, KReadData*) const {
    KString::WriteString(file, m_name);
    file->WriteInt(m_visible);
    file->WriteInt(m_lock);
    file->WriteInt(m_lineType);
    file->WriteInt(m_cutType);
    file->WriteInt(m_lineColor);
    return file->ok();
}

bool KObject::Load(KFile* file, KReadData*) {
    CommonFields fields;
    // Nothing is taken unless the whole record was read, so a short file leaves this object as it
    // was.
    if (!ReadCommonFields(file, fields)) {
        return false;
    }
    TakeCommonFields(std::move(fields));
    return true;
}

bool KObject::ReadCommonFields(KFile* file, CommonFields& fields) {
    KString::ReadString(file, fields.name);
    file->ReadInt(fields.visible);
    file->ReadInt(fields.lock);
    file->ReadInt(fields.lineType);
    file->ReadInt(fields.cutType);
    file->ReadInt(fields.lineColor);
    // The file is checked once, after all six reads.
    return file->ok();
}

void KObject::TakeCommonFields(CommonFields fields) {
    m_name = std::move(fields.name);
    m_visible = fields.visible;
    m_lock = fields.lock;
    m_lineType = fields.lineType;
    m_cutType = fields.cutType;
    m_lineColor = fields.lineColor;
}

// An object without a rule has nothing to rebuild.
void KObject::Create() {
    if (m_source) {
        m_source->Create();
    }
}

void KObject::CreateData() {
    if (m_source) {
        m_source->CreateData();
    }
}

std::string KObject::FormatLength(double millimetres, int power) {
    // The sign is dropped, so -12.5 and 12.5 show the same text; with no unit table the
    // millimetres are formatted unconverted.
    double shown = std::fabs(millimetres);
    // An area passes through the unit once per dimension.
    if (const KLenUnitTable* units = KGlobalData::GetSysLenUnitTable()) {
        for (int i = 0; i < power; ++i) {
            shown = units->ConvertOut(shown);
        }
    }
    return FormatNumberText(shown);
}

// The argument is ignored. This returns 0 when there is no property table and 1 after adding this
// object's group; with a rule, it returns whatever the rule's Selected answers after the rule adds
// its own group.
int KObject::Selected(int) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    if (!table) {
        return 0;
    }
    auto group = std::make_unique<KPropertyGroup>();
    group->SetPropertyGroupName("对象属性");
    group->SetSource(this);
    group->SetOwner(KPropertyGroup::OwnerEnum::Object);

    auto addEntry = [&group](const char* name, const std::string& value, int editable) {
        auto property = std::make_unique<KProperty>();
        // The name entry is passed 0 as its editable flag; the length and area entries are passed
        // 1.
        property->SetKind(1);
        property->SetValueType(-1);
        property->SetEditable(editable);
        property->SetName(name);
        property->SetValue(value);
        group->AddPoperty(std::move(property));
    };
    addEntry("名称", m_name, 0);
    if (IsLenUsable()) {
        addEntry("长度", FormatLength(GetLength(), 1), 1);
    }
    if (IsAreaUsable()) {
        addEntry("面积", FormatLength(GetArea(), 2), 1);
    }
    table->AddPropertyGroup(std::move(group));
    if (m_source) {
        return m_source->Selected(-1);
    }
    return 1;
}

int KObject::PropertyChanged(int group, int item, int choice) {
    // Routed by what the group records, not by the parity of its index: with
    // several objects selected the groups of objects and rules interleave.
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    KPropertyGroup* edited = table ? table->GetAtPropertyGroup(group) : nullptr;
    // A group this object added gets no handling here and simply answers 1.
    if (m_source && edited && edited->GetOwner() == KPropertyGroup::OwnerEnum::Rule) {
        return m_source->PropertyChanged(group, item, choice);
    }
    return 1;
}

// Classes are matched by name, not by record address, along this object's own class and then each
// base. This returns 0 for a null record or a record without a name.
int KObject::IsObject(const KRuntimeClass* record) const {
    if (!record || !record->className) {
        return 0;
    }
    for (const KRuntimeClass* at = GetRuntimeClass(); at; at = at->baseClass) {
        if (at->className && std::strcmp(at->className, record->className) == 0) {
            return 1;
        }
    }
    return 0;
}
