/*
 * Implements the single signed value: reading and writing its record, converting between internal
 * and display units through the process-wide unit table, and keeping the text in step with the
 * number. SetValue, SetUserValue and InitValue write the number, then either refresh the text or
 * keep it. Computer rebuilds the number from the text, and it goes through KDataStringComputer
 * when named values exist. Load changes no field until the whole record has been read.
 */
#include "core/model/values/kdata.h"

#include <cmath>
#include <utility>

#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/kdatastringcomputer.h"
#include "core/model/values/knumbertext.h"
#include "core/model/values/kunittable.h"

namespace {

// Generic values always show the number with six decimals.
constexpr int kGenericDecimals = 6;

// Applies convert with the table's length units to a length, with its angle
// units to an angle; other types and a missing table keep the number.
template <class Convert>
double ThroughUnit(int type, const KUnitTable* table, double value, Convert convert) {
    // Without a table, internal and display numbers are the same.
    if (!table) {
        return value;
    }
    if (type == kDataLength) {
        return convert(*table->GetLenUnitTable(), value);
    }
    if (type == kDataAngle) {
        return convert(*table->GetAngleUnitTable(), value);
    }
    return value;
}

// A formula is any non-empty text that is not a plain number, such as "a+2". An empty text is not
// a formula, so InitValue overwrites it.
bool IsFormula(const std::string& text) {
    return !text.empty() && !KString::IsNumeric(text);
}

}  // namespace

KData::KData(KDataTypeEnum type) : m_type(type) {}

KData::KData(const std::string& name, KDataTypeEnum type) : m_name(name), m_type(type) {}

KDataObject& KData::Copy(const KDataObject& other) {
    return CopySame(*this, other);
}

// The field order must match Load. The individual writes are not checked; file->ok() after the
// last write gives the result.
bool KData::Save(KFile* file) const {
    KString::WriteString(file, m_name);
    file->WriteInt(m_type);
    file->WriteDouble(m_sign);
    KString::WriteString(file, m_text);
    file->WriteDouble(m_value);
    return file->ok();
}

bool KData::Load(KFile* file) {
    std::string name;
    int32_t type = kDataGeneric;
    double sign = 1.0;
    std::string text;
    double value = 0.0;
    // Fields are read into locals and stored only after all five have arrived, so a short or
    // broken record leaves this value unchanged.
    if (!KString::ReadString(file, name) || !file->ReadInt(type) || !file->ReadDouble(sign) ||
        !KString::ReadString(file, text) || !file->ReadDouble(value)) {
        return false;
    }
    m_name = std::move(name);
    m_type = static_cast<KDataTypeEnum>(type);
    // Going through SetSign turns any stored sign into exactly -1.0 or +1.0, which keeps the
    // m_sign rule.
    SetSign(sign);
    m_text = std::move(text);
    m_value = value;
    return true;
}

KUnitTable* KData::SysUnitTable() {
    return KGlobalData::GetSysUnitTable();
}

double KData::ConvertIn(int type, const KUnitTable* table, double value) {
    return ThroughUnit(type, table, value, [](const auto& units, double x) { return units.ConvertIn(x); });
}

double KData::ConvertOut(int type, const KUnitTable* table, double value) {
    return ThroughUnit(type, table, value, [](const auto& units, double x) { return units.ConvertOut(x); });
}

void KData::UpdateText(int type, const KUnitTable* table, double value, std::string& text) {
    // Numbers, lengths and angles keep text the user wrote, including formulas; only an empty text
    // gets the number. Generic values are always rewritten, so 2 shows as "2.000000".
    if (type == kDataNumber || HasUnit(type)) {
        if (text.empty()) {
            text = FormatNumberText(ConvertOut(type, table, value));
        }
        return;
    }
    text = FormatNumberText(value, kGenericDecimals);
}

void KData::SetValue(double value) {
    m_value = value;
    // The text is refreshed only by UpdateText's rule, so SetValue never replaces a formula on a
    // typed number.
    UpdateText(m_type, SysUnitTable(), value, m_text);
}

void KData::SetUserValue(double value) {
    // For example, entering 2 for an angle while radians are current stores 2 * 57.29578 =
    // 114.59156 degrees.
    SetValue(ConvertIn(m_type, SysUnitTable(), value));
}

double KData::GetUserValue() const {
    return ConvertOut(m_type, SysUnitTable(), m_value);
}

void KData::InitValue(double value, int split) {
    const KUnitTable* table = SysUnitTable();
    if (HasUnit(m_type)) {
        if (IsFormula(m_text)) {
            // Fold the change into the formula rather than replacing it.
            double difference = value * m_sign - m_value;
            m_value = value * m_sign;
            KString::UpdateDataNumberic(m_text, ConvertOut(m_type, table, difference));
            return;
        }
        // With split set, -3 becomes sign -1 and value 3. Without split, -3 is stored as the value
        // and the sign is +1.
        if (split != 0) {
            m_sign = value < 0.0 ? -1.0 : 1.0;
            m_value = std::fabs(value);
        } else {
            m_sign = 1.0;
            m_value = value;
        }
        // A typed number is replaced by the new value in the display unit; only a formula survives
        // this path.
        m_text = FormatNumberText(ConvertOut(m_type, table, m_value));
        return;
    }
    m_sign = 1.0;
    m_value = value;
    // A number keeps its formula but has no unit, so no difference is folded in. Generic values
    // always show the number.
    if (m_type == kDataNumber && IsFormula(m_text)) {
        return;
    }
    m_text = FormatNumberText(value);
}

int KData::Computer(keComputerError* error) {
    return _Computer(this, SysUnitTable(), KGlobalData::GetSimpleDataList(), error);
}

int KData::_Computer(KData* data, KUnitTable* table, const KSimpleDataList* list,
                     keComputerError* error) {
    // Resolving named values needs the formula evaluator. A null or empty list means no name could
    // resolve.
    if (list && !list->empty()) {
        return KDataStringComputer::Computer(data, table, list, error);
    }
    // Without named values the text counts as a plain number.
    double value = KString::GetStringValue(data->GetData());
    // The text was typed in the display unit, so it is converted to internal units before SetValue
    // stores it.
    data->SetValue(ConvertIn(data->GetDataType(), table, value));
    return 1;
}
