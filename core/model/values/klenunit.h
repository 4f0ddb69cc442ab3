#pragma once

#include <cstdint>
#include <string>

// A display unit for lengths. The factor is the size of one unit in
// centimetres; lengths are kept in millimetres everywhere else.
class KLenUnit {
public:
    static constexpr uint32_t kNoEnumID = 0xFFFFFFFF;

    KLenUnit() = default;
    KLenUnit(uint32_t id, const std::string& name, double factor);

    uint32_t GetEnumID() const { return m_enumID; }
    void SetEnumID(uint32_t id) { m_enumID = id; }
    const std::string& GetUintName() const { return m_name; }
    void SetUintName(const std::string& name) { m_name = name; }
    double GetCoeff() const { return m_factor; }
    void SetCoeff(double factor) { m_factor = factor; }

    // A number in this unit to millimetres.
    double ConvertIn(double x) const;
    // Millimetres to this unit.
    double ConvertOut(double x) const;

private:
    uint32_t m_enumID = kNoEnumID;
    std::string m_name;
    double m_factor = 1.0;
};
