#pragma once

#include "drafttools/grading/kmarklistpresenter.h"

// The point grading editor: the editor of point records with the commands
// of its list's context menu (4175) over the listed records (none listed:
// every record of the grading data).
class KPointMarkPresenter : public KMarkListPresenter<KMPointData> {
public:
    static constexpr int kIdMenu = 4175;
    static constexpr int kIdIncrease = 4081;  // "递增"
    static constexpr int kIdProportion = 4082;  // "比例"
    static constexpr int kIdEqualDivision = 4098;  // "等比"
    static constexpr int kIdClear = 4099;  // "清除"

    std::vector<std::pair<int, const char*>> Commands() const override;
    void OnCommand(int id) override;

private:
    // Each record's steps become its own plus those of the record before.
    bool Increase(const std::vector<KMPointData*>& records, int columns);
    // Inner records between the first and the last by their own ratios, or
    // by equal parts.
    bool Proportion(const std::vector<KMPointData*>& records, int columns, bool equalParts);
    void ClearEditedRecord();
};
