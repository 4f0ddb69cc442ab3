/*
 * Converts lengths between stored millimetres and the current length unit, falling back to
 * millimetres when no unit is current. It moves a symbol's or facing line's values into the dialog
 * fields on opening and stores them back on OK. The simulation dialog turns the typed count into a
 * positive count or -1 for automatic.
 */
#include "drafttools/dialogs/kpieceoptionpresenters.h"

#include "core/model/geometry/kmath.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/klenunit.h"
#include "pattern/model/ksymboldata.h"
#include "pattern/model/kzhikoulinedata.h"
#include "platform/ui/kdialognumber.h"

std::string KPieceOptionUnit::Name() {
    const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit();
    return unit ? unit->GetUintName() : "毫米";
}

double KPieceOptionUnit::ToUser(double mm) {
    const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit();
    return unit ? unit->ConvertOut(mm) : mm;
}

double KPieceOptionUnit::ToMm(double user) {
    const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit();
    return unit ? unit->ConvertIn(user) : user;
}

void KSymbolPresenter::OnInitDialog() {
    m_strUnit = KPieceOptionUnit::Name();
    if (!m_pSymbol) {
        return;
    }
    // When m_bKeepName is set, a name the caller put in m_strName survives opening.
    if (!m_bKeepName) {
        m_strName = m_pSymbol->GetShapeName();
    }
    m_dSize = KPieceOptionUnit::ToUser(m_pSymbol->GetSize());
    m_dOffsetX = KPieceOptionUnit::ToUser(m_pSymbol->GetOffsetX());
    m_dOffsetY = KPieceOptionUnit::ToUser(m_pSymbol->GetOffsetY());
    // The rotation is shown through KMath::Angle, and OnOK stores it back through KMath::Radian.
    m_dAngle = KMath::Angle(m_pSymbol->GetRotation());
    m_nCutType = m_pSymbol->GetCutFlag() ? 1 : 0;
}

void KSymbolPresenter::OnOK() {
    if (!m_pSymbol) {
        return;
    }
    m_pSymbol->SetSize(KPieceOptionUnit::ToMm(m_dSize));
    m_pSymbol->SetOffset(KPieceOptionUnit::ToMm(m_dOffsetX), KPieceOptionUnit::ToMm(m_dOffsetY));
    m_pSymbol->SetRotation(KMath::Radian(m_dAngle));
    m_pSymbol->SetCutFlag(m_nCutType != 0 ? 1 : 0);
}

void KZhiKouPresenter::OnInitDialog() {
    // The trims are reset before the null check, so a dialog without a line opens on entry 0.
    // m_dWidth keeps whatever it held.
    m_nHead = 0;
    m_nTail = 0;
    m_strUnit = KPieceOptionUnit::Name();
    if (!m_pLine) {
        return;
    }
    m_dWidth = KPieceOptionUnit::ToUser(m_pLine->GetWidth());
    // List entry 0 means trim, so a set cut flag maps to 0 and a cleared one to 1; OnOK maps them
    // back the same way.
    m_nHead = m_pLine->GetCutStart() ? 0 : 1;
    m_nTail = m_pLine->GetCutEnd() ? 0 : 1;
}

void KZhiKouPresenter::OnOK() {
    if (!m_pLine) {
        return;
    }
    m_pLine->SetWidth(KPieceOptionUnit::ToMm(m_dWidth));
    m_pLine->SetCutStart(m_nHead == 0 ? 1 : 0);
    m_pLine->SetCutEnd(m_nTail == 0 ? 1 : 0);
}

std::string KSimulatePresenter::GetCountText() const {
    // The edit shows 5 when the count is automatic.
    return m_nCount > 0 ? std::to_string(m_nCount) : "5";
}

bool KSimulatePresenter::OnOK(bool automatic, const std::string& countText) {
    double typed = -1;
    if (!automatic && !KDialogNumber::Check(countText, typed)) {
        return false;
    }
    // When the count is automatic, typed stays -1 and the count becomes -1. A value below 1 also
    // falls back to -1, as does one of 1e9 or more, which would overflow int. Fractions are
    // truncated: 12.7 becomes 12.
    const int count = typed >= 1 && typed < 1e9 ? static_cast<int>(typed) : -1;
    m_nCount = automatic ? -1 : count;
    return true;
}
