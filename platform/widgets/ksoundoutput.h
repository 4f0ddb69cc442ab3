#pragma once

#include <string>

// The machine's audio output as the sound module gives it to KSoundPlayer.
// The module (libvzsound.so, beside the platform's widget library) alone
// links the media back end; the player loads it at the first sound, so no
// program loads that back end and the libraries under it at start.
class KSoundOutput {
public:
    virtual ~KSoundOutput() = default;

    // Starts the file playing asynchronously in a loop, in place of what
    // played.
    virtual void PlayLoop(const std::string& path) = 0;
    // Stops what plays.
    virtual void Stop() = 0;
};

// The module's entry: a new output the caller owns, or null where the
// machine has no audio output.
using KOpenSoundOutput = KSoundOutput* ();
inline constexpr const char* kSoundModuleFile = "libvzsound.so";
inline constexpr const char* kOpenSoundOutputEntry = "VzOpenSoundOutput";
