#pragma once

#include <cstdint>
#include <string>

#include "platform/surface/kdevicetypes.h"

class KDC;
class KPoint;

// An interactive editing mode of a view (select, draw a curve, place a piece
// ...). The view hands the current tool its mouse input in world millimetres
// and its key input; the tool draws its rubber bands through the drawing
// context and puts its result into the document. Every operation has a
// harmless default, so a tool overrides only what it handles.
//
// Results are 1 for yes or done and 0 for no.
class KTool {
public:
    KTool() = default;
    KTool(const KTool&) = default;
    KTool& operator=(const KTool&) = default;
    virtual ~KTool();

    virtual int IsUsable();
    // Called when the tool becomes current, and when it stops being current.
    virtual void Enter();
    virtual void Exit();
    virtual void OnDraw(KDC* dc);

    // flags: the mouse message's key and button state; device: where the view
    // received it; world: the same place in millimetres.
    virtual void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world);
    virtual void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world);
    virtual void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world);
    virtual void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world);
    virtual void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world);
    virtual void OnRButtonUp(unsigned flags, KDevicePoint device, KPoint world);
    virtual void OnRButtonDblClk(unsigned flags, KDevicePoint device, KPoint world);
    // The view lost the mouse it took for the tool (a modal window or a menu
    // took over): a gesture that counted on it ends.
    virtual void OnCaptureLost();

    virtual void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    virtual void OnKeyUp(unsigned key, unsigned repeat, unsigned flags);
    virtual void OnSysKeyDown(unsigned key, unsigned repeat, unsigned flags);
    virtual void OnSysKeyUp(unsigned key, unsigned repeat, unsigned flags);
    virtual void OnChar(unsigned key, unsigned repeat, unsigned flags);
    // window: the view's window, opaque here. 1 when the tool set the cursor.
    virtual int OnSetCursor(void* window, unsigned hitTest, unsigned message);

    virtual int AddToDocument();
    // 1 while the tool is idle (no gesture in progress).
    virtual int IsIdeal();
    virtual void Copy();
    virtual void Paste();
    virtual int CanCopy();
    virtual int CanPaste();
    virtual int Delete();
    virtual int SelectAll();
    // Line attributes chosen on the toolbars for the tool's selection.
    virtual int SetLType(int32_t lineType);
    virtual int SetLColor(int32_t lineColor);
    virtual int SetLCut(int32_t cutType);
    virtual int Command(unsigned command, unsigned param, int32_t value);

    void SetToolName(const std::string& name) { m_name = name; }
    const std::string& GetToolName() const { return m_name; }

private:
    std::string m_name;
};
