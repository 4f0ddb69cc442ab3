#pragma once

#include <string>

#include "core/model/values/kdata.h"

// A pair of values without a sign (data id 6), for example the two offsets of
// a move. Index 0 selects the first value and text, any other the second.
class KData2 : public KDataObject {
public:
    static constexpr int kDataID = 6;

    KData2() = default;
    explicit KData2(KDataTypeEnum type);
    KData2(const std::string& name, KDataTypeEnum type);

    KDataObject& Copy(const KDataObject& other) override;
    int GetDataID() const override { return kDataID; }
    bool Save(KFile* file) const override;
    bool Load(KFile* file) override;

    void SetDataName(const std::string& name) { m_name = name; }
    const std::string& GetDataName() const { return m_name; }
    void SetDataType(KDataTypeEnum type) { m_type = type; }
    KDataTypeEnum GetDataType() const { return m_type; }
    void SetData(int index, const std::string& text) { Text(index) = text; }
    const std::string& GetData(int index) const { return m_text[Slot(index)]; }
    // As KData::SetValue, SetUserValue and GetUserValue for one of the pair.
    void SetValue(int index, double value);
    double GetValue(int index) const { return m_value[Slot(index)]; }
    void SetUserValue(int index, double value);
    double GetUserValue(int index) const;
    int Computer(keComputerError* error = nullptr);

    // With an explicit unit table (none: no conversion). The text is always
    // overwritten: by the value shown in the table's unit (_SetValue,
    // _InitValue) or by the number as given (_SetUserValue).
    static void _SetValue(KData2* data, int index, double value, const KUnitTable* table);
    static void _SetUserValue(KData2* data, int index, double value, const KUnitTable* table);
    static double _GetUserValue(const KData2* data, int index, const KUnitTable* table);
    static void _InitValue(KData2* data, int index, double value, const KUnitTable* table);
    static int _Computer(KData2* data, KUnitTable* table, const KSimpleDataList* list,
                         keComputerError* error);

private:
    static int Slot(int index) { return index == 0 ? 0 : 1; }
    std::string& Text(int index) { return m_text[Slot(index)]; }

    std::string m_name;
    KDataTypeEnum m_type = kDataGeneric;
    std::string m_text[2];
    double m_value[2] = {0.0, 0.0};
};
