#pragma once

#include <cstdio>
#include <memory>
#include <string>

// Runs one of the tests' python checks with Debian's interpreter (where the
// apt modules live) and returns what it printed, errors included.
namespace kmsample {

inline std::string RunPython(const std::string& script, const std::string& arguments) {
    const std::string command = "/usr/bin/python3 '" + script + "' " + arguments + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return "cannot run python";
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    return out;
}

}  // namespace kmsample
