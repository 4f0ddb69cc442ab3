#pragma once

#include <string>

// Plays the start-up sound. The build has no sound kit: the frame stays
// silent unless one is installed (tests install a recording one).
class DraftorSoundPlayer {
public:
    virtual ~DraftorSoundPlayer() = default;
    // Starts the file playing asynchronously in a loop.
    virtual void PlayLoop(const std::string& path) = 0;
    // Stops every sound the program plays.
    virtual void StopAll() = 0;
};
