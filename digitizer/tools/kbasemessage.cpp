/*
 * Registers the most recently constructed bridge and forwards each static facade to its virtual
 * hook. Each facade gives null, 0 or no action while no bridge is registered.
 */
#include "digitizer/tools/kbasemessage.h"

#include "digitizer/tools/kbasewnd.h"

KBaseMessage* KBaseMessage::s_instance = nullptr;

KBaseWnd::~KBaseWnd() = default;

KBaseMessage::KBaseMessage() {
    s_instance = this;
}

// Only the registered bridge unregisters itself, so destroying an older one keeps a newer one
// reachable.
KBaseMessage::~KBaseMessage() {
    if (s_instance == this) s_instance = nullptr;
}

KBaseWnd* KBaseMessage::GetWnd() {
    return s_instance ? s_instance->_GetWnd() : nullptr;
}

KDC* KBaseMessage::GetKDC(KSurface* surface) {
    return s_instance ? s_instance->_GetKDC(surface) : nullptr;
}

void KBaseMessage::Refresh(int erase) {
    if (s_instance) s_instance->_Refresh(erase);
}

void KBaseMessage::EraseBkgnd() {
    if (s_instance) s_instance->_EraseBkgnd();
}

void KBaseMessage::SendMessage(unsigned type, unsigned wParam, long lParam) {
    if (s_instance) s_instance->_SendMessage(type, wParam, lParam);
}

unsigned KBaseMessage::SetIconCursor(unsigned id) {
    return s_instance ? s_instance->_SetIconCursor(id) : 0;
}
