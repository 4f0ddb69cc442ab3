#pragma once

#include <cstdio>
#include <string>

// Runs a python check with Debian's python; its output and errors.
inline std::string RunPython(const std::string& script, const std::string& arguments = std::string()) {
    const std::string command = "/usr/bin/python3 '" + script + "' " + arguments + " 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}
