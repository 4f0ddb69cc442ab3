/*
 * Stores an action's code and text; reading back returns only the text.
 */
#include "core/model/registry/kaction.h"

KAction::~KAction() = default;

void KAction::_SetAction(int code, const std::string& text) {
    m_code = code;
    m_text = text;
}

void KAction::_GetAction(int /*code*/, std::string& text) const { text = m_text; }
