#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ui/kprompt.h"

// A prompt for tests: records every text shown or asked, and whether the wait
// cursor was up at it, and answers questions from a script (then "no" when the
// script runs out). Installs itself while it lives.
class KRecordingPrompt : public KPrompt {
public:
    KRecordingPrompt();
    ~KRecordingPrompt() override;

    void ShowMessage(const std::string& text, const std::string& caption, IconEnum icon) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    // Answers from its own script, Cancel when that runs out; recorded among
    // the questions.
    AnswerEnum AskYesNoCancel(const std::string& text, const std::string& caption) override;

    void QueueAnswer(bool yes) { m_answers.push_back(yes); }
    void QueueAnswer(AnswerEnum answer) { m_threeWayAnswers.push_back(answer); }

    const std::vector<std::string>& Messages() const { return m_messages; }
    const std::vector<std::string>& Captions() const { return m_captions; }
    const std::vector<IconEnum>& Icons() const { return m_icons; }
    const std::vector<std::string>& Questions() const { return m_questions; }
    // One per message and question, in the order they came: the wait cursor
    // shown at it.
    const std::vector<bool>& WaitCursorAtPrompts() const { return m_waitCursor; }

private:
    KPrompt* m_previous = nullptr;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_captions;  // one per message
    std::vector<IconEnum> m_icons;         // one per message
    std::vector<std::string> m_questions;
    std::vector<bool> m_waitCursor;
    std::deque<bool> m_answers;
    std::deque<AnswerEnum> m_threeWayAnswers;
};
