/*
 * Records prompts for tests: the constructor installs this prompt over whichever one was
 * installed, and the destructor puts that one back. Each call appends to its own record and to the
 * shared wait-cursor list, so that list interleaves messages and questions in call order.
 */
#include "platform/testing/krecordingprompt.h"

#include "platform/ui/kwaitcursor.h"

KRecordingPrompt::KRecordingPrompt() : m_previous(KPrompt::Installed()) {
    KPrompt::Install(this);
}

KRecordingPrompt::~KRecordingPrompt() {
    // Restores the previous prompt only while this one is still installed, so a prompt installed
    // after it stays in place.
    if (KPrompt::Installed() == this) {
        KPrompt::Install(m_previous);
    }
}

void KRecordingPrompt::ShowMessage(const std::string& text, const std::string& caption,
                                   IconEnum icon) {
    m_messages.push_back(text);
    m_waitCursor.push_back(KWaitCursor::IsShown());
    m_captions.push_back(caption);
    m_icons.push_back(icon);
}

bool KRecordingPrompt::AskYesNo(const std::string& text, const std::string&) {
    m_questions.push_back(text);
    m_waitCursor.push_back(KWaitCursor::IsShown());
    if (m_answers.empty()) {
        return false;
    }
    bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

KPrompt::AnswerEnum KRecordingPrompt::AskYesNoCancel(const std::string& text, const std::string&) {
    m_questions.push_back(text);
    m_waitCursor.push_back(KWaitCursor::IsShown());
    if (m_threeWayAnswers.empty()) {
        return AnswerEnum::Cancel;
    }
    const AnswerEnum answer = m_threeWayAnswers.front();
    m_threeWayAnswers.pop_front();
    return answer;
}
