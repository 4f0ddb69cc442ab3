#pragma once

#include <array>
#include <string>
#include <vector>

// One entry of the property sheet: a label, a value as text and how the user
// edits it.
class KProperty {
public:
    KProperty() = default;
    KProperty(const KProperty&) = default;
    KProperty& operator=(const KProperty&) = default;
    virtual ~KProperty();

    // Kind 2, not editable, name, value and items emptied; the value type stays.
    void Empty();

    // 0 choice from the items, 1 plain value, 2 formula, 3 colour (decimal
    // text), 4 plain value, 5 file name, 6 folder.
    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    void SetValueType(int type) { m_valueType = type; }
    int GetValueType() const { return m_valueType; }
    void SetEditable(int editable) { m_editable = editable; }
    int GetEditable() const { return m_editable; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetValue(const std::string& value) { m_value = value; }
    const std::string& GetValue() const { return m_value; }

    void AddItem(const std::string& item) { m_items.push_back(item); }
    const std::vector<std::string>& GetItems() const { return m_items; }
    int GetDropCount() const { return static_cast<int>(m_items.size()); }
    // First item equal to the value text; -1 when none.
    int GetDropCurSel() const;
    // Valid indexes only.
    void SetDropCurSel(int index);

    // Extra attributes the pane carries along with the property.
    std::array<unsigned char, 60>& Attributes() { return m_attributes; }

private:
    int m_kind = 2;
    int m_valueType = -1;
    int m_editable = 0;
    std::string m_name;
    std::string m_value;
    std::vector<std::string> m_items;
    std::array<unsigned char, 60> m_attributes{};
};
