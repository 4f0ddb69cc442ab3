/*
 * Turns the customising dialog's edits into calls on the main frame. Each button edit reads the
 * selected bar's buttons, changes that copy and hands the whole list back with SetBarButtons.
 * Besides the categories, which are taken once at construction, the selected bar is the only
 * state. SelectBar or NewBar sets it before the button edits act on a bar, and DeleteBar clears it
 * to 0.
 */
#include "apps/draftor/widgets/draftorcustomizepresenter.h"

#include <QToolBar>
#include <algorithm>

DraftorCustomizePresenter::DraftorCustomizePresenter(CMainFrame& frame)
    : m_frame(frame), m_categories(frame.GetCommandCategories()) {}

// The title is empty when the frame finds no bar with that id.
QString DraftorCustomizePresenter::GetBarTitle(unsigned bar) const {
    const QToolBar* toolBar = m_frame.FindToolBar(bar);
    return toolBar ? toolBar->windowTitle() : QString();
}

// Only this edit checks that the selected bar exists, and only this one refreshes the frame's
// actions afterwards.
bool DraftorCustomizePresenter::AddButton(unsigned command, int index) {
    if (!m_frame.FindToolBar(m_bar)) {
        return false;
    }
    std::vector<unsigned> buttons = GetButtons();
    // Example: with buttons [A, B, C], index 1 gives [A, X, B, C], while index 3, 4 or -1 all
    // append to give [A, B, C, X].
    const auto at = index < 0 || index > static_cast<int>(buttons.size()) ? buttons.end() : buttons.begin() + index;
    buttons.insert(at, command);
    m_frame.SetBarButtons(m_bar, buttons);
    m_frame.UpdateActions();
    return true;
}

bool DraftorCustomizePresenter::RemoveButton(int index) {
    std::vector<unsigned> buttons = GetButtons();
    // Bounds are checked against the current list, so an empty list refuses every index.
    if (index < 0 || index >= static_cast<int>(buttons.size())) {
        return false;
    }
    buttons.erase(buttons.begin() + index);
    m_frame.SetBarButtons(m_bar, buttons);
    return true;
}

bool DraftorCustomizePresenter::MoveButton(int index, int step) {
    std::vector<unsigned> buttons = GetButtons();
    // The button at index is swapped with the one at index plus step, not shifted. With [A, B, C],
    // MoveButton(2, -1) gives [A, C, B]. A move off either end, such as (0, -1), returns false and
    // changes nothing.
    const int target = index + step;
    const int count = static_cast<int>(buttons.size());
    if (index < 0 || index >= count || target < 0 || target >= count) {
        return false;
    }
    std::swap(buttons[static_cast<size_t>(index)], buttons[static_cast<size_t>(target)]);
    m_frame.SetBarButtons(m_bar, buttons);
    return true;
}

void DraftorCustomizePresenter::ResetBar() {
    m_frame.ResetBar(m_bar);
}

bool DraftorCustomizePresenter::NewBar(const QString& name) {
    // A name of only spaces counts as empty, and the frame receives the trimmed name.
    if (name.trimmed().isEmpty()) {
        return false;
    }
    const unsigned bar = m_frame.NewUserToolBar(name.trimmed());
    // The frame reports failure with 0, the value that also means no bar selected, so the
    // selection stays as it was.
    if (bar == 0) {
        return false;
    }
    m_bar = bar;
    return true;
}

bool DraftorCustomizePresenter::RenameBar(const QString& name) {
    return m_frame.RenameUserToolBar(m_bar, name.trimmed());
}

bool DraftorCustomizePresenter::DeleteBar() {
    if (!m_frame.DeleteUserToolBar(m_bar)) {
        return false;
    }
    // The bar is gone, so the selection drops to none rather than keep a dead id.
    m_bar = 0;
    return true;
}

bool DraftorCustomizePresenter::IsUserBar() const {
    const std::vector<unsigned> users = m_frame.GetUserToolBarIds();
    return std::ranges::find(users, m_bar) != users.end();
}
