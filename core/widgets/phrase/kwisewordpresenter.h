#pragma once

#include <string>
#include <vector>

#include "core/model/phrase/kwisewordtable.h"

// The phrase picker without its window: the phrase file and its table, the
// current phrase, the group shown (one name for every picker of the
// process), the cell grid and what the commands do to the file. The window
// gives it the size of the letter "A" in its font and its grid rectangle.
class KWiseWordPresenter {
public:
    static constexpr int kIdDialog = 2016;
    static constexpr int kIdNewWordDialog = 2017;
    static constexpr int kIdNewWordEdit = 2018;
    static constexpr int kIdGroupCombo = 2019;
    static constexpr int kIdSort = 2021;
    static constexpr int kIdDelete = 2022;
    static constexpr int kIdNew = 2023;
    // Cells are at least this many letters wide.
    static constexpr int kMinLetters = 8;

    // Scroll codes of the vertical scroll bar.
    enum ScrollEnum { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };

    struct Size {
        int width = 0;
        int height = 0;
    };

    void SetFileName(const std::string& path) { m_fileName = path; }
    const std::string& GetFileName() const { return m_fileName; }
    void SetWord(const std::string& word) { m_word = word; }
    const std::string& GetWord() const { return m_word; }
    const KWiseWordTable& GetTable() const { return m_table; }

    // The group name every picker of the process shows first.
    static std::string& CurrentGroupName();

    // Clears the current phrase, re-reads the file and keeps the current
    // group name when the file has such a group, else takes its first group.
    void LoadData();
    // The first group named by the current group name, or null.
    KWiseWordGroup* GetWordGroup() const;
    std::vector<std::string> GetGroupNames() const;
    // The combo box's choice: the current group name becomes the name (empty
    // for no choice).
    void SelectGroup(const std::string& name) { CurrentGroupName() = name; }

    // Cell metrics from the size of "A" in the window's font.
    void SetLetterSize(int width, int height) { m_letter = {width, height}; }
    Size GetWordSize() const { return {m_letter.width + 2, m_letter.height + 2}; }
    // The longest phrase of the group in GBK bytes, at least 8.
    int GetWordMaxNum() const;
    Size GetWordMaxSize() const;
    int GetColumns(int gridWidth) const;
    int GetRows(int columns) const;
    // The range of the scroll bar for the grid height; 0 when it is hidden.
    int GetScrollRange(int gridWidth, int gridHeight) const;
    // The phrase at (x, y) of the window, the grid at (gridLeft, gridTop)
    // scrolled by scroll pixels; empty outside the phrases. The column is not
    // limited, so a point right of the last column reaches the next row.
    std::string PickWord(int x, int y, int gridLeft, int gridTop, int gridWidth, int scroll) const;
    // The new scroll position for a scroll code, within 0..range.
    int ScrollTo(ScrollEnum code, int current, int thumb, int range) const;

    // The commands; each saves the file and reloads it; false when it did
    // nothing (no group, or nothing selected to delete).
    bool AddWord(const std::string& word);
    bool DeleteWord();
    bool SortWord();

private:
    std::string m_fileName;
    std::string m_word;
    KWiseWordTable m_table;
    Size m_letter{8, 16};
};
