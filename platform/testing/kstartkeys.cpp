/*
 * Starts a suite program on the X display as a user would, with the pointer placed first and, if
 * asked, with one processor kept busy. It then drives the program with synthetic keys: it closes a
 * start-up picture, answers each message box with Return, types the command key, and checks that
 * the command's dialog opens and that Escape closes it. KBusyProcessor pins spinning threads and
 * the test's openbox children to one processor, and StartAndTypeTheKey puts the program on that
 * same processor. Each failed step returns a sentence naming the key route and the program's
 * windows. ExpectEveryStartTakesTheKeys repeats a start for each moment and fails the test on any
 * nonempty result.
 */
#include "platform/testing/kstartkeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include "platform/testing/kxfocus.h"
#include "platform/testing/kxinput.h"
#include "platform/testing/kxprogram.h"

namespace {
// Two spinners on one processor leave the program and the window manager only a share of its time.
constexpr int kSpinners = 2;

cpu_set_t OwnProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        // Falls back to processor 0 when the affinity query fails.
        CPU_SET(0, &set);
    }
    return set;
}

// The test process's children of that name: the window manager the
// display started.
std::vector<int> ChildrenNamed(const QByteArray& name) {
    std::vector<int> children;
    const QByteArray parent = QByteArray::number(static_cast<int>(getpid()));
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ..."
        const QByteArray line = stat.readAll();
        // The name is taken between the first '(' and the last ')', so a name holding spaces or
        // parentheses is still read whole.
        const qsizetype open = line.indexOf('(');
        const qsizetype close = line.lastIndexOf(')');
        if (open < 0 || close < open || line.mid(open + 1, close - open - 1) != name) {
            continue;
        }
        // In "123 (openbox) S 456 ...", skipping ") " leaves "S 456 ...", so fields[1] is the
        // parent pid, here 456.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields[1] == parent) {
            children.push_back(pid);
        }
    }
    return children;
}

// Runs the event loop for that long: the moment the key comes is what the
// start is tried with.
void Pause(int ms) {
    QElapsedTimer timer;
    timer.start();
    // The elapsed time is checked only once per round of event handling and sleep, so a pause can
    // run one round past ms.
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// The process's windows of exactly that title.
// The window the X server sends the keys to, 0 for none.
unsigned long XInputFocus() {
    // Opens its own connection for each call and closes it again.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return 0;
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    XCloseDisplay(display);
    return focus;
}

bool HasWindowTitled(const KXProgram& program, const QString& title) {
    for (const auto& window : program.FindWindows(title)) {
        // Only whole-title matches count, not windows whose titles merely contain it.
        if (window.second == title) {
            return true;
        }
    }
    return false;
}
}  // namespace

KBusyProcessor::KBusyProcessor() {
    const cpu_set_t own = OwnProcessors();
    // Keeps the highest-numbered allowed processor; with {0, 2, 3} allowed, that is 3.
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &own)) {
            m_processor = processor;
        }
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(m_processor, &one);
    for (int i = 0; i < kSpinners; ++i) {
        m_threads.emplace_back([this] {
            while (!m_stop.load(std::memory_order_relaxed)) {
            }
        });
        // Pinned after the thread starts, so its first moments may run on another processor.
        pthread_setaffinity_np(m_threads.back().native_handle(), sizeof(one), &one);
    }
    for (const int pid : ChildrenNamed("openbox")) {
        // Only children that accepted the move are recorded, and the destructor restores only
        // those.
        if (sched_setaffinity(pid, sizeof(one), &one) == 0) {
            m_moved.push_back(pid);
        }
    }
}

KBusyProcessor::~KBusyProcessor() {
    // Must be set before the joins, or the spinning threads never end.
    m_stop = true;
    for (std::thread& thread : m_threads) {
        thread.join();
    }
    const cpu_set_t own = OwnProcessors();
    for (const int pid : m_moved) {
        // Gives the moved processes the test's own processor set, not whatever set they had
        // before.
        sched_setaffinity(pid, sizeof(own), &own);
    }
}

