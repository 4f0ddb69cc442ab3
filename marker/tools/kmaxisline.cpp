/*
 * Tracks the axis lock driven by Shift and Control: a press turns it on only from off, and a
 * release turns it off only from on, so only real changes report true.
 */
#include "marker/tools/kmaxisline.h"

namespace {
bool IsLockKey(unsigned key) {
    return key == KMAxisLine::kKeyShift || key == KMAxisLine::kKeyControl;
}
}  // namespace

void KMAxisLine::Reset() {
    m_axis = 0;
    m_points.clear();
}

bool KMAxisLine::KeyDown(unsigned key) {
    if (!IsLockKey(key) || m_axis != 0) return false;
    m_axis = 1;
    return true;
}

bool KMAxisLine::KeyUp(unsigned key) {
    if (!IsLockKey(key) || m_axis == 0) return false;
    m_axis = 0;
    return true;
}
