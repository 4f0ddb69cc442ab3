#pragma once

#include <string>

class KAngleUnitTable;
class KLenUnitTable;

// The add or edit form of one unit without its window: name, ratio and kind,
// and the checks on OK (each refusal shown, the dialog stays).
class KUnitAddPresenter {
public:
    static constexpr int kIdDialog = 4351;
    static constexpr int kIdName = 4355;
    static constexpr int kIdRatio = 4356;
    static constexpr int kIdLength = 4358;
    static constexpr int kIdAngle = 4360;
    static constexpr int kIdNameLabel = 8000;
    static constexpr int kIdRatioLabel = 8001;
    static constexpr int kIdKindLabel = 8002;
    static constexpr const char* kAddCaption = "添加单位";
    static constexpr const char* kEditCaption = "编辑单位";

    // 0 add, 1 edit.
    int m_nMode = 0;
    // 0 length, 1 angle.
    int m_nKind = 0;
    std::string m_strName;
    double m_dRatio = 1.0;
    // The tables new names are checked against; not owned.
    KLenUnitTable* m_pLenTable = nullptr;
    KAngleUnitTable* m_pAngTable = nullptr;

    const char* GetCaption() const { return m_nMode == 1 ? kEditCaption : kAddCaption; }
    // The typed name, ratio and kind button; true when the dialog may close
    // with the fields taken.
    bool OnOK(const std::string& name, const std::string& ratio, bool lengthChecked);
};