std::string StartAndTypeTheKey(const KStartKeysProgram& program, const KStartKeysTry& start) {
    XMoveTo(start.pointer);
    KXProgram process(program.path, start.arguments);
    // Optional, so only busy starts make the spinners, and reset() can end them before the close.
    std::optional<KBusyProcessor> busy;
    if (start.busy) {
        busy.emplace();
        // The program runs on the processor the spinners hold.
        process.SetProcessor(busy->GetProcessor());
    }
    if (!process.Start()) {
        return "the program did not start";
    }
    if (!process.WaitForWindow(program.windowTitle)) {
        return "its window did not show: " + process.GetOutput().toStdString();
    }
    Pause(start.keyDelayMs);
    const auto route = [&process] {
        return DescribeXKeyRoute() + "; the program's windows: " + process.DescribeWindows().toStdString();
    };
    if (start.picture) {
        if (!HasWindowTitled(process, program.pictureTitle)) {
            return "no start-up picture when the key came; " + route();
        }
        // The command key itself is the first key; it must close the picture before anything else.
        XKeys(program.key);
        if (!XWaitFor([&] { return !HasWindowTitled(process, program.pictureTitle); }, 5000)) {
            return "the first key left the start-up picture: " + route();
        }
    }
    // Boxes already answered are skipped, so a box that is still closing is not taken for the next
    // one.
    std::vector<unsigned long> answered;
    for (int i = 0; i < start.boxes; ++i) {
        unsigned long box = 0;
        const auto next = [&] {
            for (const auto& [id, title] : process.FindWindows(start.boxTitle)) {
                if (title == start.boxTitle && std::ranges::find(answered, id) == answered.end()) {
                    box = id;
                    return true;
                }
            }
            return false;
        };
        if (!XWaitFor(next, 10000)) {
            return "no message box " + std::to_string(i + 1) + " at the start; " + route();
        }
        XKeys(QStringLiteral("Return"));
        answered.push_back(box);
        const auto open = [&] {
            for (const auto& window : process.FindWindows(start.boxTitle)) {
                if (window.first == box) {
                    return true;
                }
            }
            return false;
        };
        if (!XWaitFor([&] { return !open(); }, 5000)) {
            return "Return left message box " + std::to_string(i + 1) + " open: " + route();
        }
        // The window manager gives the keys back to the window in its own
        // time; a key typed before that goes to no window of any program.
        const auto focusBack = [&] {
            const unsigned long focus = XInputFocus();
            for (const auto& window : process.FindWindows(QString())) {
                if (window.first == focus) {
                    return true;
                }
            }
            return false;
        };
        if (!XWaitFor(focusBack, 10000)) {
            return "the keys did not come back after message box " + std::to_string(i + 1) + ": " + route();
        }
    }
    XKeys(program.key);
    if (!XWaitFor([&] { return HasWindowTitled(process, program.dialogTitle); }, 10000)) {
        return program.key.toStdString() + " opened no \"" + program.dialogTitle.toStdString() + "\": " + route();
    }
    XKeys(QStringLiteral("Escape"));
    if (!XWaitFor([&] { return !HasWindowTitled(process, program.dialogTitle); })) {
        return "Escape left \"" + program.dialogTitle.toStdString() + "\" open: " + route();
    }
    // Ends the spinners and restores the window manager before the close, so the program closes
    // with the processor free.
    busy.reset();
    if (!process.Close(program.windowTitle)) {
        return "the program did not close normally (" + std::to_string(process.GetExitCode()) +
               "): " + process.GetOutput().toStdString();
    }
    // An empty result means every step succeeded.
    return {};
}

void ExpectEveryStartTakesTheKeys(const KStartKeysProgram& program, const KStartKeysTry& each,
                                  const std::vector<KStartMoment>& moments, const std::vector<QPoint>& pointers,
                                  size_t firstPointer) {
    for (size_t i = 0; i < moments.size(); ++i) {
        KStartKeysTry start = each;
        if (!pointers.empty()) {
            // Pointers rotate from firstPointer: with three points and firstPointer 1, the starts
            // use points 1, 2, 0, 1, and so on.
            start.pointer = pointers[(i + firstPointer) % pointers.size()];
        }
        start.keyDelayMs = moments[i].keyDelayMs;
        start.busy = moments[i].busy;
        // Each failure message names its start number, key delay, pointer place and busy state.
        SCOPED_TRACE(testing::Message() << "start " << i + 1 << ": key after " << start.keyDelayMs << " ms, pointer at "
                                        << start.pointer.x() << "," << start.pointer.y()
                                        << (start.busy ? ", processor busy" : ""));
        EXPECT_EQ(StartAndTypeTheKey(program, start), "");
    }
}
