#pragma once

#include <cstdint>
#include <string>

// The kind of one piece of a formula row.
enum K_ItemTypeEnum : int32_t {
    K_ItemNone = 0,
    K_ItemParenthesis = 1,  // '(' or ')'
    K_ItemOperator = 2,     // '+', '-', '*' or '/'
    K_ItemNumber = 3,       // a typed number
    K_ItemName = 4,         // a measurement name, or "无" while none is chosen
};

// One piece of a formula row. The window that shows it belongs to the
// widget half, which writes edited texts back into the item.
class KFormulaItem {
public:
    // Widths of the controls in pixels.
    static constexpr int kNarrowWidth = 18;  // parentheses and operators
    static constexpr int kWideWidth = 40;    // numbers and names

    KFormulaItem() = default;
    KFormulaItem(uint32_t id, K_ItemTypeEnum type, const std::string& text, void* data);

    uint32_t GetID() const { return m_id; }
    K_ItemTypeEnum GetType() const { return m_type; }
    void SetText(const std::string& text) { m_text = text; }
    const std::string& GetText() const { return m_text; }
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    void* GetData() const { return m_data; }

private:
    uint32_t m_id = 0;
    K_ItemTypeEnum m_type = K_ItemNone;
    std::string m_text;
    int m_width = 0;
    void* m_data = nullptr;  // the caller's, passed through
};
