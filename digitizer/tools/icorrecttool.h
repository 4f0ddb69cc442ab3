#pragma once

#include <memory>
#include <vector>

#include "digitizer/tools/itool.h"

class KDLine;
class KDPattern;
class KPoint;

// A mouse tool on the selected piece: drags the grain line's head, tail or
// the whole line, lays the line parallel to a straight edge, flips curve
// points between fixed and free, and turns the piece so that its grain line
// lies level.
class ICorrectTool : public ITool {
public:
    static constexpr int kNoDrag = -1;
    static constexpr int kDragHead = 1;
    static constexpr int kDragTail = 2;
    static constexpr int kDragLine = 3;

    ICorrectTool();
    ~ICorrectTool() override;

    void OnDraw(KDC* dc) override;
    void Enter() override;
    void Exit() override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, const KPoint& world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, const KPoint& world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, const KPoint& world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, const KPoint& world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, const KPoint& world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;

    int GetDragMode() const { return m_drag; }

private:
    static KDPattern* SelectedPiece();
    // The selected piece's grain line. A drag in progress ends when there is
    // none, or no selected piece: the line it held may be gone with the layer.
    KDLine* Grain(KDPattern* piece);
    void AlignWith(KDLine& grain, double x1, double y1, double x2, double y2);
    void MoveEnd(KDLine& grain, bool head, double x, double y);

    int m_control = 0;
    int m_drag = kNoDrag;
    std::vector<std::unique_ptr<KPoint>> m_reference;
};
