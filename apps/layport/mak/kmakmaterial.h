#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class KMakReader;

// A fabric of an older marker file. The conversion does not use it; it is
// read so that the rest of the file can be.
class KMakMaterial {
public:
    using Pair = std::pair<double, int32_t>;

    const std::string& GetName() const { return m_name; }
    const std::string& GetKind() const { return m_kind; }
    // The first three doubles.
    const std::array<double, 3>& GetValues() const { return m_values; }
    int32_t GetFourthValue() const { return m_fourth; }
    // The four doubles after the fourth value.
    const std::array<double, 4>& GetFurtherValues() const { return m_further; }
    const std::vector<Pair>& GetPairs1() const { return m_pairs1; }
    const std::vector<Pair>& GetPairs2() const { return m_pairs2; }

    bool Read(KMakReader& in);
    static size_t MinBytes(double /*version*/) { return 2 * 4 + 7 * 8 + 4; }

private:
    std::string m_name = "材料";
    std::string m_kind = "面料";
    std::array<double, 3> m_values{144.0, 0.0, 0.0};
    int32_t m_fourth = 0;
    std::array<double, 4> m_further{};
    std::vector<Pair> m_pairs1;
    std::vector<Pair> m_pairs2;
};
