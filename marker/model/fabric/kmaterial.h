#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KFile;

// The fabric of a bed: name and type, usable width, shrink ratios along and
// across, direction, the stripe or check repeat with its coloured
// sub-stripes, gram weight and waste. A plain value: copies copy everything.
//
// Sub-stripe positions and colours are added separately; entry i of one
// belongs to entry i of the other. Where the two lists differ in length the
// record and the stripe bands use the pairs up to the shorter one.
class KMaterial {
public:
    // A stripe line or a sub-stripe boundary, in millimetres from the bed's
    // edge, and the colour of the band that ends there (the band from the
    // previous boundary); stripe lines themselves carry colour -1.
    struct Band {
        double position = 0;
        int32_t color = -1;
    };

    KMaterial();
    KMaterial(const KMaterial& other) = default;
    KMaterial& operator=(const KMaterial& other) = default;
    virtual ~KMaterial();

    void SetMatName(const std::string& name) { m_name = name; }
    const std::string& GetMatName() const { return m_name; }
    void SetMatType(const std::string& type) { m_type = type; }
    const std::string& GetMatType() const { return m_type; }
    void SetMatWidth(double width) { m_width = width; }
    double GetMatWidth() const { return m_width; }
    void SetMatRatio(double x, double y);
    void GetMatRatio(double& x, double& y) const;
    void SetDirect(int direct) { m_direct = direct; }
    int GetDirect() const { return m_direct; }
    void SetOffset(double x, double y);
    void GetOffset(double& x, double& y) const;
    void SetStrip(double x, double y);
    void GetStrip(double& x, double& y) const;

    int GetXSubStripCount() const { return static_cast<int>(m_xSubStrips.size()); }
    int GetYSubStripCount() const { return static_cast<int>(m_ySubStrips.size()); }
    double GetAtXSubStrip(int i) const { return m_xSubStrips[i]; }
    double GetAtYSubStrip(int i) const { return m_ySubStrips[i]; }
    long GetAtXSubColor(int i) const { return m_xSubColors[i]; }
    long GetAtYSubColor(int i) const { return m_ySubColors[i]; }
    void AddXSubStrip(double position) { m_xSubStrips.push_back(position); }
    void AddYSubStrip(double position) { m_ySubStrips.push_back(position); }
    void AddXSubColor(long color) { m_xSubColors.push_back(static_cast<int32_t>(color)); }
    void AddYSubColor(long color) { m_ySubColors.push_back(static_cast<int32_t>(color)); }
    // Removes position i and colour i together; nothing for an index outside.
    void RmoveAtXSubStrip(int i);
    void RmoveAtYSubStrip(int i);
    void RmoveAllXSubStrip();
    void RmoveAllYSubStrip();

    void SetGramWeight(double weight) { m_gramWeight = weight; }
    double GetGramWeight() const { return m_gramWeight; }
    void SetMaterialWaste(double waste) { m_waste = waste; }
    double GetMaterialWaste() const { return m_waste; }

    // The expansion factors of the shrink ratios (GetShrinkFactor).
    void GetExpandFactor(double& fx, double& fy) const;

    // The stripe lines k * repeat + offset for k = 0 .. trunc(extent /
    // repeat), inside the extent or not; none without a repeat.
    static std::vector<double> StripLines(double extent, double repeat, double offset);
    // Sub-stripe pairs in use (the shorter of the two lists).
    int GetXSubPairCount() const;
    int GetYSubPairCount() const;
    // The stripe lines and sub-stripe boundaries across a bed of the given
    // length (X) or fabric width (Y), in order, inside 0 .. extent; none
    // without a repeat.
    std::vector<Band> GetXStripBands(double length) const;
    std::vector<Band> GetYStripBands(double width) const;

    // The ten base fields (name, type, width, ratios, direction, offsets,
    // repeats), which the settings file and the summary record store alone.
    bool SaveBase(KFile* file) const;
    // False, with the fabric unchanged, on a short record.
    bool LoadBase(KFile* file);

    // Every field, whatever the version.
    bool Save(KFile* file, double version) const;
    // The base fields from version 1, the sub-stripe lists (appended) from
    // 2, gram weight and waste from 7; a version below 1 or between 1 and 2
    // reads nothing. False, with the fabric unchanged, on a short record.
    bool Load(KFile* file, double version);

private:
    std::string m_name;
    std::string m_type;
    double m_width = 1440.0;
    double m_ratioX = 0;
    double m_ratioY = 0;
    int32_t m_direct = 0;
    double m_offsetX = 0;
    double m_offsetY = 0;
    double m_stripX = 80.0;
    double m_stripY = 80.0;
    std::vector<double> m_xSubStrips;
    std::vector<int32_t> m_xSubColors;
    std::vector<double> m_ySubStrips;
    std::vector<int32_t> m_ySubColors;
    double m_gramWeight = 0;
    double m_waste = 0;
};
