#pragma once

#include "digitizer/tools/itool.h"
#include "digitizer/tools/kdigittrace.h"

class KDPattern;

// Adds mark lines, marks and a grain line with the puck to the layer's
// selected piece. The piece stays the layer's: the tool keeps a pointer to
// it only while the layer holds it.
class IDigitEditTool : public ITool {
public:
    IDigitEditTool() = default;
    ~IDigitEditTool() override;

    void OnDraw(KDC* dc) override;
    void Enter() override;
    void Exit() override;
    void OnMouseMove(unsigned flags, KDevicePoint device, const KPoint& world) override;
    int OnSetCursor(KBaseWnd*, unsigned, unsigned) override { return 1; }
    void DigitPress(long function, unsigned key, const KPoint& device, const KPoint& world) override;
    void DigitMove(long function, unsigned key, const KPoint& device, const KPoint& world) override;

    int GetState() const { return m_trace.GetState(); }
    const KDigitTrace& GetTrace() const { return m_trace; }
    KDPattern* GetCurrPattern() { return CurrentPiece(); }

private:
    int End();
    int Finish();
    // The current piece while the layer holds it; otherwise the piece and its
    // run are dropped.
    KDPattern* CurrentPiece();
    static KDPattern* SelectedPiece();

    KDigitTrace m_trace;
    KDPattern* m_piece = nullptr;  // the layer's
};
