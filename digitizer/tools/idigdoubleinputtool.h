#pragma once

#include <memory>

#include "digitizer/tools/itool.h"
#include "digitizer/tools/kdigittrace.h"

class KDPattern;

// Digitizes a graded piece from a nested paper pattern: the base size A
// (mode 1), the other size B traced in the same order (mode 2), then for each
// grading point the positions of the sizes between (mode 3). Ending mode 3
// gives A its grading records and puts it into the layer; B is discarded.
class IDigDoubleInputTool : public ITool {
public:
    static constexpr int kBase = 1;
    static constexpr int kOther = 2;
    static constexpr int kPositions = 3;

    IDigDoubleInputTool() = default;
    ~IDigDoubleInputTool() override;

    void OnDraw(KDC* dc) override;
    void Enter() override;
    // Ends the step in progress (one mode on); what that leaves in the tool
    // is settled: A and B in mode 3 are graded and A goes into the layer, a
    // lone A goes in ungraded, B and the run are deleted.
    void Exit() override;
    void OnMouseMove(unsigned flags, KDevicePoint device, const KPoint& world) override;
    int OnSetCursor(KBaseWnd*, unsigned, unsigned) override { return 1; }
    void DigitPress(long function, unsigned key, const KPoint& device, const KPoint& world) override;
    void DigitMove(long function, unsigned key, const KPoint& device, const KPoint& world) override;

    int GetMode() const { return m_mode; }
    int GetState() const { return m_trace.GetState(); }
    const KDigitTrace& GetTrace() const { return m_trace; }
    KDPattern* GetBase() const { return m_a.get(); }
    KDPattern* GetOther() const { return m_b.get(); }

private:
    int End();
    int Finish();
    void PressTracing(long function, double x, double y);
    void PressPositions(long function, double x, double y);
    // The mode's piece: A in mode 1, B in mode 2.
    std::unique_ptr<KDPattern>& Piece() { return m_mode == kOther ? m_b : m_a; }
    // The record of A's current grading point from the run; false when A or
    // B lacks the point.
    bool MakeRecord();
    void Settle();

    KDigitTrace m_trace;
    int m_mode = kBase;
    std::unique_ptr<KDPattern> m_a;
    std::unique_ptr<KDPattern> m_b;
};
