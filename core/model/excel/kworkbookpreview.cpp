/*
 * Keeps one preview for the whole process; Install replaces it, and a preview's destructor clears
 * it only while it is still the installed one.
 */
#include "core/model/excel/kworkbookpreview.h"

namespace {
KWorkbookPreview* g_installedWorkbookPreview = nullptr;
}

KWorkbookPreview::~KWorkbookPreview() {
    if (g_installedWorkbookPreview == this) {
        g_installedWorkbookPreview = nullptr;
    }
}

void KWorkbookPreview::Install(KWorkbookPreview* preview) {
    g_installedWorkbookPreview = preview;
}

KWorkbookPreview* KWorkbookPreview::Installed() {
    return g_installedWorkbookPreview;
}
