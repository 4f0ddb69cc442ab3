/*
 * Keeps one formula row's item row, formula text and result in step. Item edits (operator clicks,
 * menu picks, typed numbers, a typed result) change item texts and then call RefreshFormula, which
 * rebuilds the text from the items; typing in the formula edit goes through RefreshResult instead.
 * Every evaluation runs on a copy, so m_data changes only when a presenter writes it.
 */
#include "drafttools/base/kformularow.h"

#include <cmath>

#include "core/model/base/kstring.h"
#include "core/model/values/kdata.h"
#include "platform/text/knumbertext.h"

KFormulaRow::KFormulaRow(uint32_t itemBase, uint32_t menuBase) : m_menuBase(menuBase) {
    m_items.SetBaseID(itemBase);
}

bool KFormulaRow::Evaluate(const std::string& text, KData& copy) const {
    // The copy starts from the value, or a default value without one, so it keeps everything but
    // the text.
    copy = m_data ? *m_data : KData();
    copy.SetData(text);
    return copy.Computer() != 0;
}

std::string KFormulaRow::FormatResult(double value) {
    return KNumberText::FormatTrimmed(value);
}

bool KFormulaRow::RefreshResult() {
    KData copy;
    const bool computed = Evaluate(m_formula, copy);
    // A formula that does not compute shows "0", not an error.
    m_result = computed ? FormatResult(copy.GetUserValue()) : "0";
    return computed;
}

std::string KFormulaRow::RowText() const {
    std::string text;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        const std::string piece(KNumberText::Trim(m_items.GetAt(i)->GetText()));
        // A placeholder name becomes the slot character and an empty item becomes "0": items "A",
        // "+", "" give "A+0" before filtering.
        text += piece == KFormulaItemS::kNoName ? std::string(1, KFormulaItemS::kSlot)
                : piece.empty()                 ? "0"
                                                : piece;
    }
    return KFormulaItemS::FormulaFilter(text);
}

bool KFormulaRow::RefreshFormula() {
    const std::string text = RowText();
    KData copy;
    if (KFormulaItemS::IsValidateFormula(text) && Evaluate(text, copy)) {
        m_result = FormatResult(copy.GetUserValue());
        m_formula = text;
        return true;
    }
    m_result = "0";
    m_formula.clear();
    return false;
}

void KFormulaRow::CreateFormula(const std::string& formula) {
    m_items.CreateButtonList(formula);
    // Each item's starting text is kept so OnMenuSelect can tell an untouched item from an edited
    // one.
    m_createdTexts.clear();
    for (int i = 0; i < m_items.GetCount(); ++i) {
        const KFormulaItem* item = m_items.GetAt(i);
        m_createdTexts[item->GetID()] = item->GetText();
    }
    ++m_revision;
}

bool KFormulaRow::OnItemClicked(uint32_t id) {
    KFormulaItem* item = m_items.GetItem(id);
    if (!item || item->GetType() != K_ItemOperator) {
        return false;
    }
    const std::string& text = item->GetText();
    // "/" and "*" swap, as do "+" and "-"; any other operator text becomes "+".
    item->SetText(text == "/" ? "*" : text == "*" ? "/" : text == "+" ? "-" : "+");
    RefreshFormula();
    return true;
}

std::vector<KFormulaItemS::MenuEntry> KFormulaRow::GetPartMenu(uint32_t id) {
    KFormulaItem* item = m_items.GetItem(id);
    if (!item || item->GetType() != K_ItemName) {
        return {};
    }
    return KFormulaItemS::BuildPartMenu(item, m_menuBase);
}

uint32_t KFormulaRow::OnMenuSelect(uint32_t command) {
    KFormulaItem* item = nullptr;
    const std::string name = KFormulaItemS::GetMenuSelect(&item, m_menuBase, command);
    // The remembered item must still be one of this row's.
    if (!item || name.empty() || m_items.GetItem(item->GetID()) != item) {
        return 0;
    }
    item->SetText(name);
    // If the last number item still holds the text it was created with, it is emptied before the
    // formula is rebuilt.
    if (KFormulaItem* last = m_items.GetLastEditItem()) {
        const auto created = m_createdTexts.find(last->GetID());
        if (created != m_createdTexts.end() && created->second == last->GetText()) {
            last->SetText(std::string());
        }
    }
    const KFormulaItem* next = m_items.GetNextEditItem(item);
    RefreshFormula();
    return next ? next->GetID() : 0;
}

void KFormulaRow::OnNumberChanged(uint32_t id, const std::string& text) {
    if (KFormulaItem* item = m_items.GetItem(id)) {
        item->SetText(text);
        RefreshFormula();
    }
}

bool KFormulaRow::OnResultTyped(const std::string& typed) {
    KFormulaItem* last = m_items.GetLastEditItem();
    double rest = 0;
    if (!last || !KFormulaItemS::GetFormulaV(rest, m_items, m_data, last)) {
        return false;
    }
    // The new number is the typed value minus rest from GetFormulaV: typed 25 with rest 10 gives
    // 15.
    const double difference = KString::GetLeadingValue(typed) - rest;
    // With a sign item the sign takes the direction and the number its size: a difference of -4
    // sets the sign from -4 and writes "4".
    if (KFormulaItem* sign = KFormulaItemS::GetSignItem(m_items, last)) {
        KFormulaItemS::SetFormulaSign(sign, difference);
        last->SetText(FormatResult(std::fabs(difference)));
    } else {
        last->SetText(FormatResult(difference));
    }
    RefreshFormula();
    return true;
}
