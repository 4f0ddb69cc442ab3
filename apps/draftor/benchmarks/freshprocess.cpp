/*
 * Starts a program as a child process and waits for it, reporting whether it exited with status 0
 * in time, its wall and CPU time, its peak resident set and, on request, its standard output. Run
 * first builds the child's environment: this process's variables, minus those whose names `extra`
 * sets again (OverriddenBy decides), then `extra` itself. It then builds argv with the program as
 * its first word and spawns the child. The exit is waited on through a pidfd with a timeout, and
 * the child is reaped with wait4 to get its resource usage. Output from the pipe is read only
 * after the child has exited.
 */
#include "apps/draftor/benchmarks/freshprocess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/pidfd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// "NAME=value" entries of this process whose name `extra` does not set again.
bool OverriddenBy(const char* entry, const std::vector<std::string>& extra) {
    const char* equals = std::strchr(entry, '=');
    const size_t length = equals ? static_cast<size_t>(equals - entry) : std::strlen(entry);
    for (const std::string& each : extra) {
        if (each.size() > length && each[length] == '=' && each.compare(0, length, entry, length) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

FreshProcess::Result FreshProcess::Run(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::vector<std::string>& extra, int timeoutSeconds,
                                       bool keepOutput) {
    std::vector<std::string> variables;
    for (char** each = environ; *each; ++each) {
        if (!OverriddenBy(*each, extra)) {
            variables.emplace_back(*each);
        }
    }
    // The extras come after the filtered variables, so each name given in `extra` appears only
    // once, with its new value.
    variables.insert(variables.end(), extra.begin(), extra.end());
    // These pointers point into the strings held by `variables`, as argv's point into `words`.
    // Neither vector may change until posix_spawn has returned.
    std::vector<char*> environment;
    for (std::string& each : variables) {
        environment.push_back(each.data());
    }
    // posix_spawn takes both arrays null-terminated.
    environment.push_back(nullptr);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& each : words) {
        argv.push_back(each.data());
    }
    argv.push_back(nullptr);

    Result result;
    int pipeEnds[2] = {-1, -1};
    // Both ends are close-on-exec. The child gets the write end only through the dup2 onto its
    // standard output, which clears that flag on the new descriptor, so neither pipe end leaks
    // into it otherwise. If the pipe cannot be made, the result returns with ok false.
    if (keepOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (keepOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else {
        // Without keepOutput the child's standard output goes to /dev/null. Its standard error is
        // inherited unchanged.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    // The start is taken before the spawn, so wallMs includes the cost of posix_spawn itself.
    const auto start = std::chrono::steady_clock::now();
    result.spawned = start;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed right after the spawn. Otherwise the read after the
    // exit would never see end of file.
    if (keepOutput) {
        ::close(pipeEnds[1]);
    }
    // On a failed spawn ok stays false and every time stays zero.
    if (spawned != 0) {
        if (keepOutput) {
            ::close(pipeEnds[0]);
        }
        return result;
    }
    // The exit is seen the moment it happens (no polling interval in the
    // time), with a limit for a child that hangs.
    bool exited = true;
    // When pidfd_open fails, exited stays true and wait4 below blocks with no time limit.
    const int handle = pidfd_open(child, 0);
    if (handle >= 0) {
        pollfd wait{handle, POLLIN, 0};
        int ready = 0;
        do {
            // The timeout is in milliseconds (120 seconds gives 120000). A return of 0 means the
            // time ran out, and EINTR retries the poll.
            ready = ::poll(&wait, 1, timeoutSeconds * 1000);
        } while (ready < 0 && errno == EINTR);
        exited = ready > 0;
        ::close(handle);
    }
    // A child killed here is still reaped by wait4 below, and its result is not ok because exited
    // is false.
    if (!exited) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    rusage usage{};
    const pid_t reaped = ::wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    // A child ended by a signal fails, as does any nonzero exit status.
    result.ok = exited && reaped == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    const auto ms = [](const timeval& time) { return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3; };
    result.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    // ru_maxrss is in kilobytes on Linux, the platform pidfd belongs to; for example, 204800
    // becomes 200 MB.
    result.maxResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (keepOutput) {
        char buffer[4096];
        ssize_t got = 0;
        // Nothing reads the pipe until the child has exited, so its output must fit in the pipe's
        // buffer. The loop stops at end of file or at any error but EINTR. An interrupted read
        // appends zero bytes.
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            result.output.append(buffer, static_cast<size_t>(std::max<ssize_t>(got, 0)));
        }
        ::close(pipeEnds[0]);
    }
    return result;
}
