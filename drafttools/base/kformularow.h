#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/model/formula/kformulaitems.h"

class KData;

// One formula row of the value entry dialogs without its window: the value
// edited, the formula text of its edit, the result text and the row of
// formula items. The window mirrors the items (one control each, named by
// the item id) and rebuilds its controls when GetRevision changes.
class KFormulaRow {
public:
    KFormulaRow(uint32_t itemBase, uint32_t menuBase);

    void SetData(KData* data) { m_data = data; }
    KData* GetData() const { return m_data; }
    KFormulaItemS& GetItems() { return m_items; }
    const KFormulaItemS& GetItems() const { return m_items; }
    uint32_t GetMenuBase() const { return m_menuBase; }
    // Counts the rebuilds of the item row.
    int GetRevision() const { return m_revision; }

    const std::string& GetFormula() const { return m_formula; }
    void SetFormula(const std::string& text) { m_formula = text; }
    const std::string& GetResult() const { return m_result; }

    // The text evaluated in a copy of the value; false when it does not
    // compute. The value itself is never touched.
    bool Evaluate(const std::string& text, KData& copy) const;
    // Typing in the formula edit: its text evaluated into the result ("0"
    // when it does not compute).
    bool RefreshResult();
    // The items changed: the text rebuilt from them becomes the formula and
    // its value the result; otherwise the formula is emptied and the result
    // is "0".
    bool RefreshFormula();
    // A new item row from the text.
    void CreateFormula(const std::string& formula);

    // A click on an item: an operator toggles and the row is rebuilt (true).
    // A part item answers false; the window pops its menu up.
    bool OnItemClicked(uint32_t id);
    // The part menu of the item (remembered for OnMenuSelect).
    std::vector<KFormulaItemS::MenuEntry> GetPartMenu(uint32_t id);
    // The chosen entry goes on the remembered item; answers the id of the
    // number item that takes the focus next, 0 when none.
    uint32_t OnMenuSelect(uint32_t command);
    // A number item's text changed.
    void OnNumberChanged(uint32_t id, const std::string& text);
    // A wanted result typed: the last number item is set so that the row
    // gives it. False when nothing changed.
    bool OnResultTyped(const std::string& typed);

    static std::string FormatResult(double value);

private:
    std::string RowText() const;

    KData* m_data = nullptr;  // not owned
    uint32_t m_menuBase;
    KFormulaItemS m_items;
    std::map<uint32_t, std::string> m_createdTexts;  // item id -> text it was made with
    std::string m_formula;
    std::string m_result;
    int m_revision = 0;
};
