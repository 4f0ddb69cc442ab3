/*
 * A command-line prompt that writes each message as one line on standard error and answers every
 * question with no. It installs itself when constructed and restores the previously installed
 * prompt when destroyed, so instances must be destroyed in the reverse order of their creation.
 */
#include "apps/layport/convert/kstderrprompt.h"

#include <cstdio>

KStderrPrompt::KStderrPrompt() : m_previous(Installed()) {
    Install(this);
}

KStderrPrompt::~KStderrPrompt() {
    Install(m_previous);
}

void KStderrPrompt::ShowMessage(const std::string& text, const std::string& caption, IconEnum) {
    const std::string line = (caption.empty() ? text : caption + ": " + text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

bool KStderrPrompt::AskYesNo(const std::string& text, const std::string& caption) {
    ShowMessage(text, caption, IconEnum::None);
    return false;
}
