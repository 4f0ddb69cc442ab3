/*
 * Counts live guards in one depth shared by all of them. Only the first guard made and the last
 * one destroyed reach the installed display, and a display destroyed while installed uninstalls
 * itself.
 */
#include "platform/ui/kwaitcursor.h"

namespace {
KWaitCursor::Display* g_display = nullptr;
int g_depth = 0;
}  // namespace

KWaitCursor::Display::~Display() {
    if (g_display == this) g_display = nullptr;
}

KWaitCursor::KWaitCursor() {
    if (g_depth++ == 0 && g_display) g_display->ShowWait(true);
}

KWaitCursor::~KWaitCursor() {
    if (--g_depth == 0 && g_display) g_display->ShowWait(false);
}

bool KWaitCursor::IsShown() { return g_depth > 0; }

void KWaitCursor::Install(Display* display) { g_display = display; }

KWaitCursor::Display* KWaitCursor::Installed() { return g_display; }
