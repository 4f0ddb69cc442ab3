#pragma once

#include <functional>
#include <string>

#include "drafttools/grading/keditlistcells.h"

class KNetData;

// The grid dialog without its window: the number of grid lines and the
// spacing, one for every size or one per size of the current size group.
// A spacing typed into the spacing box is applied to the list by Enter, as
// a number or as a formula worked out for each size; OK stores the list.
class KNetPresenter : public KEditListOwner {
public:
    static constexpr int kIdDialog = 4165;
    static constexpr const char* kCaption = "网格";
    static constexpr int kIdSpace = 4077;
    static constexpr const char* kSpaceLabel = "间隔";
    static constexpr int kIdCount = 4079;
    static constexpr const char* kCountLabel = "条格数量";
    static constexpr int kIdUnit = 4080;
    static constexpr int kIdList = 4051;
    static constexpr const char* kNoCurrentSize = "请设置当前码!";

    KNetPresenter();

    KEditListCells& List() { return m_list; }
    // The unit's name and, with a grid, its fields and one row per size.
    void OnInitDialog();
    // Enter in the spacing box: its text applied to every row.
    void OnSpaceEnter();
    // A spacing cell edited: the box shows the spacing when all rows agree.
    void OnCellCommitted(int row, int column) override;
    void OnEditRowChanged(int, int) override {}
    // The typed line count must be a number (false keeps the dialog open);
    // then the list is stored into the grid.
    bool OnOK(const std::string& countText);

    int m_nCount = 0;
    std::string m_strUnit;
    std::string m_strSpace;
    KNetData* m_pNet = nullptr;  // not owned
    // The window shows m_strSpace again.
    std::function<void()> m_spaceChanged;

private:
    void Fill();
    // The one number every row holds; false for none or an empty list.
    bool SameSpacing(double& spacing) const;
    void SetRowSpacing(int row, double spacing);

    KEditListCells m_list;
};
