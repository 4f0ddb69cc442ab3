#include "core/model/tools/ktool.h"

#include "core/model/geometry/kpoint.h"

KTool::~KTool() = default;

int KTool::IsUsable() { return 1; }
void KTool::Enter() {}
void KTool::Exit() {}
void KTool::OnDraw(KDC* /*dc*/) {}

void KTool::OnLButtonDown(unsigned /*flags*/, KDevicePoint /*device*/, KPoint /*world*/) {}
void KTool::OnLButtonUp(unsigned /*flags*/, KDevicePoint /*device*/, KPoint /*world*/) {}
void KTool::OnLButtonDblClk(unsigned /*flags*/, KDevicePoint /*device*/, KPoint /*world*/) {}
void KTool::OnMouseMove(unsigned /*flags*/, KDevicePoint /*device*/, KPoint /*world*/) {}
void KTool::OnRButtonDown(unsigned /*flags*/, KDevicePoint /*device*/, KPoint /*world*/) {}
void KTool::OnRButtonUp(unsigned /*flags*/, KDevicePoint /*device*/, KPoint /*world*/) {}
void KTool::OnRButtonDblClk(unsigned /*flags*/, KDevicePoint /*device*/, KPoint /*world*/) {}

void KTool::OnKeyDown(unsigned /*key*/, unsigned /*repeat*/, unsigned /*flags*/) {}
void KTool::OnKeyUp(unsigned /*key*/, unsigned /*repeat*/, unsigned /*flags*/) {}
void KTool::OnSysKeyDown(unsigned /*key*/, unsigned /*repeat*/, unsigned /*flags*/) {}
void KTool::OnSysKeyUp(unsigned /*key*/, unsigned /*repeat*/, unsigned /*flags*/) {}
void KTool::OnChar(unsigned /*key*/, unsigned /*repeat*/, unsigned /*flags*/) {}
void KTool::OnCaptureLost() {}

int KTool::OnSetCursor(void* /*window*/, unsigned /*hitTest*/, unsigned /*message*/) { return 0; }

int KTool::AddToDocument() { return 1; }
int KTool::IsIdeal() { return 1; }
void KTool::Copy() {}
void KTool::Paste() {}
int KTool::CanCopy() { return 0; }
int KTool::CanPaste() { return 0; }
int KTool::Delete() { return 1; }
int KTool::SelectAll() { return 1; }
int KTool::SetLType(int32_t /*lineType*/) { return 1; }
int KTool::SetLColor(int32_t /*lineColor*/) { return 1; }
int KTool::SetLCut(int32_t /*cutType*/) { return 1; }
int KTool::Command(unsigned /*command*/, unsigned /*param*/, int32_t /*value*/) { return 1; }
