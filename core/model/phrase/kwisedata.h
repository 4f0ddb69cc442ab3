#pragma once

#include "core/model/values/kdata2.h"

// One entry of a value-pair group: two numbers with their texts.
class KWiseData {
public:
    KWiseData() = default;
    explicit KWiseData(const KData2& data) : m_data(data) {}
    KWiseData(const KWiseData&) = default;
    KWiseData& operator=(const KWiseData&) = default;
    virtual ~KWiseData();

    void SetData(const KData2& data) { m_data = data; }
    KData2 GetData() const { return m_data; }

private:
    KData2 m_data;
};
