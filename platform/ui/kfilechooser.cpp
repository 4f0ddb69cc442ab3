#include "platform/ui/kfilechooser.h"

namespace {
KFileChooser* g_installed = nullptr;
}

KFileChooser::~KFileChooser() {
    if (g_installed == this) {
        g_installed = nullptr;
    }
}

void KFileChooser::Install(KFileChooser* chooser) {
    g_installed = chooser;
}

KFileChooser* KFileChooser::Installed() {
    return g_installed;
}

bool KFileChooser::Open(const std::string& filter, const std::string& defaultExtension,
                        std::string& path) {
    return Open(filter, defaultExtension, std::string(), path);
}

bool KFileChooser::Open(const std::string& filter, const std::string& defaultExtension,
                        const std::string& startFolder, std::string& path) {
    return Open(std::string(), filter, defaultExtension, startFolder, path);
}

bool KFileChooser::Open(const std::string& title, const std::string& filter,
                        const std::string& defaultExtension, const std::string& startFolder,
                        std::string& path) {
    return g_installed && g_installed->ChooseOpen(title, filter, defaultExtension, startFolder, path);
}

int KFileChooser::ChosenFilter() {
    return g_installed ? g_installed->GetChosenFilter() : 1;
}

bool KFileChooser::Save(const std::string& filter, const std::string& defaultExtension,
                        const std::string& suggestedName, std::string& path) {
    return g_installed && g_installed->ChooseSave(filter, defaultExtension, suggestedName, path);
}
