/*
 * Maps toolbar command ids to the pictures KToolbarPainter draws, as one constant table of id and
 * picture pairs. Every toolbar button listed in DraftorBarTable has an entry here, except the ids
 * that IsControl names, such as 5304 on the grading bar and the whole format bar.
 */
#pragma once

#include "platform/widgets/ktoolbarpainter.h"

// The pictures of Draftor's toolbar buttons by command id.
namespace DraftorBarPictures {
using P = KToolbarPainter::Picture;

// Groups follow the bars' button lists in DraftorBarTable, in the same order within each bar, with
// the three smallest bars sharing the last group.
inline constexpr KToolbarPainter::Entry kTable[] = {
    // 基本工具
    {57600, P::kNew}, {57601, P::kOpen}, {57603, P::kSave}, {57643, P::kUndo}, {57644, P::kRedo},
    {5199, P::kZoom}, {32973, P::kZoomAll}, {32879, P::kIllusion}, {5020, P::kPan},
    // 绘图工具
    {5001, P::kRectangle}, {5003, P::kRulerLeft}, {5002, P::kRulerRight}, {5007, P::kPen},
    {5008, P::kSetSquare}, {5009, P::kCombinedRuler}, {5011, P::kCompass}, {5012, P::kProtractor},
    {5013, P::kCrossRuler}, {5016, P::kParallelCurve}, {5014, P::kMeasureData}, {5015, P::kText},
    {5018, P::kSelect}, {5306, P::kDelete},
    // 变换工具
    {5052, P::kMirror}, {5053, P::kSymmetry}, {5054, P::kTranslate}, {5055, P::kRotate},
    {5056, P::kCombinedTransform},
    // 裁片工具
    {5004, P::kScissors}, {5102, P::kSplit}, {5103, P::kFanSpread}, {5104, P::kEqualSpread},
    {5105, P::kMidSpread}, {5106, P::kFold}, {5107, P::kPieceMirror}, {5114, P::kPieceMerge},
    {5109, P::kDartTransfer}, {5110, P::kDart}, {5111, P::kCurvedDart}, {5112, P::kPleat},
    {5113, P::kMark},
    // 放码工具
    {5101, P::kSeamAllowance}, {5305, P::kGrade}, {5301, P::kGradeViewer}, {5115, P::kPieceMeasure},
    // 数字化工具
    {5119, P::kDigitCompare}, {5126, P::kDigitFromPoints}, {5124, P::kDigitMirror},
    {5125, P::kDigitSymmetry}, {5120, P::kDigitMove}, {5121, P::kDigitRotate},
    {5122, P::kDigitPointConvert}, {5123, P::kDigitPointMove}, {5127, P::kDigitRollSew},
    {5128, P::kDigitMerge},
    // 符号工具, 修正工具, 部件制作工具
    {5129, P::kAddSymbol}, {5133, P::kFixDart}, {5134, P::kFixPleat}, {5108, P::kFixCurve},
    {5117, P::kPartJoin},
};

}  // namespace DraftorBarPictures
