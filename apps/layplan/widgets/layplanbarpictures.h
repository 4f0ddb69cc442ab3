/*
 * Maps toolbar command ids to the pictures KToolbarPainter draws, grouped as basic, transform and
 * grid tools.
 */
#pragma once

#include "platform/widgets/ktoolbarpainter.h"

// The pictures of Layplan's toolbar buttons by command id.
namespace LayplanBarPictures {
using P = KToolbarPainter::Picture;

// Each entry pairs one command id with one picture. The entries are not in id order (4216 and 4217
// come before 4210, 4235 before 4231, 5012 after 5010 with 5011 absent), so nothing reading this
// table can rely on sorting or contiguous ids.
inline constexpr KToolbarPainter::Entry kTable[] = {
    // 基本工具
    {57600, P::kNew}, {57601, P::kOpen}, {57603, P::kSave}, {57643, P::kUndo}, {57644, P::kRedo},
    {32830, P::kZoom}, {32831, P::kOverview}, {5001, P::kImport}, {5002, P::kMarkerInfo},
    {5003, P::kPieceSetting}, {5004, P::kHandMark}, {5005, P::kGroupTransform}, {5006, P::kSplit},
    {5007, P::kGrain}, {5008, P::kText}, {5009, P::kNest}, {5010, P::kOverlap},
    {5012, P::kFillColour}, {32887, P::kPageDivision}, {32852, P::kAutoMark},
    {32853, P::kStopMark},
    // 变换工具
    {4201, P::kTurnLeft1}, {4202, P::kTurnRight1}, {4203, P::kTurnLeft5}, {4204, P::kTurnRight5},
    {4205, P::kTurnLeft45}, {4206, P::kTurnRight45}, {4207, P::kTurnLeft90},
    {4208, P::kTurnRight90}, {4209, P::kTurnHalf}, {4216, P::kTurnLeftBy},
    {4217, P::kTurnRightBy}, {4210, P::kFlipUpDown}, {4211, P::kFlipLeftRight},
    {4212, P::kMoveLeft}, {4213, P::kMoveRight}, {4214, P::kMoveUp}, {4215, P::kMoveDown},
    // 网格工具
    {4235, P::kGridVisible}, {4231, P::kSnapTopLeft}, {4232, P::kSnapBottomLeft},
    {4233, P::kSnapTopRight}, {4234, P::kSnapBottomRight},
};

}  // namespace LayplanBarPictures
