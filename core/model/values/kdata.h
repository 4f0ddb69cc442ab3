#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/model/values/kdataobject.h"
#include "core/model/values/ksimpledata.h"

class KUnitTable;

// The value type of KData and KData2, stored as a 32-bit integer. Only
// lengths and angles are converted between display and internal units.
enum KDataTypeEnum : int32_t {
    kDataGeneric = 2,  // switches and choices; the text always shows the number
    kDataNumber = 3,   // plain numbers such as ratios
    kDataLength = 4,   // millimetres inside, the current length unit outside
    kDataAngle = 5,    // degrees inside, the current angle unit outside
};

// Outcome of evaluating a formula text.
enum keComputerError : int32_t {
    keNoError = 0,
    keFormulaError = 1,  // an unknown name or a malformed expression
};

// A named value (data id 5): the user's text (a number or a formula over
// named values), a sign and an unsigned magnitude in internal units.
// Copies (construction, assignment, Copy) take name, type, sign, text and
// value, never the unique index.
class KData : public KDataObject {
public:
    static constexpr int kDataID = 5;
    // The smallest record: empty name and text, type, sign and value.
    static constexpr size_t kMinimumRecordBytes = 4 + 4 + 8 + 4 + 8;

    KData() = default;
    explicit KData(KDataTypeEnum type);
    KData(const std::string& name, KDataTypeEnum type);

    KDataObject& Copy(const KDataObject& other) override;
    int GetDataID() const override { return kDataID; }
    bool Save(KFile* file) const override;
    bool Load(KFile* file) override;

    void SetDataName(const std::string& name) { m_name = name; }
    const std::string& GetDataName() const { return m_name; }
    void SetDataType(KDataTypeEnum type) { m_type = type; }
    KDataTypeEnum GetDataType() const { return m_type; }
    // Sets the text only; the values stay until Computer or InitValue.
    void SetData(const std::string& text) { m_text = text; }
    const std::string& GetData() const { return m_text; }
    // Non-zero while no value was entered.
    int IsEmpty() const { return m_text.empty() ? 1 : 0; }

    // -1.0 for a negative argument, else +1.0.
    void SetSign(double sign) { m_sign = sign < 0.0 ? -1.0 : 1.0; }
    double GetSign() const { return m_sign; }
    void SetUnsignedValue(double value) { m_value = value; }
    double GetUnsignedValue() const { return m_value; }
    double GetValue() const { return m_sign * m_value; }

    // Stores the unsigned value and refreshes the text by the type's rule.
    void SetValue(double value);
    // A number in the current display unit; the sign is untouched.
    void SetUserValue(double value);
    // The unsigned value in the current display unit.
    double GetUserValue() const;
    // Sets the value from a signed number in internal units, keeping a
    // formula the user typed; split puts a negative number into the sign.
    void InitValue(double value, int split);

    // Re-evaluates the text against the process-wide named values and units.
    int Computer(keComputerError* error = nullptr);
    static int _Computer(KData* data, KUnitTable* table, const KSimpleDataList* list,
                         keComputerError* error);

    // Helpers shared with KData2. Lengths and angles pass through the table's
    // current unit; every other type, and any type without a table, is kept.
    static double ConvertIn(int type, const KUnitTable* table, double value);
    static double ConvertOut(int type, const KUnitTable* table, double value);
    // The text after a number was stored: types 3, 4 and 5 fill an empty
    // text only ("%.3f", in the display unit for 4 and 5); any other type
    // always shows the number ("%f").
    static void UpdateText(int type, const KUnitTable* table, double value, std::string& text);
    // True for the types whose numbers are shown in a display unit.
    static bool HasUnit(int type) { return type == kDataLength || type == kDataAngle; }
    // The process-wide unit table; null without a size table.
    static KUnitTable* SysUnitTable();

private:
    std::string m_name;
    KDataTypeEnum m_type = kDataGeneric;
    double m_sign = 1.0;  // exactly +1.0 or -1.0
    std::string m_text;
    double m_value = 0.0;  // millimetres for lengths, degrees for angles
};
