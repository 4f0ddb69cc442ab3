#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <utility>

// A program of the suite started on the test display (KXDisplay) as a user
// starts it, in a process of its own, with the display's fresh HOME.
class KXProgram {
public:
    explicit KXProgram(QString path, QStringList arguments = {});
    // Killed if it still runs.
    ~KXProgram();
    KXProgram(const KXProgram&) = delete;
    KXProgram& operator=(const KXProgram&) = delete;

    // Runs only on that processor, from the next start on.
    void SetProcessor(int processor);
    bool Start();
    // A window of the process whose title holds the text is on the screen;
    // false once the time is up or the process ended first.
    bool WaitForWindow(const QString& titlePart, int timeoutMs = 60000);
    bool IsRunning() const;
    // Closed as the window manager's close button closes it (the window's
    // delete request), then waited for: true for a normal exit, code 0.
    bool Close(const QString& titlePart, int timeoutMs = 60000);
    int GetExitCode() const;
    // What it wrote to its standard output and error so far.
    QString GetOutput();
    // The process's windows on the screen, for a failure's message: each
    // viewable one's X id and title.
    QString DescribeWindows() const;
    // The viewable top-level windows of the process with the title part
    // (X window ids) and their titles.
    QList<std::pair<unsigned long, QString>> FindWindows(const QString& titlePart) const;

private:
    unsigned long FindWindow(const QString& titlePart) const;

    QString m_path;
    QStringList m_arguments;
    QProcess m_process;
    QString m_output;
};
