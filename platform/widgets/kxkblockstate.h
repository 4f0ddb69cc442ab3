#pragma once

#include "platform/widgets/klockstatesource.h"

#include <array>

struct _XDisplay;

// The lock keys' state from the X keyboard extension: the indicators named
// "Caps Lock", "Num Lock" and "Scroll Lock" of the core keyboard, looked up
// once. Reads nothing where the display has no such extension or one of the
// indicators is unknown to it (that lock then reads off).
class KXkbLockState : public KLockStateSource {
public:
    // The display is not owned and outlives the source.
    explicit KXkbLockState(_XDisplay* display);
    std::optional<KLockState> Read() override;

private:
    _XDisplay* m_display = nullptr;
    bool m_usable = false;
    // Each lock's indicator bit in the state mask; 0 for an unknown one.
    std::array<unsigned, 3> m_masks{};
};
