/*
 * Gives every tool handler a do-nothing default, so a tool overrides only the events it uses.
 * IsUsable, IsIdeal and AddToDocument answer 1, and OnSetCursor answers 0, unless overridden. The
 * static helpers forward to the KBaseMessage bridge, so they do nothing, or answer 0, while no
 * bridge is registered.
 */
#include "digitizer/tools/itool.h"

#include "digitizer/tools/kbasemessage.h"

ITool::~ITool() = default;

void ITool::OnDraw(KDC*) {}

int ITool::IsUsable() {
    return 1;
}

void ITool::Enter() {}

void ITool::Exit() {}

void ITool::OnLButtonDown(unsigned, KDevicePoint, const KPoint&) {}

void ITool::OnLButtonUp(unsigned, KDevicePoint, const KPoint&) {}

void ITool::OnLButtonDblClk(unsigned, KDevicePoint, const KPoint&) {}

void ITool::OnMouseMove(unsigned, KDevicePoint, const KPoint&) {}

void ITool::OnRButtonDown(unsigned, KDevicePoint, const KPoint&) {}

void ITool::OnRButtonUp(unsigned, KDevicePoint, const KPoint&) {}

void ITool::OnRButtonDblClk(unsigned, KDevicePoint, const KPoint&) {}

void ITool::OnKeyDown(unsigned, unsigned, unsigned) {}

void ITool::OnKeyUp(unsigned, unsigned, unsigned) {}

// The input and zoom tools override this to answer 1.
int ITool::OnSetCursor(KBaseWnd*, unsigned, unsigned) {
    return 0;
}

void ITool::DigitPress(long, unsigned, const KPoint&, const KPoint&) {}

void ITool::DigitMove(long, unsigned, const KPoint&, const KPoint&) {}

int ITool::IsIdeal() {
    return 1;
}

int ITool::AddToDocument() {
    return 1;
}

void ITool::Refresh(int erase) {
    KBaseMessage::Refresh(erase);
}

void ITool::EraseBkgnd() {
    KBaseMessage::EraseBkgnd();
}

unsigned ITool::SetIconCursor(unsigned id) {
    return KBaseMessage::SetIconCursor(id);
}
