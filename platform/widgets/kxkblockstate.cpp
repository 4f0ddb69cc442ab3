/*
 * Reads the lock keys through the X keyboard extension. The constructor looks up each named
 * indicator's bit once, and Read tests those bits in the core keyboard's indicator state.
 * ForDisplay picks this source on X11 and, elsewhere, a source that never reads.
 */
#include "platform/widgets/kxkblockstate.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {
constexpr const char* kIndicatorNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
}  // namespace

KXkbLockState::KXkbLockState(_XDisplay* display) : m_display(display) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!m_display || !XkbQueryExtension(m_display, &opcode, &event, &error, &major, &minor)) {
        return;
    }
    for (size_t i = 0; i < m_masks.size(); ++i) {
        // The atom is asked for only if it exists, so an indicator no client has named gives None
        // and its mask stays 0.
        const Atom name = XInternAtom(m_display, kIndicatorNames[i], True);
        int index = -1;
        if (name != None && XkbGetNamedIndicator(m_display, name, &index, nullptr, nullptr, nullptr) &&
            index >= 0 && index < XkbNumIndicators) {
            // Index 1, for example, gives the mask 0x2.
            m_masks[i] = 1u << static_cast<unsigned>(index);
            // One found indicator is enough for Read to work.
            m_usable = true;
        }
    }
}

std::optional<KLockState> KXkbLockState::Read() {
    unsigned state = 0;
    if (!m_usable || XkbGetIndicatorState(m_display, XkbUseCoreKbd, &state) != Success) {
        return std::nullopt;
    }
    // A lock with mask 0 always reads off.
    return KLockState{(state & m_masks[0]) != 0, (state & m_masks[1]) != 0, (state & m_masks[2]) != 0};
}

namespace {
class KNoLockState : public KLockStateSource {
public:
    std::optional<KLockState> Read() override { return std::nullopt; }
};
}  // namespace

std::unique_ptr<KLockStateSource> KLockStateSource::ForDisplay() {
    // Only the X11 platform has a display to ask; elsewhere nothing is read.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display()) {
        return std::make_unique<KXkbLockState>(x11->display());
    }
    return std::make_unique<KNoLockState>();
}
