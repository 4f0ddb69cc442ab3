/*
 * Turns a program's argument list into a KCommandLineInfo in one pass. Each argument is checked
 * against the known switches in any letter case, and the first other argument becomes the file
 * name. Once "/pt" has been seen, later arguments fill the printer, driver and port names. After
 * the pass, a FileNew that has a file becomes FileOpen.
 */
#include "platform/system/kcommandlineinfo.h"

#include <strings.h>

namespace {
// Whether the argument is the named switch, with '/' or '-' before it.
bool IsSwitch(const std::string& argument, const char* name) {
    // A lone '/' or '-' is not a switch, and the rest must equal the whole name, so "/pt" never
    // matches "p".
    return argument.size() > 1 && (argument[0] == '/' || argument[0] == '-') &&
           strcasecmp(argument.c_str() + 1, name) == 0;
}
}  // namespace

KCommandLineInfo KCommandLineInfo::Parse(const std::vector<std::string>& arguments) {
    KCommandLineInfo info;
    for (const std::string& argument : arguments) {
        if (IsSwitch(argument, "pt")) {
            info.shellCommand = ShellCommand::FilePrintTo;
        } else if (IsSwitch(argument, "p")) {
            info.shellCommand = ShellCommand::FilePrint;
        } else if (IsSwitch(argument, "Embedding")) {
            info.runEmbedded = true;
            info.showSplash = false;
        } else if (IsSwitch(argument, "Automation")) {
            info.runAutomated = true;
            info.showSplash = false;
        } else if (IsSwitch(argument, "nosplash")) {
            info.showSplash = false;
        } else if (info.fileName.empty()) {
            info.fileName = argument;
        } else if (info.shellCommand == ShellCommand::FilePrintTo) {
            // Printer, driver and port, in that order; anything further is
            // left alone.
            std::string* next = info.printerName.empty()  ? &info.printerName
                                : info.driverName.empty() ? &info.driverName
                                : info.portName.empty()   ? &info.portName
                                                          : nullptr;
            // For "/pt a.drw Laser drv lpt1 x", a.drw is the file, Laser, drv and lpt1 fill the
            // three names, and x is ignored.
            if (next) *next = argument;
        }
    }
    // A file with no print switch is opened.
    if (info.shellCommand == ShellCommand::FileNew && !info.fileName.empty()) {
        info.shellCommand = ShellCommand::FileOpen;
    }
    return info;
}

KCommandLineInfo KCommandLineInfo::Parse(int argc, const char* const argv[]) {
    // argv[0] is skipped, and an argc of 0 or 1 yields no arguments.
    return Parse(argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>());
}

bool KCommandLineInfo::IsPrint() const {
    return shellCommand == ShellCommand::FilePrint || shellCommand == ShellCommand::FilePrintTo;
}
