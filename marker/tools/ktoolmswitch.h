#pragma once

#include <cstdint>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "marker/tools/kmbasetool.h"

class KDC;
class KMArrange;
class KMBed;
class KMMarkEnding;

// Works on several placed groups at once: a click or a dragged box selects
// them (Shift adds, and a Shift click on a selected group deselects it), a
// click on the selection starts a move whose next click
// puts it down where nothing overlaps, the right button drops it exactly
// where the pointer is, and a click with Ctrl or Shift copies it, plain or
// mirrored. Delete removes the selection.
class KToolMSwitch : public KMBaseTool {
public:
    static constexpr unsigned kId = 5005;
    static constexpr unsigned kCursorOnGroup = 10018;
    // A box shorter than this many pixels both ways is a click.
    static constexpr double kClickPixels = 10;
    enum Mode { kModeBox = 0, kModeMove = 1 };

    explicit KToolMSwitch(KMScrollView& view);

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned, KDevicePoint, KPoint) override {}
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned, unsigned, unsigned) override {}
    int IsIdeal() override { return 0; }
    int Delete() override;
    int SelectAll() override;

    int GetMode() const { return m_mode; }
    bool HasPoints() const { return !m_points.empty(); }

private:
    // The placement report after groups were put down.
    int PopBoderMessageTip(const std::vector<KMArrange*>& groups);
    int PopBoderRBMessageTip(const std::vector<KMArrange*>& groups);
    void CopySelection(KMBed& bed);
    // The points gone, back to the box mode, a full redraw.
    void Finish();

    int m_mode = kModeBox;
    // Empty, or the start and the current point.
    std::vector<KPoint> m_points;
};

// The index of the group in the list, -1 when absent.
int FindGroupIndex(const std::vector<KMArrange*>& groups, const KMArrange* group);
// The union of the groups' rectangles; the outputs stay as they were for an
// empty list.
void GetGroupsRect(const std::vector<KMArrange*>& groups, int32_t& left, int32_t& top,
                   int32_t& right, int32_t& bottom);
// The integer centre of GetGroupsRect; (0, 0) for an empty list.
void GetGroupsCentre(const std::vector<KMArrange*>& groups, int32_t& xm, int32_t& ym);
// What a click or a box found joins the selection, each group once (a box
// finds a group once per piece): without Shift it becomes the selection;
// with Shift each found group is appended unless selected (an empty
// selection takes it), and a single pick of a selected group deselects it
// (a box never does). Nothing for an empty list.
void MergeFoundGroups(KMaker& maker, const std::vector<KMArrange*>& found, bool shift,
                      bool single);
// Every piece of every selected group moved by (dx, dy), thousandths, in red
// xor: drawn twice at one place it is gone again.
void DrawMoveGhost(KDC* dc, const KMaker& maker, int32_t dx, int32_t dy);
// One piece as a ghost: its outer outline and its grain arrow (heads by its
// direction flag) with the bed's fabric shrink, in the current pen and mode.
void DrawGhostPiece(KDC* dc, const KMMarkEnding& piece, const KMBed& bed);
