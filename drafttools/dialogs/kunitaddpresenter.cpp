/*
 * Checks the add-or-edit unit form on OK. In add mode, the name must be non-empty and not already
 * used in the chosen kind's table. In both modes, the ratio must be a positive number. Each
 * refusal shows a prompt and returns false before any field is written, so the stored name, kind
 * and ratio change only when every check passes.
 */
#include "drafttools/dialogs/kunitaddpresenter.h"

#include "core/model/values/kangleunittable.h"
#include "core/model/values/klenunittable.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kdialognumber.h"
#include "platform/ui/kprompt.h"

namespace {
// A null table counts as holding no names, so the duplicate check then passes.
template <class Table>
bool HasName(const Table* table, const std::string& name) {
    if (!table) {
        return false;
    }
    for (int i = 0; i < table->GetCount(); ++i) {
        if (table->GetAt(i)->GetUintName() == name) {
            return true;
        }
    }
    return false;
}
}  // namespace

bool KUnitAddPresenter::OnOK(const std::string& name, const std::string& ratio, bool lengthChecked) {
    // Any mode other than 1 counts as adding; in edit mode, the name and kind are neither checked
    // nor stored.
    const bool add = m_nMode != 1;
    if (add && name.empty()) {
        KPrompt::Message("请输入单位名称!");
        return false;
    }
    double value = 0;
    // A ratio made only of blanks counts as missing, not as a bad number.
    if (KNumberText::Trim(ratio).empty()) {
        KPrompt::Message("请输入单位比例值!");
        return false;
    }
    if (!KDialogNumber::Check(ratio, value)) {
        return false;
    }
    // A unit of no size or a negative one would divide by zero or flip
    // every converted value.
    if (value <= 0) {
        KPrompt::Message("请输入单位比例值!");
        return false;
    }
    if (add) {
        const int kind = lengthChecked ? 0 : 1;
        if (kind == 0 && HasName(m_pLenTable, name)) {
            KPrompt::Message("该名称的长度单位已经存在!");
            return false;
        }
        if (kind == 1 && HasName(m_pAngTable, name)) {
            KPrompt::Message("该名称的角度单位已经存在!");
            return false;
        }
        m_nKind = kind;
        m_strName = name;
    }
    m_dRatio = value;
    return true;
}
