#pragma once

#include <memory>
#include <string>

class KSoundOutput;

// Plays a program's sound: one file at a time, in a loop, through the
// machine's default audio output; silent where there is none or the sound
// module is missing. Tests derive a recording player.
class KSoundPlayer {
public:
    KSoundPlayer();
    virtual ~KSoundPlayer();
    KSoundPlayer(const KSoundPlayer&) = delete;
    KSoundPlayer& operator=(const KSoundPlayer&) = delete;

    // Starts the file playing asynchronously in a loop, in place of what
    // played; false when it cannot (no audio output, no such file).
    virtual bool PlayLoop(const std::string& path);
    // Stops what plays.
    virtual void Stop();

private:
    std::unique_ptr<KSoundOutput> m_output;
};
