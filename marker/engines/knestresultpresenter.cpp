/*
 * Passes the result dialog's controls on to the task it was given and keeps the list of attempt
 * rows. The time-limit text is parsed into the dialog's field and the task's limit, and each added
 * row is stored and then handed to the display hook.
 */
#include "marker/engines/knestresultpresenter.h"

#include "marker/engines/knesttask.h"
#include "platform/text/knumbertext.h"

KNestResultPresenter::KNestResultPresenter(KNestTask* task) : m_task(task) {
    if (m_task) m_nTimeLimit = m_task->GetTimeLimit();
}

void KNestResultPresenter::OnTimeLimitChanged(const std::string& text) {
    m_nTimeLimit = KNumberText::ParseInt(text);
    if (m_task) m_task->SetTimeLimit(m_nTimeLimit);
}

void KNestResultPresenter::OnStart() {
    if (m_task && !m_task->IsRunning()) m_task->Start();
}

void KNestResultPresenter::OnPause() {
    if (m_task) m_task->Pause();
}

void KNestResultPresenter::OnContinue() {
    if (m_task) m_task->Continue();
}

void KNestResultPresenter::OnStop() {
    if (m_task) m_task->Stop();
}

void KNestResultPresenter::AddRow(int number, double lengthMetres, double utilisation) {
    // Both values are fixed to three decimals.
    Row row{"第" + std::to_string(number) + "次",
            "长度" + KNumberText::FormatFixed(lengthMetres, 3) + "米",
            "利用率" + KNumberText::FormatFixed(utilisation, 3) + " %"};
    m_rows.push_back(row);
    if (m_onRow) m_onRow(row);
}
