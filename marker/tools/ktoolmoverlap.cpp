/*
 * Measures placement without moving pieces. Hovering a new group measures its largest overlap
 * (collecting the pieces it overlaps), its smallest gap and its border distances; OnDraw shows
 * these in a tip and outlines the overlapped pieces. A double click sets the overlap and
 * out-of-border flags on groups across the bed, and OnDraw outlines flagged groups in a second
 * colour. Exit, also reached by Shift or Control, clears those flags and the hover cache. A left
 * click only changes the selection.
 */
#include "marker/tools/ktoolmoverlap.h"

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "marker/model/geometry/kmshrink.h"
#include "marker/model/maker/kmaker.h"
#include "marker/tools/overlap/kmoverlapmeasures.h"
#include "marker/tools/overlap/kmtipbox.h"
#include "marker/view/kmscrollview.h"
#include "platform/ui/kprompt.h"

namespace {
constexpr unsigned kKeyShift = 16;
constexpr unsigned kKeyControl = 17;
constexpr int kSwitchOuterOutline = 6;
constexpr int kSwitchGrainLine = 13;
}  // namespace

// Starting from an empty cache makes the first hover measure afresh.
KToolMOverlap::KToolMOverlap(KMScrollView& view) : KMBaseTool(view) { Enter(); }

void KToolMOverlap::Enter() {
    m_hovered = nullptr;
    m_pieces.clear();
}

void KToolMOverlap::Exit() {
    Enter();
    if (KMBed* bed = SelBed()) {
        for (const auto& group : bed->GetArrange()) {
            // The flags stay on the groups until cleared here, so leaving the tool removes their
            // outlines.
            group->m_overlapMark = 0;
            group->m_outOfBorderMark = 0;
        }
    }
    View().DelayEraseBkgnd(1);
}

KMArrange* KToolMOverlap::GroupAt(const KPoint& world) {
    KMBed* bed = SelBed();
    if (!bed) return nullptr;
    // Pointer millimetres are scaled by 1000 and truncated to the integer coordinates FindMArrange
    // searches.
    return bed->FindMArrange(View().GetKDC(), static_cast<int32_t>(world.x * 1000),
                             static_cast<int32_t>(world.y * 1000));
}

void KToolMOverlap::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!SelBed()) return;
    KMArrange* group = GroupAt(world);
    if (!group) {
        m_hovered = nullptr;
        m_pieces.clear();
        m_maxOverlap = 0;
        m_minGap = 0;
        SetIconCursor(kCursorPlain);
        return;
    }
    SetIconCursor(kCursorOnGroup);
    // Staying on the same group skips the measurements, and the tip keeps the point where the
    // pointer first entered the group.
    if (group == m_hovered) return;
    m_hovered = group;
    m_hoverPoint = world;
    m_maxOverlap = ::GetMaxOverlap(Maker(), group, m_pieces);
    m_minGap = ::GetMinGap(Maker(), group);
    GetBorderDistance(Maker(), m_left, m_top, m_bottom, group);
    View().DelayEraseBkgnd(1);
}

void KToolMOverlap::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KMArrange* group = GroupAt(world);
    if (!group) return;
    KMaker& maker = Maker();
    if (maker.GetSelectCount() == 1 && maker.GetSelectAt(0) == group) return;
    maker.RemoveSelectAll();
    maker.AddSelect(group);
    View().DelayEraseBkgnd(1);
}

void KToolMOverlap::OnLButtonDblClk(unsigned, KDevicePoint, KPoint) {
    if (!SelBed()) return;
    const bool overlap = MarkOverlapGroups(Maker());
    const bool beyond = MarkOutOfBorderGroups(Maker());
    if (overlap && beyond) {
        KPrompt::Message("有重叠裁片并且有裁片超界!", "重叠");
    } else if (overlap) {
        KPrompt::Message("有重叠裁片!", "重叠");
    } else if (beyond) {
        KPrompt::Message("有裁片超界!", "超界");
    } else {
        KPrompt::Message("无重叠裁片,无裁片超界!", "重叠");
    }
    View().DelayEraseBkgnd(1);
}

void KToolMOverlap::OnKeyDown(unsigned key, unsigned, unsigned) {
    if (key == kKeyShift || key == kKeyControl) Exit();
}

void KToolMOverlap::DrawPiece(KDC* dc, const KMMarkEnding& piece, KColorRef color) {
    const KMBed* bed = SelBed();
    double rx = 0, ry = 0, fx = 0, fy = 0;
    bed->GetMaterial().GetMatRatio(rx, ry);
    GetShrinkFactor(fx, fy, rx, ry);
    KPutOutControl outlineOnly;
    // Every draw switch is cleared and only two are turned on, so the piece shows just its outer
    // outline and grain line, scaled by the fabric shrink.
    for (int i = 0; i < KPutOutControl::kCount; ++i) outlineOnly.SetAt(i, 0);
    outlineOnly.SetAt(kSwitchOuterOutline, 1);
    outlineOnly.SetAt(kSwitchGrainLine, 1);
    KPenScope pen(dc, color);
    const KMMarkEnding copy(piece);
    copy.Draw(dc, 0, 0, fx, fy, false, outlineOnly);
}

std::vector<std::string> KToolMOverlap::TipLines() {
    std::vector<std::string> lines;
    KMaker& maker = Maker();
    const auto add = [&](const char* label, int32_t value) {
        const std::string line = FigureLine(maker, label, value);
        if (!line.empty()) lines.push_back(line);
    };
    // A figure whose FigureLine text comes back empty is left out.
    add("最大重叠", m_maxOverlap);
    if (m_left > 0) add("超出左边界", m_left);
    if (m_top > 0) add("超出上边界", m_top);
    if (m_bottom < 0) add("超出下边界", m_bottom);
    // A blank line separates the figures before it from those after, and is added only when
    // something precedes it. The border figures are split by sign: left and top above zero or
    // bottom below zero go first, the opposite signs go after. A gap of -1 is never listed.
    if (!lines.empty()) lines.emplace_back();
    if (m_minGap != -1) add("最小间隔", m_minGap);
    if (m_left < 0) add("距离左边界", m_left);
    if (m_top < 0) add("距离上边界", m_top);
    if (m_bottom > 0) add("距离下边界", m_bottom);
    return lines;
}

void KToolMOverlap::OnDraw(KDC* dc) {
    if (!IsUsable()) return;
    const KMBed* bed = SelBed();
    if (!bed) return;
    for (const auto& group : bed->GetArrange()) {
        if ((group->m_overlapMark || group->m_outOfBorderMark) && group->GetCount() > 0) {
            DrawPiece(dc, *group->GetAt(0), kMarkedColor);
        }
    }
    for (const KMMarkEnding* piece : m_pieces) DrawPiece(dc, *piece, kOverlappedColor);
    if (!m_hovered) return;
    double x = m_hoverPoint.x, y = m_hoverPoint.y;
    KMaker::ShrinkPoint(x, y, 0, 0);
    // The pixel offset is converted to logical length, so the tip keeps its screen distance from
    // the pointer at any zoom.
    KMTipBox tip(x, y + dc->DToLLen(kTipOffsetPixels));
    for (const std::string& line : TipLines()) tip.AddLine(line);
    tip.Draw(dc);
}
