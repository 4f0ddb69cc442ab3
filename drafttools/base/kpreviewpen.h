#pragma once

#include "core/draw/kdcscopes.h"

class KFrame;

// The pen of every tool's preview, held for a scope in OnDraw: 1 pixel in
// the system setting's operation colour (pure red without a setting), the
// same text colour, and the frame's coordinates (a piece's own place while
// all pieces are shown). Pen, text colour and coordinates come back when the
// scope ends.
//
//     void OnDraw(KDC* dc) override {
//         KPreviewPen pen(dc, KDocument::GetCurrFrame());
//         dc->DrawLine(a.x, a.y, b.x, b.y, 0, 0);
//     }
class KPreviewPen {
public:
    KPreviewPen(KDC* dc, KFrame* frame, int style = KPen::kSolid);
    KPreviewPen(const KPreviewPen&) = delete;
    KPreviewPen& operator=(const KPreviewPen&) = delete;

    // The colour of the tools' drawings when no setting is installed.
    static constexpr KColorRef kDefaultColor = 255;

    // The operation colour.
    static KColorRef Color();

private:
    KCoordScope m_coordinate;
    KPenScope m_pen;
    KTextColorScope m_text;
};
