/*
 * Prepares the data behind naming a new measurement. OnInitDialog reads the offered names from the
 * formula file, measures every item into its text and sums the signed, shown values into the
 * total. GetCaption reports the current unit for the value type, and OnOK checks the typed name
 * against the existing simple data names before keeping it. GetNames and GetTotal stay empty until
 * OnInitDialog has run.
 */
#include "drafttools/dialogs/kmeasuredatapresenter.h"

#include "core/model/formula/kformulaitems.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/kangleunit.h"
#include "core/model/values/kdata.h"
#include "core/model/values/klenunit.h"
#include "core/model/values/ksimpledata.h"
#include "drafttools/dialogs/kmeasuresizes.h"
#include "platform/ui/kprompt.h"

std::string KMeasureDataPresenter::GetCaption() const {
    // The angle unit is used for angle data and the length unit for everything else.
    const KLenUnit* unit = m_nDataType == kDataAngle ? KGlobalData::GetSysCurrAngUnit()
                                                     : KGlobalData::GetSysCurrLenUnit();
    if (!unit) {
        return kCaption;
    }
    return std::string("测量\t\t\t") + (m_nDataType == kDataAngle ? "角度单位:" : "长度单位:") +
           unit->GetUintName();
}

std::vector<std::string> KMeasureDataPresenter::ReadMeasureNames(const std::string& text) {
    constexpr std::string_view kKey = "MEASURENAME=\"";
    std::vector<std::string> names;
    size_t from = 0;
    // The search resumes after each list's closing quote. For example, MEASURENAME="a|b|" gives
    // "a" and "b", and MEASURENAME="|c" gives "" and "c".
    while ((from = text.find(kKey, from)) != std::string::npos) {
        const size_t start = from + kKey.size();
        const size_t close = text.find('"', start);
        if (close == std::string::npos) {
            break;
        }
        const std::string list = text.substr(start, close - start);
        size_t piece = 0;
        size_t bar = 0;
        while ((bar = list.find('|', piece)) != std::string::npos) {
            names.push_back(list.substr(piece, bar - piece));
            piece = bar + 1;
        }
        if (piece < list.size()) {
            names.push_back(list.substr(piece));
        }
        from = close + 1;
    }
    return names;
}

void KMeasureDataPresenter::OnInitDialog() {
    std::string text;
    // A formula file that cannot be read leaves no names, and it also replaces any names from an
    // earlier call.
    m_names = KFormulaItemS::ReadFormulaFile(text) ? ReadMeasureNames(text) : std::vector<std::string>();
    double total = 0;
    for (KMeasureItem& item : m_items) {
        // UpdateText fills item.Text and returns that shown, rounded value, and Sign -1 subtracts
        // it. For example, 10.5 with sign 1 and 3.25 with sign -1 give 7.25.
        total += item.UpdateText(m_nDataType) * item.Sign;
    }
    m_total = KMeasureSizes::Format(total);
}

bool KMeasureDataPresenter::OnOK(const std::string& name) {
    if (name.empty()) {
        KPrompt::Message("请输入变量名!", "输入提示", KPrompt::IconEnum::Information);
        return false;
    }
    // Without a simple data list there is nothing to clash with. Null entries are skipped, and
    // names must match exactly to count as duplicates.
    if (const auto* list = KGlobalData::GetSimpleDataList()) {
        for (const KSimpleData* value : *list) {
            if (value && value->GetDataName() == name) {
                KPrompt::Message("该变量名已经存在,请重新输入变量名!", "输入提示",
                                 KPrompt::IconEnum::Information);
                return false;
            }
        }
    }
    // The name is stored only after both checks pass, so a refused name leaves the earlier one in
    // place.
    m_strVarName = name;
    return true;
}
