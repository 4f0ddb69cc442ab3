#pragma once

#include <string>

// The splash window's sound. The program has no audio output: the default
// player stays silent; tests put a recording one in.
class CSplashSound {
public:
    virtual ~CSplashSound() = default;
    // Plays the file in a loop; false when it cannot.
    virtual bool PlayLoop(const std::string& path) {
        (void)path;
        return false;
    }
    virtual void Stop() {}
};
