#pragma once

#include "platform/widgets/ktoolbarpainter.h"

// The pictures of Traceboard's toolbar buttons by command id.
namespace TraceboardBarPictures {
using P = KToolbarPainter::Picture;

inline constexpr KToolbarPainter::Entry kTable[] = {
    {57600, P::kNew},     {57601, P::kOpen}, {57603, P::kSave},   {32779, P::kZoom},
    {32780, P::kZoomAll}, {32772, P::kPen},  {32773, P::kNest},   {32776, P::kSelect},
    {32775, P::kDelete},  {32777, P::kRotate},
};

}  // namespace TraceboardBarPictures
