#pragma once

#include "platform/surface/kdevicetypes.h"

class KBaseWnd;
class KDC;
class KPoint;

// The base of every digitizer tool: mouse, key and digitizer handlers that do
// nothing until a tool overrides them. Mouse handlers get the message flags,
// the client pixel and the same place in world millimetres; the digitizer
// handlers the puck key's function (-1 for a key without one), the key, the
// client position and the board position plus the document origin.
class ITool {
public:
    // The virtual key of Ctrl.
    static constexpr unsigned kKeyControl = 17;

    ITool() = default;
    ITool(const ITool&) = default;
    ITool& operator=(const ITool&) = default;
    virtual ~ITool();

    virtual void OnDraw(KDC* dc);
    virtual int IsUsable();
    virtual void Enter();
    virtual void Exit();
    virtual void OnLButtonDown(unsigned flags, KDevicePoint device, const KPoint& world);
    virtual void OnLButtonUp(unsigned flags, KDevicePoint device, const KPoint& world);
    virtual void OnLButtonDblClk(unsigned flags, KDevicePoint device, const KPoint& world);
    virtual void OnMouseMove(unsigned flags, KDevicePoint device, const KPoint& world);
    virtual void OnRButtonDown(unsigned flags, KDevicePoint device, const KPoint& world);
    virtual void OnRButtonUp(unsigned flags, KDevicePoint device, const KPoint& world);
    virtual void OnRButtonDblClk(unsigned flags, KDevicePoint device, const KPoint& world);
    virtual void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    virtual void OnKeyUp(unsigned key, unsigned repeat, unsigned flags);
    virtual int OnSetCursor(KBaseWnd* wnd, unsigned hitTest, unsigned message);
    virtual void DigitPress(long function, unsigned key, const KPoint& device, const KPoint& world);
    virtual void DigitMove(long function, unsigned key, const KPoint& device, const KPoint& world);
    virtual int IsIdeal();
    virtual int AddToDocument();

    static void Refresh(int erase);
    static void EraseBkgnd();
    // Hands the picture id to the bridge; the previous id.
    static unsigned SetIconCursor(unsigned id);
};
