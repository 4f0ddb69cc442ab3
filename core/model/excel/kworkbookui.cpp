/*
 * Holds the one installed KWorkbookUi; a destroyed UI clears the pointer only when it is still the
 * installed one.
 */
#include "core/model/excel/kworkbookui.h"

namespace {
KWorkbookUi* g_installedWorkbookUi = nullptr;
}

KWorkbookUi::~KWorkbookUi() {
    if (g_installedWorkbookUi == this) {
        g_installedWorkbookUi = nullptr;
    }
}

void KWorkbookUi::Install(KWorkbookUi* ui) {
    g_installedWorkbookUi = ui;
}

KWorkbookUi* KWorkbookUi::Installed() {
    return g_installedWorkbookUi;
}
