/*
 * The value starts at 0 and is held as int32_t. SetValue and GetValue pass it as int, and the file
 * overrides write and read it as one integer.
 */
#pragma once

#include <cstdint>

#include "core/model/values/kdataobject.h"

// One integer value (data id 1).
class KIntData : public KDataObject {
public:
    static constexpr int kDataID = 1;

    KIntData() = default;

    KDataObject& Copy(const KDataObject& other) override;
    int GetDataID() const override { return kDataID; }
    bool Save(KFile* file) const override;
    bool Load(KFile* file) override;

    void SetValue(int value) { m_value = value; }
    int GetValue() const { return m_value; }

private:
    int32_t m_value = 0;
};
