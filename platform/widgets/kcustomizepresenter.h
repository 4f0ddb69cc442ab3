#pragma once

#include <QString>
#include <vector>

#include "platform/widgets/ktoolbarset.h"

class KUserTools;

// What the customising dialog does to a main window's bars: the commands by
// category, the bars, and the edits of the chosen bar's buttons.
class KCustomizePresenter {
public:
    // Neither is owned; both outlive the presenter. With the user's tools
    // the commands offered end with them, as they are at each call.
    explicit KCustomizePresenter(KToolBarSet& bars, const KUserTools* tools = nullptr);

    static constexpr const char* kToolsCategory = "用户工具";
    std::vector<KToolBarSet::Category> GetCategories() const;
    QString GetCommandText(unsigned id) const { return m_bars.GetCommandText(id); }
    std::vector<unsigned> GetBars() const { return m_bars.GetOfferedBarIds(); }
    QString GetBarTitle(unsigned bar) const { return m_bars.GetBarTitle(bar); }

    // The bar the edits go to; 0 for none.
    void SelectBar(unsigned bar) { m_bar = bar; }
    unsigned GetSelectedBar() const { return m_bar; }
    std::vector<unsigned> GetButtons() const { return m_bars.GetButtons(m_bar); }

    // Puts the command at index (the end when out of range).
    bool AddButton(unsigned command, int index = -1);
    bool RemoveButton(int index);
    // Moves the button one place towards the start (-1) or the end (+1).
    bool MoveButton(int index, int step);
    void ResetBar() { m_bars.Reset(m_bar); }
    // A user toolbar, made the selected bar; false when all exist or the
    // name is blank.
    bool NewBar(const QString& name);
    bool RenameBar(const QString& name) { return m_bars.RenameUserBar(m_bar, name); }
    bool DeleteBar();
    bool IsUserBar() const { return m_bars.IsUserBar(m_bar); }

private:
    KToolBarSet& m_bars;
    std::vector<KToolBarSet::Category> m_categories;
    const KUserTools* m_tools;
    unsigned m_bar = 0;
};
