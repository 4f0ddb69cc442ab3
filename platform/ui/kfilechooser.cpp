/*
 * Keeps the installed chooser in one global pointer. Each static Open and Save overload fills in
 * an empty title or start folder and forwards to the full form. That form asks the chooser, or
 * answers false when none is installed.
 */
#include "platform/ui/kfilechooser.h"

namespace {
KFileChooser* g_installedFileChooser = nullptr;
}

KFileChooser::~KFileChooser() {
    // The destructor clears the pointer only when this chooser is the installed one. Destroying it
    // then leaves no dangling pointer, and destroying any other chooser leaves the installed one
    // in place.
    if (g_installedFileChooser == this) {
        g_installedFileChooser = nullptr;
    }
}

void KFileChooser::Install(KFileChooser* chooser) {
    g_installedFileChooser = chooser;
}

KFileChooser* KFileChooser::Installed() {
    return g_installedFileChooser;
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
    return g_installedFileChooser &&
           g_installedFileChooser->ChooseOpen(title, filter, defaultExtension, startFolder, path);
}

int KFileChooser::ChosenFilter() {
    // With no chooser installed this still answers 1, the first filter.
    return g_installedFileChooser ? g_installedFileChooser->GetChosenFilter() : 1;
}

bool KFileChooser::Save(const std::string& filter, const std::string& defaultExtension,
                        const std::string& suggestedName, std::string& path) {
    return Save(filter, defaultExtension, std::string(), suggestedName, path);
}

bool KFileChooser::Save(const std::string& filter, const std::string& defaultExtension,
                        const std::string& startFolder, const std::string& suggestedName,
                        std::string& path) {
    return g_installedFileChooser &&
           g_installedFileChooser->ChooseSave(filter, defaultExtension, startFolder, suggestedName, path);
}
