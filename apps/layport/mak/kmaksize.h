#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KMakPiece;
class KMakReader;

// One size of a group: its pieces, in the same order in every size of the
// group, so that position u names the same piece in each.
class KMakSize {
public:
    const std::string& GetName() const { return m_name; }
    int32_t GetValue1() const { return m_value1; }
    int32_t GetValue2() const { return m_value2; }
    int32_t GetValue3() const { return m_value3; }
    const std::vector<const KMakPiece*>& GetPieces() const { return m_pieces; }

    bool Read(KMakReader& in, const std::vector<std::unique_ptr<KMakPiece>>& stylePieces);
    static size_t MinBytes(double /*version*/) { return 4 * 4; }

private:
    std::string m_name;
    int32_t m_value1 = 1;
    int32_t m_value2 = 0x808080;
    int32_t m_value3 = 0;
    std::vector<const KMakPiece*> m_pieces;  // not owned
};
