/*
 * These are the function numbers a puck key reports, compared by value in KDigitTrace; a key
 * without a function reports -1, which matches none of them.
 */
#pragma once

// The puck functions the tools act on.
namespace KDigitFunction {

inline constexpr long kCurvePoint = 1;
inline constexpr long kStraightPoint = 2;
inline constexpr long kOuterMark = 3;
inline constexpr long kInnerMark = 4;
inline constexpr long kStartGrading = 5;
inline constexpr long kEndGrading = 6;
inline constexpr long kClose = 9;
inline constexpr long kFreePoint = 11;
inline constexpr long kNewPiece = 12;
inline constexpr long kCancel = 13;
inline constexpr long kGrain = 14;
inline constexpr long kFinishAll = 15;
inline constexpr long kEnd = 16;

}  // namespace KDigitFunction
