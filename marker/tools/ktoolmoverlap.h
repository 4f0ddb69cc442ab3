#pragma once

#include <cstdint>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "marker/tools/kmbasetool.h"

class KMArrange;
class KMMarkEnding;

// The overlap check: resting on a placed group shows a tip with its
// overlap, its nearest neighbour and its border distances and draws the
// pieces it overlaps; a click selects it; a double click checks the whole
// bed, marks the groups that overlap or reach beyond a border and says so.
// Changes nothing else of the marker.
class KToolMOverlap : public KMBaseTool {
public:
    static constexpr unsigned kId = 5010;
    static constexpr unsigned kCursorOnGroup = 10018;
    static constexpr KColorRef kMarkedColor = KRgb(192, 0, 192);
    static constexpr KColorRef kOverlappedColor = KRgb(255, 0, 0);
    // The tip lies this many pixels below the pointer.
    static constexpr double kTipOffsetPixels = 8;

    explicit KToolMOverlap(KMScrollView& view);

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned, KDevicePoint, KPoint) override {}
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned, KDevicePoint, KPoint) override {}
    // Shift or Control resets the tool as Exit does.
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    int IsIdeal() override { return 0; }

    const KMArrange* GetHovered() const { return m_hovered; }
    int32_t GetMaxOverlap() const { return m_maxOverlap; }
    int32_t GetMinGap() const { return m_minGap; }
    // The tip's lines for the hovered group.
    std::vector<std::string> TipLines();

private:
    KMArrange* GroupAt(const KPoint& world);
    void DrawPiece(KDC* dc, const KMMarkEnding& piece, KColorRef color);

    int32_t m_maxOverlap = 0;
    int32_t m_minGap = 0;
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_bottom = 0;
    KMArrange* m_hovered = nullptr;  // not owned
    std::vector<KMMarkEnding*> m_pieces;  // not owned
    KPoint m_hoverPoint;
};
