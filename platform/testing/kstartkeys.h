#pragma once

// A program of the suite started on the test display as a user starts it,
// and a command key typed some time after its window maps: the key reaches
// its command, whose dialog shows on the X server. The start-up races of
// the window manager's activation and the program's own maps show best
// when the program runs slow, so a start may have the processor it runs on
// kept busy.

#include <QPoint>
#include <QString>
#include <QStringList>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// The program and the command its key opens.
struct KStartKeysProgram {
    QString path;
    // A part of the main window's title.
    QString windowTitle;
    // The whole title of the start-up picture's window; empty for a
    // program without one.
    QString pictureTitle;
    // xdotool's name of the command key, and the whole title of the
    // dialog the command opens.
    QString key;
    QString dialogTitle;
};

// One start.
struct KStartKeysTry {
    QStringList arguments;
    // The start-up picture shows: the first key closes it.
    bool picture = false;
    // Where the pointer rests from before the start on.
    QPoint pointer;
    // How long after the main window maps the key is typed.
    int keyDelayMs = 500;
    // The program and the window manager share one processor with threads
    // that keep it busy.
    bool busy = false;
    // Message boxes of this whole title that each start shows before the
    // command can run (a device the machine does not have), each answered
    // with Return as it shows, the first after the key's delay.
    QString boxTitle;
    int boxes = 0;
};

// Threads that keep one processor of those the test may use busy while
// they live, and the window manager moved onto it.
class KBusyProcessor {
public:
    KBusyProcessor();
    ~KBusyProcessor();
    KBusyProcessor(const KBusyProcessor&) = delete;
    KBusyProcessor& operator=(const KBusyProcessor&) = delete;

    int GetProcessor() const { return m_processor; }

private:
    int m_processor = 0;
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
    std::vector<int> m_moved;  // processes moved onto the processor
};

// Empty when the key (after the one that closes the picture) opened the
// command's dialog, which Escape then closed, and the program closed
// normally; otherwise what went wrong, with where the X server sends the
// keys and the program's windows.
std::string StartAndTypeTheKey(const KStartKeysProgram& program, const KStartKeysTry& start);

// When a start's key is typed, and whether its processor is kept busy.
struct KStartMoment {
    int keyDelayMs;
    bool busy;
};

// Starts the program once for each moment, each start as `each` says but
// for its moment and its pointer, which rests at the points in turn from
// the first given on: every start that loses the keys fails the test,
// saying which start it was and why.
void ExpectEveryStartTakesTheKeys(const KStartKeysProgram& program, const KStartKeysTry& each,
                                  const std::vector<KStartMoment>& moments, const std::vector<QPoint>& pointers,
                                  size_t firstPointer = 0);
