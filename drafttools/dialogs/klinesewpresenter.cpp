/*
 * Fills the seam dialog's fields from a piece's seam data and one edge record, and keeps the two
 * allowances in step while the equal check is set. It decides which corner edits show for the
 * chosen types, and on OK writes the default back and picks each end's corner amount. Without a
 * record, the fields take the default allowance, corner type 0 and cut amounts of 1. Outputs are
 * valid only after OnOK returns true.
 */
#include "drafttools/dialogs/klinesewpresenter.h"

#include "pattern/grading/ksewdata.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kdialognumber.h"

void KLineSewPresenter::OnInitDialog() {
    // Without seam data nothing is filled, the fields keep their initial values, and OnOK closes
    // at once.
    if (!m_pSewData) {
        return;
    }
    m_strDefault = KNumberText::FormatTrimmed(m_pSewData->GetDefaultUserValue());
    m_bUseDefault = m_pSewData->GetUseDefault();
    if (const KSewInfo* info = m_pSewInfo) {
        m_strStartSew = info->startValue.GetData();
        m_strEndSew = info->endValue.GetData();
        m_nStartType = info->startType;
        m_nEndType = info->endType;
        m_strStartCut = info->startCut.GetData();
        m_strEndCut = info->endCut.GetData();
        m_strStartVert = info->startVert.GetData();
        m_strEndVert = info->endVert.GetData();
        m_strStartExtend = info->extend1.GetData();
        m_strEndExtend = info->extend2.GetData();
        m_bHem = info->hem;
        // A hem is offered when the record already is one, when it is the piece's hem record, or
        // when the caller allows a hem and the seam data can take one.
        m_bHemEnable = info->hem || m_pSewInfo == m_pSewData->GetHemInfo() ||
                       (m_bCanHem && m_pSewData->CanHem());
        double start = 0;
        double end = 0;
        // A text that does not read as a number leaves the ends unequal, so typing at the start
        // then no longer copies to the end.
        m_bEqual = KDialogNumber::Read(m_strStartSew, start) &&
                   KDialogNumber::Read(m_strEndSew, end) && start == end;
    } else {
        m_strStartSew = m_strDefault;
        m_strEndSew = m_strDefault;
        m_nStartType = 0;
        m_nEndType = 0;
        m_strStartCut = "1";
        m_strEndCut = "1";
        m_strStartVert.clear();
        m_strEndVert.clear();
        m_strStartExtend.clear();
        m_strEndExtend.clear();
        m_bHem = 0;
        m_bHemEnable = m_bCanHem && m_pSewData->CanHem();
        m_bEqual = 1;
    }
    // A hem can stay checked only where it is enabled.
    if (!m_bHemEnable) {
        m_bHem = 0;
    }
}

std::array<KLineSewPresenter::CornerState, 6> KLineSewPresenter::CornerStates(int startType,
                                                                               int endType) {
    enum { kStartCut, kEndCut, kStartVert, kEndVert, kStartExtend, kEndExtend };
    // Every edit starts hidden and disabled, so an unlisted type shows nothing on its side; start
    // type 3 with end type 7, for example, shows the start cut and both extensions, all enabled.
    std::array<CornerState, 6> states{};
    // The start side first hides its edits and both extensions.
    if (startType == 1 || startType == 2) {
        states[kStartVert] = {true, true};
    } else if (startType == 3) {
        states[kStartCut] = {true, true};
    } else if (startType == 0 || startType == 4 || startType == 5) {
        // Types 0, 4 and 5 show the cut edit greyed out rather than hiding it.
        states[kStartCut] = {true, false};
    }
    if (endType == 1 || endType == 2) {
        states[kEndVert] = {true, true};
    } else if (endType == 3) {
        states[kEndCut] = {true, true};
    } else if (endType == 7) {
        states[kStartExtend] = {true, true};
        states[kEndExtend] = {true, true};
    } else if (endType == 0 || endType == 4 || endType == 5 || endType == 6) {
        states[kEndCut] = {true, false};
    }
    return states;
}

void KLineSewPresenter::OnStartSewChanged(const std::string& text) {
    m_strStartSew = text;
    if (m_bEqual) {
        m_strEndSew = text;
    }
}

void KLineSewPresenter::OnEqualClicked(bool checked) {
    m_bEqual = checked ? 1 : 0;
    if (m_bEqual) {
        m_strEndSew = m_strStartSew;
    }
}

bool KLineSewPresenter::OnOK() {
    if (!m_pSewData) {
        return true;
    }
    double defaultValue = 0;
    // The check comes before any write, so a refused default leaves the seam data untouched.
    if (!KDialogNumber::Check(m_strDefault, defaultValue)) {
        return false;
    }
    m_pSewData->SetDefaultUserValue(defaultValue);
    m_pSewData->SetUseDefault(m_bUseDefault);
    m_strStartValue.clear();
    m_strEndValue.clear();
    // In inner mode both corner outputs stay empty.
    if (m_bInner) {
        // Only the amounts are asked: the corners stay those of the record.
        m_nStartType = m_pSewInfo ? m_pSewInfo->startType : 0;
        m_nEndType = m_pSewInfo ? m_pSewInfo->endType : 0;
        m_bHem = m_pSewInfo ? m_pSewInfo->hem : 0;
        return true;
    }
    // Only types 3, 1 and 2 give the start an amount; other start types leave it empty.
    if (m_nStartType == 3) {
        m_strStartValue = m_strStartCut;
    } else if (m_nStartType == 1 || m_nStartType == 2) {
        m_strStartValue = m_strStartVert;
    }
    if (m_nEndType == 3) {
        m_strEndValue = m_strEndCut;
    } else if (m_nEndType == 1 || m_nEndType == 2) {
        m_strEndValue = m_strEndVert;
    } else if (m_nEndType == 7) {
        m_strStartValue = m_strStartExtend;
        m_strEndValue = m_strEndExtend;
    }
    return true;
}
