#include "platform/ui/kfolderchooser.h"

namespace {
KFolderChooser* g_installed = nullptr;
}

KFolderChooser::~KFolderChooser() {
    if (g_installed == this) {
        g_installed = nullptr;
    }
}

void KFolderChooser::Install(KFolderChooser* chooser) {
    g_installed = chooser;
}

KFolderChooser* KFolderChooser::Installed() {
    return g_installed;
}

bool KFolderChooser::Choose(const std::string& title, const std::string& startFolder, std::string& folder) {
    return g_installed && g_installed->ChooseFolder(title, startFolder, folder);
}
