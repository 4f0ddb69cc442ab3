#pragma once

#include <QString>
#include <vector>

#include "apps/draftor/widgets/cmainframe.h"

// What the customising dialog does to the main window's bars: the commands
// by menu and bar, the bars, and the edits of the chosen bar's buttons.
class DraftorCustomizePresenter {
public:
    explicit DraftorCustomizePresenter(CMainFrame& frame);

    const std::vector<CMainFrame::Category>& GetCategories() const { return m_categories; }
    QString GetCommandText(unsigned id) const { return m_frame.GetCommandText(id); }
    std::vector<unsigned> GetBars() const { return m_frame.GetToolBarIds(); }
    QString GetBarTitle(unsigned bar) const;

    // The bar the edits go to; 0 for none.
    void SelectBar(unsigned bar) { m_bar = bar; }
    unsigned GetSelectedBar() const { return m_bar; }
    std::vector<unsigned> GetButtons() const { return m_frame.GetBarButtons(m_bar); }

    // Puts the command at index (the end when out of range).
    bool AddButton(unsigned command, int index = -1);
    bool RemoveButton(int index);
    // Moves the button one place towards the start (-1) or the end (+1).
    bool MoveButton(int index, int step);
    void ResetBar();
    // A user toolbar, made the selected bar; false when ten exist or the
    // name is empty.
    bool NewBar(const QString& name);
    bool RenameBar(const QString& name);
    bool DeleteBar();
    bool IsUserBar() const;

private:
    CMainFrame& m_frame;
    std::vector<CMainFrame::Category> m_categories;
    unsigned m_bar = 0;
};
