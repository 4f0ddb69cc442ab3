#pragma once

#include <cstdint>
#include <string>

class KFile;

// The information of a bed: name, pave type, length (millimetres), plies
// and its two colours.
class KMBedInfo {
public:
    // The colours come from the controller's settings when there is one.
    KMBedInfo();
    KMBedInfo(const KMBedInfo& other) = default;
    KMBedInfo& operator=(const KMBedInfo& other) = default;
    virtual ~KMBedInfo();

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int32_t GetPaveType() const { return m_paveType; }
    void SetPaveType(int32_t type) { m_paveType = type; }
    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }
    int32_t GetLayerCount() const { return m_layers; }
    void SetLayerCount(int32_t layers) { m_layers = layers; }
    // The controller's ground and stripe colours while there is a
    // controller, else the bed's own.
    int32_t GetFillColor() const;
    void SetFillColor(int32_t color) { m_fillColor = color; }
    int32_t GetGridColor() const;
    void SetGridColor(int32_t color) { m_gridColor = color; }

    // Name, pave type, length, plies, fill colour, grid colour.
    bool Save(KFile* file) const;
    // False and unchanged on a short record.
    bool Load(KFile* file);

private:
    std::string m_name = "排料";
    int32_t m_paveType = 0;
    double m_length = 20000.0;
    int32_t m_layers = 1;
    int32_t m_fillColor = 240 | (220 << 8) | (240 << 16);
    int32_t m_gridColor = 192 | (192 << 8) | (192 << 16);
};
