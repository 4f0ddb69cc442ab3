#pragma once

#include <QString>

#include <functional>

#include "platform/system/kcommandlineinfo.h"
#include "platform/widgets/ksingleinstance.h"

class KPagePrinting;
class QWidget;

// A program's start as its command line asks: a file is handed to the copy
// of the program already running for this user, or opened, or printed with
// the program ending after; a program that goes on then takes the files that
// later starts hand over.
class KShellStart {
public:
    // Run's answer when the program goes on into its event loop.
    static constexpr int kRun = -1;

    struct Actions {
        // The program's own open of a file; on failure it has told the user
        // why.
        std::function<bool(const QString& path)> open;
        // The program's print command straight to the printer, on the named
        // printer (empty: the default one); false when nothing printed.
        std::function<bool(const QString& printer)> print;
        // Shows the main window (and what shows with it) before any file
        // opens.
        std::function<void()> show;
        // The main window, brought to the front when a later start hands it
        // a file.
        QWidget* window = nullptr;
    };

    // The print command of a program that prints through the page
    // printing: straight to the default printer, or to the named one.
    static std::function<bool(const QString& printer)> PrintWith(KPagePrinting& printing);
    // A program whose window shows maximised, with its open and printing.
    static Actions WindowActions(QWidget& window, std::function<bool(const QString& path)> open,
                                 KPagePrinting& printing);

    // The program's name keeps its channel apart from the other programs'.
    KShellStart(const QString& program, KCommandLineInfo info);

    const KCommandLineInfo& GetInfo() const { return m_info; }
    KSingleInstance& GetChannel() { return m_channel; }

    // True when a running copy of the program took the file named to open:
    // this start then ends.
    bool HandOver() const;
    // The command line's shell command: kRun, or the program's exit status
    // (1 when the file does not open or nothing printed).
    int Run(const Actions& actions);

private:
    KCommandLineInfo m_info;
    KSingleInstance m_channel;
};
