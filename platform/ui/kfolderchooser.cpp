/*
 * Keeps the installed folder chooser in a global pointer. Choose asks it and answers false without
 * one, and the destructor clears the pointer when the installed chooser goes away.
 */
#include "platform/ui/kfolderchooser.h"

namespace {
KFolderChooser* g_installedFolderChooser = nullptr;
}

KFolderChooser::~KFolderChooser() {
    if (g_installedFolderChooser == this) {
        g_installedFolderChooser = nullptr;
    }
}

void KFolderChooser::Install(KFolderChooser* chooser) {
    g_installedFolderChooser = chooser;
}

KFolderChooser* KFolderChooser::Installed() {
    return g_installedFolderChooser;
}

bool KFolderChooser::Choose(const std::string& title, const std::string& startFolder, std::string& folder) {
    return g_installedFolderChooser && g_installedFolderChooser->ChooseFolder(title, startFolder, folder);
}
