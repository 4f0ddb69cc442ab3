/*
 * The value starts empty, and GetValue hands out a const reference into the object rather than a
 * copy.
 */
#pragma once

#include <string>

#include "core/model/values/kdataobject.h"

// One text value (data id 3).
class KStringData : public KDataObject {
public:
    static constexpr int kDataID = 3;

    KStringData() = default;

    KDataObject& Copy(const KDataObject& other) override;
    int GetDataID() const override { return kDataID; }
    bool Save(KFile* file) const override;
    bool Load(KFile* file) override;

    void SetValue(const std::string& value) { m_value = value; }
    const std::string& GetValue() const { return m_value; }

private:
    std::string m_value;
};
