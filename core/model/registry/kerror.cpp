/*
 * Stores one error's code, caption and message, and shows the message through the prompt the
 * program installed.
 */
#include "core/model/registry/kerror.h"

#include "platform/ui/kprompt.h"

KError::~KError() = default;

// Each call replaces all three fields; before any call the getter answers 0 and two empty strings.
void KError::_SetErrorInfo(int code, const std::string& caption, const std::string& message) {
    m_code = code;
    m_caption = caption;
    m_message = message;
}

void KError::_GetErrorInfo(int& code, std::string& caption, std::string& message) const {
    code = m_code;
    caption = m_caption;
    message = m_message;
}

void KError::Report() const {
    if (KPrompt::Installed() != nullptr) {
        KPrompt::Message(m_message, m_caption, KPrompt::IconEnum::Warning);
    }
}
