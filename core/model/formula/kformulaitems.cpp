/*
 * Works with a row of formula pieces, each an owned KFormulaItem. CreateButtonList splits a
 * formula text into parentheses, operators, numbers and names. The items are placed side by side
 * from SetPos with one-pixel gaps. GetFormulaV rebuilds a text from the items, marks unchosen
 * names as slots, lets FormulaFilter drop the slot terms and empty pairs, and has a KData compute
 * the result. The name menu depends on the global size table: BuildPartMenu stores the item in its
 * size group, and GetMenuSelect reads that item back, so the calls must come in that order.
 */
#include "core/model/formula/kformulaitems.h"

#include <algorithm>
#include <string_view>

#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/text/kcodepage.h"
#include "platform/ui/kfilechooser.h"

namespace {

constexpr std::string_view kParentheses = "()";
constexpr std::string_view kNumberChars = "1234567890.";
constexpr std::string_view kOperators = "+-*/";

bool IsOneOf(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

bool IsFactorOperator(char c) {
    return c == '*' || c == '/';
}

// Text that is all whitespace trims to empty.
std::string Trimmed(const std::string& text) {
    constexpr const char* kWhiteSpace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// Index of the nearest sign before position, npos when none.
size_t SignBefore(const std::string& text, size_t position) {
    // Position 0 returns npos directly, which avoids position - 1 wrapping around.
    return position == 0 ? std::string::npos : text.find_last_of("+-", position - 1);
}

// One measurement slot at i removed with its term; answers where scanning
// goes on (everything before it is unchanged).
size_t RemoveSlot(std::string& text, size_t i) {
    const bool afterFactor = i > 0 && IsFactorOperator(text[i - 1]);
    const bool beforeFactor = i + 1 < text.size() && IsFactorOperator(text[i + 1]);
    // "1+A*#" with i = 4: the sign is at 1, so characters 1 through 4 go, leaving "1" and a return
    // of 1.
    if (afterFactor) {
        // The last factor of a term ('A*#'): from the sign before through '#'.
        const size_t sign = SignBefore(text, i);
        // With no sign before it, the text is left unchanged; FormulaFilter sees no change and
        // searches left of the slot.
        if (sign == std::string::npos) {
            return i;
        }
        text.erase(sign, i - sign + 1);
        return sign;
    }
    // "1+#/1+2" with i = 2: the term "#/1" goes first ("1++2"), then the sign before it, leaving
    // "1+2" and a return of 1. Without a sign before it, "#/1+2" becomes "+2".
    if (beforeFactor) {
        // The head of a term ('#/1'): up to the next sign, with the sign before.
        const size_t next = text.find_first_of("+-", i + 1);
        const size_t sign = SignBefore(text, i);
        if (next != std::string::npos) {
            text.erase(i, next - i);
            if (sign != std::string::npos) {
                text.erase(sign, i - sign);
                return sign;
            }
            return i;
        }
        // With a sign before it but none after, the code falls through to the single-slot cases
        // below.
        if (sign == std::string::npos) {
            return i;
        }
    }
    // "#+1" becomes "+1".
    if (i == 0) {
        text.erase(0, 1);
        return 0;
    }
    // "1-#" becomes "1".
    if (IsSign(text[i - 1])) {
        text.erase(i - 1, 2);
        return i - 1;
    }
    // "(#+1)" becomes "(1)".
    if (text[i - 1] == '(' && i + 1 < text.size() && text[i + 1] == '+') {
        text.erase(i, 2);
        return i;
    }
    text.erase(i, 1);
    return i;
}

// An empty pair at p removed, with the factors written after it up to the
// next sign; answers where scanning goes on.
size_t RemoveEmptyPair(std::string& text, size_t p) {
    // "1+()*2+3" with p = 2: characters 1 through 5 go, leaving "1+3" and a return of 1.
    const size_t next = text.find_first_of("+-", p + 2);
    if (p > 0 && IsSign(text[p - 1])) {
        if (next != std::string::npos) {
            text.erase(p - 1, next - (p - 1));
        } else {
            text.erase(p, 2);
        }
        return p - 1;
    }
    // "()*2+3" becomes "+3"; FormulaFilter later drops the leading '+'.
    if (p == 0 && next != std::string::npos) {
        text.erase(0, next);
        return 0;
    }
    text.erase(p, 2);
    return p;
}

}  // namespace

KFormulaItemS::~KFormulaItemS() = default;

// Out-of-range indexes give null rather than failing.
KFormulaItem* KFormulaItemS::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

int KFormulaItemS::IndexOf(const KFormulaItem* item) const {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns the number of items added: 0 for K_ItemNone, 1 otherwise. Number items take the row's
// current number width, not kWideWidth.
int KFormulaItemS::AddItem(K_ItemTypeEnum type, const std::string& text, uint32_t id, void* data) {
    if (type == K_ItemNone) {
        return 0;
    }
    m_items.push_back(std::make_unique<KFormulaItem>(id, type, text, data));
    if (type == K_ItemNumber) {
        m_items.back()->SetWidth(m_numberWidth);
    }
    return 1;
}

// Never below kWideWidth, and the new width also applies to number items already in the row.
void KFormulaItemS::SetNumberWidth(int width) {
    m_numberWidth = std::max(width, static_cast<int>(KFormulaItem::kWideWidth));
    for (const auto& item : m_items) {
        if (item->GetType() == K_ItemNumber) {
            item->SetWidth(m_numberWidth);
        }
    }
}

void KFormulaItemS::SetPos(int x, int y) {
    m_x = x;
    m_y = y;
}

// Each earlier item adds its width plus a one-pixel gap. With m_x = 10 and widths 18 and 40,
// GetItemX(2) = 10 + 19 + 41 = 70. Indexes past the end give the x after the last item.
int KFormulaItemS::GetItemX(int index) const {
    int x = m_x;
    for (int i = 0; i < index && i < GetCount(); ++i) {
        x += m_items[static_cast<size_t>(i)]->GetWidth() + 1;
    }
    return x;
}

KFormulaItem* KFormulaItemS::GetItem(uint32_t id) const {
    for (const auto& item : m_items) {
        if (item->GetID() == id) {
            return item.get();
        }
    }
    return nullptr;
}

// Null when item is not in this row or has no number after it.
KFormulaItem* KFormulaItemS::GetNextEditItem(const KFormulaItem* item) const {
    const int index = IndexOf(item);
    if (index < 0) {
        return nullptr;
    }
    for (int i = index + 1; i < GetCount(); ++i) {
        if (GetAt(i)->GetType() == K_ItemNumber) {
            return GetAt(i);
        }
    }
    return nullptr;
}

// Only a number that starts the row or follows an operator is chosen, so one after a parenthesis
// or a name is passed over.
KFormulaItem* KFormulaItemS::GetLastEditItem() const {
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (GetAt(i)->GetType() == K_ItemNumber && (i == 0 || GetAt(i - 1)->GetType() == K_ItemOperator)) {
            return GetAt(i);
        }
    }
    return nullptr;
}

// Returns how far the row, gaps included, overruns width, or -1 when it fits. Widths 18 and 40
// total 60, so width 50 gives 10 and width 60 gives -1.
int KFormulaItemS::HitFormulaWidth(int width) const {
    int total = 0;
    for (const auto& item : m_items) {
        total += item->GetWidth() + 1;
    }
    return width < total ? total - width : -1;
}

// A numeric text becomes the constant term after two slot terms: "3" gives "#/1+#/1+3" and "-2"
// gives "#/1+#/1-2". Any other non-empty text is the formula itself.
std::string KFormulaItemS::GetDefaultFormula() const {
    const std::string text = m_data ? m_data->GetData() : std::string();
    if (text.empty()) {
        return "#/1+#/1+1";
    }
    if (KString::IsNumeric(text)) {
        return IsSign(text.front()) ? "#/1+#/1" + text : "#/1+#/1+" + text;
    }
    return text;
}

// A piece of the same kind as the one before it is dropped, so "((" gives one parenthesis and "+-"
// keeps only '+'. Names are always added. Ids run from m_baseID in row order.
void KFormulaItemS::CreateButtonList(const std::string& formula) {
    RemoveAllItem();
    K_ItemTypeEnum last = K_ItemNone;
    auto add = [&](K_ItemTypeEnum type, const std::string& text) {
        AddItem(type, text, m_baseID + static_cast<uint32_t>(GetCount()), nullptr);
        last = type;
    };
    size_t i = 0;
    while (i < formula.size()) {
        const char c = formula[i];
        if (IsOneOf(kParentheses, c)) {
            if (last != K_ItemParenthesis) {
                add(K_ItemParenthesis, std::string(1, c));
            }
            ++i;
        } else if (IsOneOf(kOperators, c)) {
            if (last != K_ItemOperator) {
                add(K_ItemOperator, std::string(1, c));
            }
            ++i;
        } else if (IsOneOf(kNumberChars, c)) {
            const size_t end = formula.find_first_not_of(kNumberChars, i);
            const std::string number = formula.substr(i, end - i);
            if (last != K_ItemNumber) {
                add(K_ItemNumber, number);
            }
            i = end == std::string::npos ? formula.size() : end;
        } else {
            // Anything up to the next formula character is a name, spaces included. A name not
            // found in the table shows as kNoName.
            const size_t end = formula.find_first_of("1234567890.()+-*/", i);
            const std::string name = formula.substr(i, end - i);
            add(K_ItemName, IsInSizeTable(name) ? name : kNoName);
            i = end == std::string::npos ? formula.size() : end;
        }
    }
}

// 1 when an entry of the global list has exactly this name; 0 when there is none or the list is
// missing.
int KFormulaItemS::IsInSizeTable(const std::string& name) {
    const KSimpleDataList* list = KGlobalData::GetSimpleDataList();
    if (!list) {
        return 0;
    }
    for (const KSimpleData* data : *list) {
        if (data && data->GetDataName() == name) {
            return 1;
        }
    }
    return 0;
}

std::string KFormulaItemS::FormulaFilter(const std::string& formula) {
    std::string text = formula;
    // Each step removes characters or moves left, so both passes end. After
    // a removal the scan goes on from where it happened, inclusive.
    size_t from = text.size();
    while (from > 0) {
        // Slots are found from right to left. After a removal the scan resumes just past where
        // RemoveSlot stopped; after no change it resumes left of the slot, so each round makes
        // progress.
        const size_t slot = text.find_last_of(kSlot, from - 1);
        if (slot == std::string::npos) {
            break;
        }
        const size_t before = text.size();
        const size_t next = RemoveSlot(text, slot);
        from = text.size() < before ? std::min(next + 1, text.size()) : slot;
    }
    from = text.size();
    // Empty pairs are also removed right to left, starting from where the last removal stopped.
    while (text.size() >= 2) {
        const size_t pair = text.rfind("()", from);
        if (pair == std::string::npos) {
            break;
        }
        from = RemoveEmptyPair(text, pair);
    }
    // A leading '+' left by the removals is dropped, so "+2" becomes "2".
    if (!text.empty() && text.front() == '+') {
        text.erase(0, 1);
    }
    return text;
}

// The first entry is kNoName on baseCommand. Names from index rows onward come next, then the
// first rows names, each on baseCommand + 1 + its list index, so GetMenuSelect maps a command back
// whatever the order. The returned menu is empty when there is no size table.
std::vector<KFormulaItemS::MenuEntry> KFormulaItemS::BuildPartMenu(KFormulaItem* item, uint32_t baseCommand) {
    std::vector<MenuEntry> menu;
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    if (!table) {
        return menu;
    }
    table->GetSizeGroup().SetMenuItem(item);
    menu.push_back({std::string(" ") + kNoName, baseCommand, false});
    const KSimpleDataList* list = KGlobalData::GetSimpleDataList();
    const size_t n = list ? list->size() : 0;
    const size_t rows = static_cast<size_t>(table->GetSizeGroup().GetRowCount());
    for (size_t k = rows; k < n; ++k) {
        menu.push_back({(*list)[k]->GetDataName(), baseCommand + 1 + static_cast<uint32_t>(k), true});
    }
    for (size_t k = 0; k < rows && k < n; ++k) {
        menu.push_back({(*list)[k]->GetDataName(), baseCommand + 1 + static_cast<uint32_t>(k), false});
    }
    return menu;
}

// item receives the item that BuildPartMenu stored. baseCommand gives kNoName; any other command
// gives the name at command - baseCommand - 1, or an empty string when it is out of range or null.
std::string KFormulaItemS::GetMenuSelect(KFormulaItem** item, uint32_t baseCommand, uint32_t command) {
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    if (!table || command < baseCommand) {
        return {};
    }
    if (item) {
        *item = table->GetSizeGroup().GetMenuItem();
    }
    if (command == baseCommand) {
        return kNoName;
    }
    const KSimpleDataList* list = KGlobalData::GetSimpleDataList();
    const size_t index = command - baseCommand - 1;
    if (!list || index >= list->size() || !(*list)[index]) {
        return {};
    }
    return (*list)[index]->GetDataName();
}

// The '+' or '-' operator just before item; null for the first item, for an item outside the row,
// or when something else precedes it.
KFormulaItem* KFormulaItemS::GetSignItem(const KFormulaItemS& row, const KFormulaItem* item) {
    const int index = row.IndexOf(item);
    if (index <= 0) {
        return nullptr;
    }
    KFormulaItem* before = row.GetAt(index - 1);
    if (before->GetType() == K_ItemOperator && (before->GetText() == "+" || before->GetText() == "-")) {
        return before;
    }
    return nullptr;
}

// Zero counts as positive.
void KFormulaItemS::SetFormulaSign(KFormulaItem* item, double value) {
    if (item) {
        item->SetText(value >= 0 ? "+" : "-");
    }
}

// Only "-" is negative; a null item counts as positive.
double KFormulaItemS::GetFormulaSign(const KFormulaItem* item) {
    return item && item->GetText() == "-" ? -1.0 : 1.0;
}

// The skip item counts as "0", as does an empty piece, and an unchosen name becomes a slot. Items
// [无][/][1][+][2] give "#/1+2", which filters to "2". The computing runs on a copy, and value is
// set only on success.
int KFormulaItemS::GetFormulaV(double& value, const KFormulaItemS& row, const KData* data,
                               const KFormulaItem* skip) {
    std::string text;
    for (const auto& item : row.m_items) {
        if (item.get() == skip) {
            text += "0";
            continue;
        }
        const std::string piece = Trimmed(item->GetText());
        text += piece == kNoName ? std::string(1, kSlot) : piece.empty() ? "0" : piece;
    }
    KData copy;
    if (data) {
        copy = *data;
    }
    copy.SetData(FormulaFilter(text));
    if (!copy.Computer()) {
        return 0;
    }
    value = copy.GetUserValue();
    return 1;
}

// The formula file under the program folder is tried first, then one the user picks. The GBK bytes
// are converted to UTF-8, and the result is that conversion's success.
bool KFormulaItemS::ReadFormulaFile(std::string& text) {
    KFile file;
    if (!file.Open(KProgramFolder::Get() / "DraftorData" / "Formula.txt")) {
        std::string picked;
        if (!KFileChooser::Open(std::string(), std::string(), picked) || !file.Open(picked)) {
            return false;
        }
    }
    return KCodePage::GbkToUtf8(file.Bytes(), text);
}

// Each FORMULA="..." entry adds its contents as one KData. Entries found before one without a
// closing quote are kept, and nothing is added when the file cannot be read.
void KFormulaItemS::ReadDefaultFormula(std::vector<KData>& formulas) {
    std::string text;
    if (!ReadFormulaFile(text)) {
        return;
    }
    constexpr std::string_view kKeyword = "FORMULA=\"";
    size_t from = 0;
    while ((from = text.find(kKeyword, from)) != std::string::npos) {
        const size_t start = from + kKeyword.size();
        const size_t close = text.find('"', start);
        if (close == std::string::npos) {
            break;  // an entry without its closing quote
        }
        KData formula;
        formula.SetData(text.substr(start, close - start));
        formulas.push_back(formula);
        from = close;
    }
}

// Returns 1 when there is no size table to fill, and 0 when the file is missing or Load fails.
int KFormulaItemS::LoadDefaultSizeTable() {
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    if (!table) {
        return 1;
    }
    KFile file;
    if (!file.Open(KProgramFolder::Get() / "DraftorData" / "SizeTable.siz")) {
        return 0;
    }
    return table->Load(&file) ? 1 : 0;
}
