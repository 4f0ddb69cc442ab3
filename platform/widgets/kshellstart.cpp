/*
 * Carries out the command line's shell command through the program's actions. HandOver first
 * offers a file to a running copy. Run then either prints and ends, or shows the window, opens the
 * file and listens on the channel for files from later starts.
 */
#include "platform/widgets/kshellstart.h"

#include <QFileInfo>
#include <QWidget>

#include <utility>

#include "platform/widgets/kpageprinting.h"

namespace {
QString FileOf(const KCommandLineInfo& info) { return QString::fromStdString(info.fileName); }
}  // namespace

KShellStart::KShellStart(const QString& program, KCommandLineInfo info)
    : m_info(std::move(info)),
      m_channel(program) {}

std::function<bool(const QString& printer)> KShellStart::PrintWith(KPagePrinting& printing) {
    // The returned function holds printing by reference, so the page printing must outlive it. An
    // empty printer name calls Print(false); any other name calls PrintTo.
    return [&printing](const QString& printer) {
        return printer.isEmpty() ? printing.Print(false) : printing.PrintTo(printer);
    };
}

KShellStart::Actions KShellStart::WindowActions(QWidget& window, std::function<bool(const QString& path)> open,
                                                KPagePrinting& printing) {
    Actions actions;
    actions.open = std::move(open);
    actions.print = PrintWith(printing);
    actions.show = [&window] { window.showMaximized(); };
    actions.window = &window;
    return actions;
}

bool KShellStart::HandOver() const {
    if (m_info.shellCommand != KCommandLineInfo::ShellCommand::FileOpen) return false;
    // The running copy has a folder of its own: it gets the whole path.
    return m_channel.Send(QFileInfo(FileOf(m_info)).absoluteFilePath());
}

int KShellStart::Run(const Actions& actions) {
    // Print stops at the first failure: a file that does not open is never printed. This path
    // neither shows the window nor listens.
    if (m_info.IsPrint()) {
        const bool printed =
            actions.open(FileOf(m_info)) && actions.print(QString::fromStdString(m_info.printerName));
        return printed ? 0 : 1;
    }
    if (actions.show) actions.show();
    if (m_info.shellCommand == KCommandLineInfo::ShellCommand::FileOpen && !actions.open(FileOf(m_info))) {
        return 1;
    }
    QWidget* window = actions.window;
    // The handler copies open and the window pointer, so it does not depend on actions outliving
    // Run.
    m_channel.Listen([open = actions.open, window](const QString& path) {
        if (window) {
            // Only the minimised flag is cleared, so a maximised window comes back maximised
            // before it is raised.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->raise();
            window->activateWindow();
        }
        open(path);
    });
    return kRun;
}
