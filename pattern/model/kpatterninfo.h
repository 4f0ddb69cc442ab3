#pragma once

#include <cstdint>
#include <string>

class KFile;

// What a piece says about itself: how its seam allowance is built, how its
// grain line is drawn, its name, memo, count and shrink ratio.
class KPatternInfo {
public:
    KPatternInfo() = default;
    KPatternInfo(const KPatternInfo&) = default;
    KPatternInfo& operator=(const KPatternInfo&) = default;

    // 1: seam allowances are built around the clean outline; any other
    // value: the coarse outline copies the clean outline.
    void SetCleanType(int32_t type) { m_cleanType = type; }
    int32_t GetCleanType() const { return m_cleanType; }
    void SetSingleDirect(int32_t single) { m_singleDirect = single; }
    int32_t GetSingleDirect() const { return m_singleDirect; }
    void SetPatName(const std::string& name) { m_name = name; }
    const std::string& GetPatName() const { return m_name; }
    void SetMemo(const std::string& memo) { m_memo = memo; }
    const std::string& GetMemo() const { return m_memo; }
    void SetPatCount(int32_t count) { m_count = count; }
    int32_t GetPatCount() const { return m_count; }
    void SetShrinkRatio(double ratio) { m_shrinkRatio = ratio; }
    double GetShrinkRatio() const { return m_shrinkRatio; }

    bool Save(KFile* file) const;
    // Takes the record only when it was read whole.
    bool Load(KFile* file);

private:
    int32_t m_cleanType = 1;
    int32_t m_singleDirect = 1;
    std::string m_name;
    std::string m_memo;
    int32_t m_count = 2;
    double m_shrinkRatio = 1.0;
};
