/*
 * Implements the driver's input methods. Each world point is mapped to a client pixel through the
 * view's own ViewLPtoDP, and the view core's mouse and key handlers are then called in the order a
 * window delivers them.
 */
#include "core/testing/kviewdriver.h"

#include "core/model/geometry/kpoint.h"

namespace {

// Keys that also give a character: the space, digits and letters.
bool GivesCharacter(unsigned code) {
    // Compared as raw codes: 32 is the space, and only upper-case letters match, so 'a' (97) gets
    // no OnChar.
    return code == 32 || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

}  // namespace

// m_host is built from the view before the body runs, so the client size is set while the headless
// host is already in place.
KViewDriver::KViewDriver(KViewCore& view, KDeviceSize client) : m_view(view), m_host(view) {
    m_view.SetClientSize(client.cx, client.cy);
}

KViewDriver::~KViewDriver() = default;

KDevicePoint KViewDriver::ToDevice(double x, double y) {
    const KPoint world(x, y);
    KDevicePoint device;
    m_view.ViewLPtoDP(&device, &world, 1);
    return device;
}

void KViewDriver::click(double x, double y, unsigned flags) {
    press(x, y, flags);
    release(x, y, flags);
}

void KViewDriver::press(double x, double y, unsigned flags) {
    // The down message carries the left-button flag as held. The matching up message gets only the
    // caller's flags, because the button is no longer down.
    m_view.OnLButtonDown(flags | KViewCore::kFlagLButton, ToDevice(x, y));
}

void KViewDriver::release(double x, double y, unsigned flags) {
    m_view.OnLButtonUp(flags, ToDevice(x, y));
}

void KViewDriver::move(double x, double y, unsigned flags) {
    m_view.OnMouseMove(flags, ToDevice(x, y));
}

void KViewDriver::rclick(double x, double y, unsigned flags) {
    const KDevicePoint p = ToDevice(x, y);
    m_view.OnRButtonDown(flags | KViewCore::kFlagRButton, p);
    m_view.OnRButtonUp(flags, p);
}

void KViewDriver::dblclick(double x, double y, unsigned flags) {
    const KDevicePoint p = ToDevice(x, y);
    m_view.OnLButtonDown(flags | KViewCore::kFlagLButton, p);
    m_view.OnLButtonUp(flags, p);
    // The second press reaches the view as a double-click message and is followed by its own
    // release.
    m_view.OnLButtonDblClk(flags | KViewCore::kFlagLButton, p);
    m_view.OnLButtonUp(flags, p);
}

void KViewDriver::key(unsigned code, unsigned flags) {
    // Every key event is sent with a repeat count of 1.
    m_view.OnKeyDown(code, 1, flags);
    if (GivesCharacter(code)) {
        m_view.OnChar(code, 1, flags);
    }
    m_view.OnKeyUp(code, 1, flags);
}
