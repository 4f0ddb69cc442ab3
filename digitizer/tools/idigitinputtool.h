#pragma once

#include <memory>

#include "digitizer/tools/itool.h"
#include "digitizer/tools/kdigittrace.h"

class KDPattern;

// Turns the puck's presses into a new piece: the outline point by point, then
// mark lines, marks and the grain line; ending the piece puts it into the
// document's layer.
class IDigitInputTool : public ITool {
public:
    IDigitInputTool() = default;
    ~IDigitInputTool() override;

    void OnDraw(KDC* dc) override;
    void Enter() override;
    // Ends the piece in progress, which goes into the layer.
    void Exit() override;
    void OnMouseMove(unsigned flags, KDevicePoint device, const KPoint& world) override;
    int OnSetCursor(KBaseWnd*, unsigned, unsigned) override { return 1; }
    void DigitPress(long function, unsigned key, const KPoint& device, const KPoint& world) override;
    void DigitMove(long function, unsigned key, const KPoint& device, const KPoint& world) override;

    int GetState() const { return m_trace.GetState(); }
    const KDigitTrace& GetTrace() const { return m_trace; }
    // The piece whose outline is closed, until it goes into the layer.
    KDPattern* GetCurrPattern() const { return m_piece.get(); }

    // Moves the screen cursor onto the world point when the view has a window.
    static void MoveDigitCursor(KDC* dc, const KPoint& world);

private:
    int End();
    int Finish();
    int Cancel();

    KDigitTrace m_trace;
    std::unique_ptr<KDPattern> m_piece;
};
