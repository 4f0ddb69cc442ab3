#pragma once

#include <array>
#include <cstdint>
#include <vector>

class KMakReader;

// The trailing record of a piece from version 11 on: a list of integers and a
// list of 12-byte items, kept as three integers each.
class KMakPieceExtra {
public:
    using Item = std::array<int32_t, 3>;

    const std::vector<int32_t>& GetValues() const { return m_values; }
    const std::vector<Item>& GetItems() const { return m_items; }

    bool Read(KMakReader& in);

private:
    std::vector<int32_t> m_values;
    std::vector<Item> m_items;
};
