/*
 * Keeps the installed prompt in a global pointer that the destructor clears, and the static calls
 * forward to it. Without one, Message shows nothing, Ask answers false and AskWithCancel answers
 * Cancel.
 */
#include "platform/ui/kprompt.h"

namespace {
KPrompt* g_installedPrompt = nullptr;
}

KPrompt::~KPrompt() {
    if (g_installedPrompt == this) {
        g_installedPrompt = nullptr;
    }
}

void KPrompt::Install(KPrompt* prompt) {
    g_installedPrompt = prompt;
}

KPrompt* KPrompt::Installed() {
    return g_installedPrompt;
}

void KPrompt::Message(const std::string& text, const std::string& caption, IconEnum icon) {
    if (g_installedPrompt) {
        g_installedPrompt->ShowMessage(text, caption, icon);
    }
}

// The default answer for a prompt that offers no cancel asks yes or no and never returns Cancel.
KPrompt::AnswerEnum KPrompt::AskYesNoCancel(const std::string& text, const std::string& caption) {
    return AskYesNo(text, caption) ? AnswerEnum::Yes : AnswerEnum::No;
}

KPrompt::AnswerEnum KPrompt::AskWithCancel(const std::string& text, const std::string& caption) {
    return g_installedPrompt ? g_installedPrompt->AskYesNoCancel(text, caption) : AnswerEnum::Cancel;
}

bool KPrompt::Ask(const std::string& text, const std::string& caption) {
    return g_installedPrompt && g_installedPrompt->AskYesNo(text, caption);
}
