#pragma once

#include <cstdint>
#include <string>

class KFile;

// What a digitized piece is: type, direction, names, count and shrink ratio.
class KDPatternInfo {
public:
    void SetCleanType(int32_t type) { m_cleanType = type; }
    int32_t GetCleanType() const { return m_cleanType; }
    void SetSingleDirect(int32_t direct) { m_singleDirect = direct; }
    int32_t GetSingleDirect() const { return m_singleDirect; }
    void SetPatName(const std::string& name) { m_patName = name; }
    std::string GetPatName() const { return m_patName; }
    void SetGroupName(const std::string& name) { m_groupName = name; }
    std::string GetGroupName() const { return m_groupName; }
    void SetPatCount(int32_t count) { m_patCount = count; }
    int32_t GetPatCount() const { return m_patCount; }
    void SetShrinkRatio(double ratio) { m_shrinkRatio = ratio; }
    double GetShrinkRatio() const { return m_shrinkRatio; }

    // The six fields in this order; the version is not looked at.
    bool Save(KFile* file) const;
    bool Load(KFile* file, double version);

    friend bool operator==(const KDPatternInfo&, const KDPatternInfo&) = default;

private:
    int32_t m_cleanType = 1;
    int32_t m_singleDirect = 1;
    std::string m_patName;
    std::string m_groupName;
    int32_t m_patCount = 2;
    double m_shrinkRatio = 1.0;
};
