#pragma once

#include "platform/ui/kprompt.h"

// The programs' prompt: a QMessageBox run through the dialog runner, over the
// active window.
class KMessageBoxPrompt : public KPrompt {
public:
    void ShowMessage(const std::string& text, const std::string& caption, IconEnum icon) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    AnswerEnum AskYesNoCancel(const std::string& text, const std::string& caption) override;
};
