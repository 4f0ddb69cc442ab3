#pragma once

#include <string>

#include "platform/ui/kprompt.h"

// The command line's prompt: every message goes to standard error as one
// line; a question is answered "no". Installs itself while it lives.
class KStderrPrompt : public KPrompt {
public:
    KStderrPrompt();
    ~KStderrPrompt() override;
    KStderrPrompt(const KStderrPrompt&) = delete;
    KStderrPrompt& operator=(const KStderrPrompt&) = delete;

    void ShowMessage(const std::string& text, const std::string& caption, IconEnum icon) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;

private:
    KPrompt* m_previous;
};
