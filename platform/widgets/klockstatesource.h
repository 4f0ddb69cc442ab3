#pragma once

#include <memory>
#include <optional>

// The state of the keyboard's lock keys, as the display server keeps it.
struct KLockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Where the lock state comes from: the display server in the programs, a
// scripted one in tests.
class KLockStateSource {
public:
    virtual ~KLockStateSource() = default;
    // Nothing when the state cannot be read.
    virtual std::optional<KLockState> Read() = 0;
    // The display's own: the X keyboard extension's indicators on X11; on any
    // other platform (offscreen) a source that reads nothing.
    static std::unique_ptr<KLockStateSource> ForDisplay();
};
