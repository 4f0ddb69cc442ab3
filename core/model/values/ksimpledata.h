#pragma once

#include <string>
#include <vector>

#include "core/model/values/kdataobject.h"

// A name with a number (data id 4): the element of the process-wide list of
// named values that formulas resolve their names against.
class KSimpleData : public KDataObject {
public:
    static constexpr int kDataID = 4;

    KSimpleData() = default;
    KSimpleData(const std::string& name, double value);

    KDataObject& Copy(const KDataObject& other) override;
    int GetDataID() const override { return kDataID; }
    bool Save(KFile* file) const override;
    bool Load(KFile* file) override;

    void SetDataName(const std::string& name) { m_name = name; }
    const std::string& GetDataName() const { return m_name; }
    void SetValue(double value) { m_value = value; }
    double GetValue() const { return m_value; }

private:
    std::string m_name;
    double m_value = 0.0;
};

// The list of named values formulas see; its elements are not owned by it.
using KSimpleDataList = std::vector<KSimpleData*>;
