#pragma once

#include "digitizer/tools/itool.h"

class KDPattern;
class KObject;

// A mouse tool that picks an object of the selected piece (a mark, a mark
// line, the grain line or the piece) and deletes it after a question. The
// picked pair points into the layer and counts only while the layer still
// holds both.
class IDeleteTool : public ITool {
public:
    IDeleteTool() = default;
    IDeleteTool(const IDeleteTool&) = default;
    IDeleteTool& operator=(const IDeleteTool&) = default;
    ~IDeleteTool() override;

    void OnDraw(KDC* dc) override;
    void Enter() override;
    void Exit() override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, const KPoint& world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, const KPoint& world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, const KPoint& world) override;
    int OnSetCursor(KBaseWnd*, unsigned, unsigned) override { return 1; }

    // The pending object, or null.
    KObject* GetPending();

private:
    void Clear();

    KDPattern* m_piece = nullptr;  // the layer's
    KObject* m_object = nullptr;   // the piece's, or the piece
};
