#pragma once

#include <string>
#include <vector>

// What a program's command line asks for, read the way the document
// framework reads it: the first argument that is not a switch names the
// file; after "/pt" the next ones name the printer, its driver and its port.
// A switch starts with '/' or '-' and is known by its name in any letter
// case; since paths here also start with '/', an argument that is not one of
// the known switches is a file name, not an unknown switch.
struct KCommandLineInfo {
    enum class ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo };

    ShellCommand shellCommand = ShellCommand::FileNew;
    std::string fileName;
    std::string printerName;
    std::string driverName;
    std::string portName;
    // Cleared by an embedded or automated start and by the suite's own
    // "-nosplash".
    bool showSplash = true;
    bool runEmbedded = false;
    bool runAutomated = false;

    // The arguments after the program's name.
    static KCommandLineInfo Parse(const std::vector<std::string>& arguments);
    // A program's own argument vector, its name first (after the toolkit
    // took out the arguments that are its own).
    static KCommandLineInfo Parse(int argc, const char* const argv[]);
    // A command that prints the file and ends, with no window.
    bool IsPrint() const;
};
