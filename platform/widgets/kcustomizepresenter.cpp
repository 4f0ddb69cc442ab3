/*
 * Edits the selected bar in KToolBarSet. Each edit copies the bar's current buttons, changes the
 * copy and writes the whole list back with SetButtons. A failed check returns false and leaves the
 * bar untouched. The bar set's categories are copied once, at construction, while the tools
 * category is appended fresh at each call.
 */
#include "platform/widgets/kcustomizepresenter.h"

#include <algorithm>

#include "platform/widgets/kusertools.h"

KCustomizePresenter::KCustomizePresenter(KToolBarSet& bars, const KUserTools* tools)
    : m_bars(bars), m_categories(bars.GetCategories()), m_tools(tools) {}

std::vector<KToolBarSet::Category> KCustomizePresenter::GetCategories() const {
    std::vector<KToolBarSet::Category> categories = m_categories;
    // The tools category is rebuilt at each call, so tools made after construction appear.
    if (m_tools) {
        categories.push_back({QString::fromUtf8(kToolsCategory), m_tools->GetCommands()});
    }
    return categories;
}

bool KCustomizePresenter::AddButton(unsigned command, int index) {
    // Bar 0, or a bar deleted since it was chosen, is refused here. RemoveButton and MoveButton
    // rely instead on their index checks.
    if (!m_bars.Find(m_bar)) {
        return false;
    }
    std::vector<unsigned> buttons = GetButtons();
    // With 3 buttons, index 3, 5 or -1 all insert at the end, and index 1 inserts before the
    // second button.
    const auto at = index < 0 || index > static_cast<int>(buttons.size()) ? buttons.end() : buttons.begin() + index;
    buttons.insert(at, command);
    m_bars.SetButtons(m_bar, buttons);
    return true;
}

bool KCustomizePresenter::RemoveButton(int index) {
    std::vector<unsigned> buttons = GetButtons();
    if (index < 0 || index >= static_cast<int>(buttons.size())) {
        return false;
    }
    buttons.erase(buttons.begin() + index);
    m_bars.SetButtons(m_bar, buttons);
    return true;
}

bool KCustomizePresenter::MoveButton(int index, int step) {
    std::vector<unsigned> buttons = GetButtons();
    const int target = index + step;
    const int count = static_cast<int>(buttons.size());
    // For example, index 0 with step -1 gives target -1, and index 2 with step +1 on 3 buttons
    // gives target 3; both are refused.
    if (index < 0 || index >= count || target < 0 || target >= count) {
        return false;
    }
    std::swap(buttons[static_cast<size_t>(index)], buttons[static_cast<size_t>(target)]);
    m_bars.SetButtons(m_bar, buttons);
    return true;
}

bool KCustomizePresenter::NewBar(const QString& name) {
    const unsigned bar = m_bars.NewUserBar(name);
    // A 0 from NewUserBar means no bar was made, and the selection stays as it was.
    if (bar == 0) {
        return false;
    }
    m_bar = bar;
    return true;
}

bool KCustomizePresenter::DeleteBar() {
    if (!m_bars.DeleteUserBar(m_bar)) {
        return false;
    }
    // After a deletion no bar is selected.
    m_bar = 0;
    return true;
}
