#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/model/values/kdata.h"

class KFlagData;

// The mark dialog without its window: type, up to three sizes and the cut
// flag of one or more marks of one kind. The first mark supplies what is
// shown; OK gives every mark the type, the first the sizes, the others the
// first's values.
class KFlagPresenter {
public:
    static constexpr int kIdDialog = 4160;
    static constexpr const char* kInnerCaption = "内部标记";
    static constexpr const char* kOuterCaption = "外部标记";
    static constexpr int kIdType = 4091;
    static constexpr const char* kTypeLabel = "标记类型";
    static constexpr std::array<int, 3> kIdSizes{4087, 4088, 4093};
    static constexpr std::array<int, 3> kIdSizeLabels{4089, 4090, 4092};
    static constexpr int kIdCut = 4337;
    static constexpr const char* kCutLabel = "裁剪类型";
    static constexpr const char* kNoType = "请选择标记类型!";

    const char* GetCaption() const { return m_bInner ? kInnerCaption : kOuterCaption; }
    // The type captions of the kind.
    std::vector<std::string> GetTypes() const;
    // False without marks (the dialog ends cancelled); else the fields from
    // the first mark, which is remembered for Cancel.
    bool OnInitDialog();
    int GetType() const;
    // Another type chosen in the list: given to the first mark at once.
    void OnTypeChosen(int type);
    // The typed sizes are m_dSize. True when the dialog may close.
    bool OnOK(int type);
    // Puts the first mark back as it was at opening.
    void OnCancel();

    std::array<std::string, 3> m_strLabels;
    std::vector<KFlagData*> m_arrFlag;  // not owned
    std::array<double, 3> m_dSize{};
    std::array<bool, 3> m_bSizeEnabled{};
    int m_nCutType = 0;
    int m_bInner = 1;

private:
    void FillFromFirst();

    int m_nOldType = 0;
    std::array<KData, 3> m_oldValues;
    int m_nOldCut = 0;
};
