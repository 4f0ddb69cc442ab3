/*
 * Turns each placement record into a placed group on the controller's selected bed: a copy of the
 * source piece, mirrored for a right copy, half-turned when asked, then moved to the record's
 * position. The end record instead announces that the placements changed.
 */
#include "marker/engines/kmbedplacementsink.h"

#include <memory>

#include "core/model/geometry/kangles.h"
#include "marker/engines/kmautomarkinfo.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"

void KMBedPlacementSink::OnAutoMarkUpdate(const KMAutoMarkInfo& info) {
    if (info.IsEnd()) {
        KCommand::SendCommand(KCommand::kCmdPlacementsChanged, 0);
        return;
    }
    // Without a layer or a selected bed the placement is dropped.
    KMBed* bed = m_maker.GetLayer() ? m_maker.GetLayer()->GetSelBed() : nullptr;
    if (!bed || !info.piece) return;
    auto group = std::make_unique<KMArrange>();
    group->SetSrcMarkEnding(info.piece);
    group->Add(std::make_unique<KMMarkEnding>(*info.piece));
    int32_t l = 0, t = 0, r = 0, b = 0;
    group->_Rect(l, t, r, b);
    if (!info.left) {
        // A right copy flips about its box's horizontal midline; the sum goes through 64 bits so
        // large coordinates cannot overflow.
        group->_RevUD(static_cast<int32_t>((int64_t{t} + b) / 2));
    }
    if (info.rotate180) {
        group->_Rotate(static_cast<int32_t>((int64_t{l} + r) / 2),
                       static_cast<int32_t>((int64_t{t} + b) / 2), kPi);
        group->UpdateStateRotate(kPi);
    }
    group->SetPATLeft(info.left != 0);
    group->_Zero();
    group->_Move(info.x, info.y);
    group->_InitArea();
    group->_InitRect();
    // The bed's arrangement info is refreshed only when PushMarkEnding reports success.
    if (m_maker.PushMarkEnding(group)) bed->FillArrangeInfo();
}
