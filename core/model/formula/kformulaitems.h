#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/formula/kformulaitem.h"

class KData;

// The model of the formula row: a formula parsed into typed items, the
// measurement menu, and the row turned back into a formula and a value;
// with the default formulas and the default size table. The widget half
// shows one control per item.
class KFormulaItemS {
public:
    static constexpr uint32_t kDefaultBaseID = 1824;
    static constexpr int kDefaultHeight = 20;
    // The text of a measurement slot with no measurement chosen, and the
    // mark that stands for it inside a formula.
    static constexpr const char* kNoName = "无";
    static constexpr char kSlot = '#';
    static constexpr const char* kMeasureMenu = "测量";

    // One entry of the measurement menu.
    struct MenuEntry {
        std::string text;
        uint32_t id = 0;
        bool inSubMenu = false;  // under the "测量" sub-menu
    };

    KFormulaItemS() = default;
    KFormulaItemS(const KFormulaItemS&) = delete;
    KFormulaItemS& operator=(const KFormulaItemS&) = delete;
    virtual ~KFormulaItemS();

    // The width of the number items, made and to come: what the window needs
    // to show a number whole in its font, never below the designed width.
    void SetNumberWidth(int width);
    int GetNumberWidth() const { return m_numberWidth; }
    void SetHeight(int height) { m_height = height; }
    int GetHeight() const { return m_height; }
    void SetBaseID(uint32_t id) { m_baseID = id; }
    uint32_t GetBaseID() const { return m_baseID; }
    void SetFormulaData(KData* data) { m_data = data; }
    KData* GetFormulaData() const { return m_data; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    KFormulaItem* GetAt(int index) const;

    // 0 (nothing added) for type 0, else 1.
    int AddItem(K_ItemTypeEnum type, const std::string& text, uint32_t id, void* data);
    void RemoveAllItem() { m_items.clear(); }
    // The position of the first item; item i stands at x plus the widths of
    // the items before it, each plus 1 pixel.
    void SetPos(int x, int y);
    int GetPosX() const { return m_x; }
    int GetPosY() const { return m_y; }
    int GetItemX(int index) const;

    KFormulaItem* GetItem(uint32_t id) const;
    KFormulaItem* GetNextEditItem(const KFormulaItem* item) const;
    KFormulaItem* GetLastEditItem() const;
    // Total width (each item's width plus 1) minus width when width is
    // smaller, else -1.
    int HitFormulaWidth(int width) const;
    std::string GetDefaultFormula() const;
    void CreateButtonList(const std::string& formula);

    static int IsInSizeTable(const std::string& name);
    // Removes the empty measurement slots with the terms they belong to.
    static std::string FormulaFilter(const std::string& formula);
    static int IsValidateFormula(const std::string&) { return 1; }
    // The measurement menu for the item: " 无" at the base command, then the
    // named values (entry k at base + 1 + k), those beyond the size table's
    // rows under "测量". Remembers the item; empty without a size table.
    static std::vector<MenuEntry> BuildPartMenu(KFormulaItem* item, uint32_t baseCommand);
    static std::string GetMenuSelect(KFormulaItem** item, uint32_t baseCommand, uint32_t command);
    static KFormulaItem* GetSignItem(const KFormulaItemS& row, const KFormulaItem* item);
    static void SetFormulaSign(KFormulaItem* item, double value);
    static double GetFormulaSign(const KFormulaItem* item);
    static int GetFormulaV(double& value, const KFormulaItemS& row, const KData* data,
                           const KFormulaItem* skip);
    // Appends the formulas of "DraftorData/Formula.txt"; when it does not
    // open, of a file the user picks.
    static void ReadDefaultFormula(std::vector<KData>& formulas);
    // The text of "DraftorData/Formula.txt", or of a file the user picks when
    // that does not open; false when none is read.
    static bool ReadFormulaFile(std::string& text);
    // 1 with no size table installed; 0 when "DraftorData/SizeTable.siz"
    // cannot be read; else the table's load.
    static int LoadDefaultSizeTable();

private:
    int IndexOf(const KFormulaItem* item) const;

    int m_height = kDefaultHeight;
    int m_numberWidth = KFormulaItem::kWideWidth;
    uint32_t m_baseID = kDefaultBaseID;
    int m_x = 0;
    int m_y = 0;
    KData* m_data = nullptr;  // not owned
    std::vector<std::unique_ptr<KFormulaItem>> m_items;
};
