#pragma once

#include <string>

#include "core/model/sizetable/kscratchvariant.h"

// One body measurement of the size table. The name is kept trimmed so that
// lookups by name ignore surrounding white space.
class KSizeRow {
public:
    KSizeRow() = default;
    explicit KSizeRow(const std::string& name);
    KSizeRow(const KSizeRow& other);
    // Copies as stored, without trimming again.
    KSizeRow& operator=(const KSizeRow& other) = default;
    virtual ~KSizeRow();

    void SetRowName(const std::string& name);
    const std::string& GetRowName() const { return m_name; }
    void SetDispersion(const std::string& dispersion) { m_dispersion = dispersion; }
    const std::string& GetDispersion() const { return m_dispersion; }
    // The grading step between neighbouring sizes as a number.
    double GetDispersionValue() const;
    KScratchVariant& GetVariant() { return m_variant; }

private:
    std::string m_name;
    std::string m_dispersion;
    KScratchVariant m_variant;
};
