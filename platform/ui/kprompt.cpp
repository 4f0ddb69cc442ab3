#include "platform/ui/kprompt.h"

namespace {
KPrompt* g_installed = nullptr;
}

KPrompt::~KPrompt() {
    if (g_installed == this) {
        g_installed = nullptr;
    }
}

void KPrompt::Install(KPrompt* prompt) {
    g_installed = prompt;
}

KPrompt* KPrompt::Installed() {
    return g_installed;
}

void KPrompt::Message(const std::string& text, const std::string& caption, IconEnum icon) {
    if (g_installed) {
        g_installed->ShowMessage(text, caption, icon);
    }
}

KPrompt::AnswerEnum KPrompt::AskYesNoCancel(const std::string& text, const std::string& caption) {
    return AskYesNo(text, caption) ? AnswerEnum::Yes : AnswerEnum::No;
}

KPrompt::AnswerEnum KPrompt::AskWithCancel(const std::string& text, const std::string& caption) {
    return g_installed ? g_installed->AskYesNoCancel(text, caption) : AnswerEnum::Cancel;
}

bool KPrompt::Ask(const std::string& text, const std::string& caption) {
    return g_installed && g_installed->AskYesNo(text, caption);
}
