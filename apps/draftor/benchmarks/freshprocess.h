#pragma once

#include <chrono>
#include <string>
#include <vector>

// Runs a program in a process of its own, as a user starting it would, and
// waits for it: what the benchmarks that time a fresh process share.
class FreshProcess {
public:
    struct Result {
        bool ok = false;         // started and exited with status 0 in time
        double wallMs = 0;       // from the spawn to the exit
        double cpuMs = 0;        // the child's user + system time
        double maxResidentMb = 0;  // its peak resident set
        std::chrono::steady_clock::time_point spawned;  // just before the spawn
        std::string output;      // its standard output, when asked for
    };

    // The program with its arguments (argv[0] is the program) in this
    // process's environment plus `extra` ("NAME=value", which win); its
    // standard output goes to /dev/null, or into `output` (a few lines: it
    // is read once the child has exited) when keepOutput. A child still
    // running after timeoutSeconds is killed and fails.
    static Result Run(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& extra, int timeoutSeconds = 120,
                      bool keepOutput = false);
};
