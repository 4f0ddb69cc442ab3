#pragma once

#include <string>
#include <vector>

#include "core/model/base/kobject.h"
#include "core/model/values/kdata.h"

// A measurement: a named value that a measuring rule computes, plus a list of
// further values the object only keeps. It has no geometry of its own and
// shows itself through its rule.
class KMeasureData : public KObject {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 15;

    KMeasureData();
    explicit KMeasureData(KDataTypeEnum type);
    KMeasureData(const std::string& name, KDataTypeEnum type);
    // The value and the list; the base part of the copy is fresh.
    KMeasureData(const KMeasureData& other);
    // The value and the list; this object's own base fields stay.
    KMeasureData& operator=(const KMeasureData& other);
    ~KMeasureData() override;

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    KObject& Copy(const KObject& other) override;
    int GetObjectID() const override { return kObjectID; }
    // The base record, the value's record, the count and the values.
    bool Save(KFile* file, KReadData* data) const override;
    // Appends the stored values to the list; false, with the object
    // unchanged, when the record is short.
    bool Load(KFile* file, KReadData* data) override;
    // Through the rule; nothing without one.
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override { Draw(dc); }
    void DrawDelete(KDC*) const override {}

    KData& GetData() { return m_data; }
    const KData& GetData() const { return m_data; }
    int GetValueCount() const { return static_cast<int>(m_values.size()); }
    // Valid indexes only.
    double GetAtValue(int index) const { return m_values[static_cast<size_t>(index)]; }
    void SetAtValue(int index, double value) { m_values[static_cast<size_t>(index)] = value; }
    void AddValue(double value) { m_values.push_back(value); }
    void RemoveAllValue();

private:
    KData m_data;
    std::vector<double> m_values;
};
