/*
 * Implements the unsigned pair, where each slot has its own text and its own internal-unit number.
 * The member setters convert through the process-wide unit table and refresh a slot's text only by
 * KData::UpdateText's rule. The underscore statics take an explicit table and always rewrite the
 * text. Computer rebuilds both numbers from their texts.
 */
#include "core/model/values/kdata2.h"

#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/kdatastringcomputer.h"
#include "core/model/values/knumbertext.h"

KData2::KData2(KDataTypeEnum type) : m_type(type) {}

KData2::KData2(const std::string& name, KDataTypeEnum type) : m_name(name), m_type(type) {}

KDataObject& KData2::Copy(const KDataObject& other) {
    return CopySame(*this, other);
}

bool KData2::Save(KFile* file) const {
    KString::WriteString(file, m_name);
    file->WriteInt(m_type);
    // The slots are written one after the other as text then value, the same order Load reads them
    // in.
    for (int i = 0; i < 2; ++i) {
        KString::WriteString(file, m_text[i]);
        file->WriteDouble(m_value[i]);
    }
    return file->ok();
}

bool KData2::Load(KFile* file) {
    std::string name;
    int32_t type = kDataGeneric;
    std::string text[2];
    double value[2] = {0.0, 0.0};
    // All six fields are read into locals first, so a truncated record leaves the pair unchanged.
    if (!KString::ReadString(file, name) || !file->ReadInt(type) ||
        !KString::ReadString(file, text[0]) || !file->ReadDouble(value[0]) ||
        !KString::ReadString(file, text[1]) || !file->ReadDouble(value[1])) {
        return false;
    }
    m_name = name;
    m_type = static_cast<KDataTypeEnum>(type);
    for (int i = 0; i < 2; ++i) {
        m_text[i] = text[i];
        m_value[i] = value[i];
    }
    return true;
}

void KData2::SetValue(int index, double value) {
    // Slot sends any non-zero index to the second slot, so index 5 writes slot 1.
    m_value[Slot(index)] = value;
    KData::UpdateText(m_type, KData::SysUnitTable(), value, Text(index));
}

void KData2::SetUserValue(int index, double value) {
    SetValue(index, KData::ConvertIn(m_type, KData::SysUnitTable(), value));
}

double KData2::GetUserValue(int index) const {
    return _GetUserValue(this, index, KData::SysUnitTable());
}

int KData2::Computer(keComputerError* error) {
    return _Computer(this, KData::SysUnitTable(), KGlobalData::GetSimpleDataList(), error);
}

void KData2::_SetValue(KData2* data, int index, double value, const KUnitTable* table) {
    data->m_value[Slot(index)] = value;
    // Unlike SetValue, this replaces even a formula with the number shown in the table's unit.
    data->Text(index) = FormatNumberText(KData::ConvertOut(data->m_type, table, value));
}

void KData2::_SetUserValue(KData2* data, int index, double value, const KUnitTable* table) {
    data->m_value[Slot(index)] = KData::ConvertIn(data->m_type, table, value);
    // The stored value is converted in, but the text shows the number as given. For example, 2
    // radians stores 114.59156 while the text shows 2.
    data->Text(index) = FormatNumberText(value);
}

double KData2::_GetUserValue(const KData2* data, int index, const KUnitTable* table) {
    // With a null table the stored internal number comes back unchanged.
    return KData::ConvertOut(data->m_type, table, data->GetValue(index));
}

void KData2::_InitValue(KData2* data, int index, double value, const KUnitTable* table) {
    // This is the same as _SetValue: the pair has no sign to split and keeps no formula.
    _SetValue(data, index, value, table);
}

int KData2::_Computer(KData2* data, KUnitTable* table, const KSimpleDataList* list,
                      keComputerError* error) {
    // The evaluator works through both texts and writes both slots with _SetUserValue.
    if (list && !list->empty()) {
        return KDataStringComputer::Computer(data, table, list, error);
    }
    // Without names, each text is read as a plain number in the display unit and stored through
    // SetValue, which leaves a non-empty text as it is.
    for (int i = 0; i < 2; ++i) {
        double value = KString::GetStringValue(data->GetData(i));
        data->SetValue(i, KData::ConvertIn(data->m_type, table, value));
    }
    return 1;
}
