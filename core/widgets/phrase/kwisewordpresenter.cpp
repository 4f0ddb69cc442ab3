/*
 * Keeps the phrase picker's logic away from its window. LoadData reads the table from the file and
 * settles the shared group name. The grid metrics and picking then reach the group through
 * GetWordGroup, which looks that name up again on each call. The commands change the group in
 * memory, save the table and reload it, so each one also clears the current phrase. The group name
 * is a function-local static, so it carries over from one picker to the next.
 */
#include "core/widgets/phrase/kwisewordpresenter.h"

#include <algorithm>

#include "platform/text/kcodepage.h"

// Created empty on the first call and shared by every presenter; the name matches a group only by
// exact string comparison.
std::string& KWiseWordPresenter::CurrentGroupName() {
    static std::string name;
    return name;
}

void KWiseWordPresenter::LoadData() {
    m_word.clear();
    m_table.SetFileName(m_fileName);
    m_table.Load();
    // When the remembered name is missing from the reloaded file, or is still empty, the first
    // group becomes current. An empty file leaves the name as it was, and GetWordGroup then
    // returns null.
    if (!GetWordGroup() && m_table.GetWordGroupCount() > 0) {
        CurrentGroupName() = m_table.GetAtWordGroup(0)->GetGroupName();
    }
}

KWiseWordGroup* KWiseWordPresenter::GetWordGroup() const {
    // Linear search; when two groups share a name, the first one wins.
    for (int i = 0; i < m_table.GetWordGroupCount(); ++i) {
        KWiseWordGroup* group = m_table.GetAtWordGroup(i);
        if (group->GetGroupName() == CurrentGroupName()) {
            return group;
        }
    }
    return nullptr;
}

std::vector<std::string> KWiseWordPresenter::GetGroupNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_table.GetWordGroupCount(); ++i) {
        names.push_back(m_table.GetAtWordGroup(i)->GetGroupName());
    }
    return names;
}

int KWiseWordPresenter::GetWordMaxNum() const {
    // Starts at kMinLetters, so phrases of 4 and 12 GBK bytes give 12, and phrases all shorter
    // than 8 bytes give 8.
    int most = kMinLetters;
    if (const KWiseWordGroup* group = GetWordGroup()) {
        for (int i = 0; i < group->GetWordCount(); ++i) {
            most = std::max(most, KCodePage::GbkLength(group->GetAtWord(i)));
        }
    }
    return most;
}

KWiseWordPresenter::Size KWiseWordPresenter::GetWordMaxSize() const {
    // With the default 8x16 letter and a longest phrase of 12 bytes, a cell is 12*8+2 = 98 wide
    // and 18 high.
    return {GetWordMaxNum() * m_letter.width + 2, m_letter.height + 2};
}

int KWiseWordPresenter::GetColumns(int gridWidth) const {
    const int cell = GetWordMaxSize().width;
    // Integer division: a grid 300 wide with 98-wide cells gets 3 columns. A grid narrower than
    // one cell still gets 1, so GetRows never divides by zero.
    return std::max(1, cell > 0 ? gridWidth / cell : 1);
}

int KWiseWordPresenter::GetRows(int columns) const {
    const KWiseWordGroup* group = GetWordGroup();
    const int count = group ? group->GetWordCount() : 0;
    // Ceiling division: 10 phrases in 3 columns need 4 rows, and no group gives 0 rows.
    return (count + columns - 1) / columns;
}

int KWiseWordPresenter::GetScrollRange(int gridWidth, int gridHeight) const {
    // For example, 4 rows of 18 make 72, so a grid 50 high gives a range of 22; a grid taller than
    // the rows gives 0.
    const int total = GetRows(GetColumns(gridWidth)) * GetWordMaxSize().height;
    return std::max(0, total - gridHeight);
}

std::string KWiseWordPresenter::PickWord(int x, int y, int gridLeft, int gridTop, int gridWidth,
                                         int scroll) const {
    const KWiseWordGroup* group = GetWordGroup();
    const Size cell = GetWordMaxSize();
    if (!group || cell.width <= 0 || cell.height <= 0) {
        return {};
    }
    // For example, x 230 with left 10 and width 98 gives column 2; y 40 with scroll 22, top 8 and
    // height 18 gives row 3, so with 3 columns the index is 2+3*3 = 11.
    const int column = (x - gridLeft) / cell.width;
    const int row = (y + scroll - gridTop) / cell.height;
    const int index = column + GetColumns(gridWidth) * row;
    return group->GetAtWord(index);  // empty outside the group
}

int KWiseWordPresenter::ScrollTo(ScrollEnum code, int current, int thumb, int range) const {
    // One step is a row height. Line and page moves go two rows, and Top and Bottom go one; with
    // an 18-high row, LineDown from 30 asks for 66 before the clamp.
    const int step = GetWordSize().height;
    int position = current;
    switch (code) {
    case LineUp:
    case PageUp:
        position = current - 2 * step;
        break;
    case LineDown:
    case PageDown:
        position = current + 2 * step;
        break;
    case ThumbTrack:
        position = thumb;
        break;
    case Top:
        position = current - step;
        break;
    case Bottom:
        position = current + step;
        break;
    case ThumbPosition:
    case EndScroll:
        break;
    }
    // A negative range is raised to 0 so that clamp's lower bound never exceeds its upper one.
    return std::clamp(position, 0, std::max(0, range));
}

bool KWiseWordPresenter::AddWord(const std::string& word) {
    KWiseWordGroup* group = GetWordGroup();
    if (!group || word.empty()) {
        return false;
    }
    group->AddWord(word);
    // Saving comes before reloading so that the reload reads the change; the reload also clears
    // the current phrase.
    m_table.Save();
    LoadData();
    return true;
}

bool KWiseWordPresenter::DeleteWord() {
    KWiseWordGroup* group = GetWordGroup();
    if (!group || m_word.empty()) {
        return false;
    }
    // Removes the phrase last given to SetWord.
    group->RemoveWord(m_word);
    m_table.Save();
    LoadData();
    return true;
}

bool KWiseWordPresenter::SortWord() {
    KWiseWordGroup* group = GetWordGroup();
    if (!group) {
        return false;
    }
    group->SortWord();
    m_table.Save();
    LoadData();
    return true;
}
