/*
 * The value starts at 0. The overrides write it to a file and read it back as a single double, and
 * Copy works only through CopySame.
 */
#pragma once

#include "core/model/values/kdataobject.h"

// One double value (data id 2).
class KDoubleData : public KDataObject {
public:
    static constexpr int kDataID = 2;

    KDoubleData() = default;

    KDataObject& Copy(const KDataObject& other) override;
    int GetDataID() const override { return kDataID; }
    bool Save(KFile* file) const override;
    bool Load(KFile* file) override;

    void SetValue(double value) { m_value = value; }
    double GetValue() const { return m_value; }

private:
    double m_value = 0.0;
};
