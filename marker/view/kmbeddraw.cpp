// The drawing of a bed, its pictures and the hit on its split dimension lines.
#include <algorithm>
#include <cmath>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kline.h"
#include "core/model/values/knumbertext.h"
#include "marker/model/bed/kmbed.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/settings/kputoutcontrol.h"
#include "marker/view/kfillblender.h"
#include "marker/view/kmdraw.h"
#include "platform/surface/ksurface.h"

namespace {

using enum KPutOutControl::Switch;

// Pen colours for the back bed, the selected groups, the split lines and the line at the used
// length.
constexpr KColorRef kBackBedColor = KRgb(128, 0, 0);
constexpr KColorRef kSelectionColor = KRgb(255, 0, 0);
constexpr KColorRef kSplitColor = KRgb(0, 0, 255);
constexpr KColorRef kUsedLengthColor = KRgb(255, 0, 0);
// Long lines and bands are drawn in pieces: across the fabric in 20, along
// the bed in 50.
constexpr int kPiecesAcross = 20;
constexpr int kPiecesAlong = 50;
// The split dimension marks sit this many pixels beyond the fabric; their
// lines are hit within kSplitHitPixels.
constexpr double kSplitMarkPixels = 10.0;
constexpr double kSplitHitPixels = 4.0;
constexpr char kMillimetreName[] = "毫米";

// Switches with only the given ones on.
KPutOutControl Only(std::initializer_list<int> on) {
    // Every switch is cleared first, so only those listed are on; Only({}) turns every part off.
    KPutOutControl switches;
    switches.m_switches.fill(0);
    for (const int i : on) switches.SetAt(i, 1);
    return switches;
}

// Draws equal segments that share their ends; a count of 0 draws nothing.
void DrawLineInPieces(KDC* dc, double x1, double y1, double x2, double y2, int pieces) {
    for (int i = 0; i < pieces; ++i) {
        const double a = static_cast<double>(i) / pieces;
        const double b = static_cast<double>(i + 1) / pieces;
        dc->DrawLine(x1 + (x2 - x1) * a, y1 + (y2 - y1) * a, x1 + (x2 - x1) * b,
                     y1 + (y2 - y1) * b, KDC::kCapNone, KDC::kCapNone);
    }
}

// A band from x1 to x2 across y1 .. y2, cut along its longer side.
void FillInPieces(KDC* dc, double x1, double y1, double x2, double y2, int pieces, bool alongX,
                  KColorRef color) {
    // alongX cuts the x extent into equal bands, otherwise the y extent; each band spans the other
    // extent in full.
    const KBrush brush{KBrush::kSolid, color};
    for (int i = 0; i < pieces; ++i) {
        const double a = static_cast<double>(i) / pieces;
        const double b = static_cast<double>(i + 1) / pieces;
        if (alongX) {
            dc->FillRect(x1 + (x2 - x1) * a, y1, x1 + (x2 - x1) * b, y2, &brush);
        } else {
            dc->FillRect(x1, y1 + (y2 - y1) * a, x2, y1 + (y2 - y1) * b, &brush);
        }
    }
}

// Colour 0 and white both mean no band is filled.
bool IsBandColor(long color) { return color != 0 && color != static_cast<long>(kColorWhite); }

// A piece of the marking mode shows its pieces per set as its left copies
// and no right copies while it is drawn.
class MarkingCounts {
public:
    // The piece's counts are always read, so the piece must not be null. Only when on are they
    // replaced, left by GetLRVDouble and right by 0, and the destructor puts them back, so the
    // change lasts one draw.
    MarkingCounts(KMMarkEnding* piece, bool on)
        : m_piece(on ? piece : nullptr), m_left(piece->GetLDouble()), m_right(piece->GetRDouble()) {
        if (m_piece) {
            m_piece->SetLDouble(m_piece->GetLRVDouble());
            m_piece->SetRDouble(0);
        }
    }
    ~MarkingCounts() {
        if (m_piece) {
            m_piece->SetLDouble(m_left);
            m_piece->SetRDouble(m_right);
        }
    }
    MarkingCounts(const MarkingCounts&) = delete;
    MarkingCounts& operator=(const MarkingCounts&) = delete;

private:
    KMMarkEnding* m_piece;
    int m_left;
    int m_right;
};

}  // namespace

void KMBed::Draw(KDC* dc, bool fill, bool fillReversed, const KPutOutControl& switches) const {
    double eX = 0, eY = 0;
    // Layers, back to front as switched: background and border, stripe fills, back bed, pieces,
    // grid lines, red outlines of the selected groups, dotted blue splits and a dotted red line at
    // the used length.
    Expansion(eX, eY);
    DrawBedBkg(dc, fill ? 1 : 0);
    if (switches.IsOn(kStripes)) FillGrid(dc);
    if (switches.IsOn(KPutOutControl::kBackBed)) FillBackBed(dc);

    const bool marking = m_markMode != 0;
    // One pass over the pieces: filled as asked (a reversed group in its
    // reversed colour when asked), then drawn with the switches given.
    auto pass = [&](bool fillPieces, const KPutOutControl& shown, bool substitute) {
        for (const auto& group : m_arranges) {
            const bool reversed = fillReversed && group->GetPATRev();
            for (int i = 0; i < group->GetCount(); ++i) {
                KMMarkEnding* piece = group->GetAt(i);
                // substitute swaps in the marking counts for this piece's draw only.
                MarkingCounts counts(piece, substitute);
                // A reversed group is filled here in its reversed colour, through the active
                // blender if any, and its own Draw then skips the fill.
                if (reversed) {
                    kmdraw::FillOutline(dc, piece->GetOuterOutline(),
                                        static_cast<KColorRef>(piece->GetRevFillColor()),
                                        {0, 0, eX, eY}, KMaker::GetActiveFillBlender());
                }
                piece->Draw(dc, 0, 0, eX, eY, fillPieces && !reversed, shown);
            }
        }
    };
    // With a blender, the first pass draws fills only, with every switch off, while the copy is
    // held. WriteBack returns the copy in one step before the second pass draws the switched
    // parts, unfilled, over the blended fills. The marking counts are swapped in only for that
    // second pass.
    if (KFillBlender* blender = KMaker::GetActiveFillBlender()) {
        blender->TakeCopy(dc);
        pass(fill, Only({}), false);
        blender->WriteBack();
        blender->Discard();
        // Reversed fills were made in the first pass; clearing this keeps the second pass from
        // filling them again.
        fillReversed = false;
        pass(false, switches, marking);
    } else {
        pass(fill, switches, marking);
    }

    // Grid lines come after the pieces so they are not covered by the fills.
    if (switches.IsOn(kStripes)) DrawGrid(dc);
    double length = 0, width = 0;
    GetRange(length, width);
    // Groups selected in the maker are outlined in red with their outer outline and grain line
    // only, unfilled; without a maker there is no selection.
    if (const KMaker* maker = KMaker::GetMaker()) {
        KPenScope pen(dc, kSelectionColor);
        const KPutOutControl outline = Only({kOuterOutline, kGrainLine});
        for (KMArrange* group : maker->GetSelectA()) {
            for (int i = 0; i < group->GetCount(); ++i) {
                group->GetAt(i)->Draw(dc, 0, 0, eX, eY, false, outline);
            }
        }
    }
    {
        KPenScope pen(dc, kSplitColor, KPen::kDot);
        // Each X split is a line across the full width and each Y split one along the full length,
        // both cut into kPiecesAcross segments.
        for (int i = 0; i < m_splitGrid.GetXSplitCount(); ++i) {
            const double x = m_splitGrid.GetAtXSplit(i);
            DrawLineInPieces(dc, x, 0, x, width, kPiecesAcross);
        }
        for (int i = 0; i < m_splitGrid.GetYSplitCount(); ++i) {
            const double y = m_splitGrid.GetAtYSplit(i);
            DrawLineInPieces(dc, 0, y, length, y, kPiecesAcross);
        }
    }
    KPenScope pen(dc, kUsedLengthColor, KPen::kDot);
    // The used length from ComputerLenA, drawn across the fabric as one line.
    const double used = ComputerLenA();
    dc->DrawLine(used, 0, used, width, KDC::kCapNone, KDC::kCapNone);
}

void KMBed::DrawBedBkg(KDC* dc, int fill) const {
    double length = 0, width = 0;
    GetRange(length, width);
    // The bed rectangle is filled only when asked; its border is always drawn.
    if (fill) {
        const KBrush brush{KBrush::kSolid, static_cast<KColorRef>(m_bedInfo.GetFillColor())};
        dc->FillRect(0, 0, length, width, &brush);
    }
    dc->DrawLine(0, 0, length, 0, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(length, 0, length, width, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(length, width, 0, width, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(0, width, 0, 0, KDC::kCapNone, KDC::kCapNone);
}

void KMBed::FillGrid(KDC* dc) const {
    double length = 0, width = 0;
    GetRange(length, width);
    double repeatX = 0, repeatY = 0, offsetX = 0, offsetY = 0;
    m_material.GetStrip(repeatX, repeatY);
    m_material.GetOffset(offsetX, offsetY);
    // Across the bed: a sub-stripe outside the bed ends its stripe's bands.
    for (const double stripe : KMaterial::StripLines(length, repeatX, offsetX)) {
        // Bands run between consecutive boundaries, starting at the stripe line. A stripe at 100
        // with sub-stripes at 10 and 30 gives 100..110 in the first colour and 110..130 in the
        // second; a band of colour 0 or white is skipped but still moves the boundary.
        double boundary = stripe;
        for (int i = 0; i < m_material.GetXSubPairCount(); ++i) {
            const double at = stripe + m_material.GetAtXSubStrip(i);
            if (at < 0 || at > length) break;
            const long color = m_material.GetAtXSubColor(i);
            if (IsBandColor(color)) {
                FillInPieces(dc, boundary, 0, at, width, kPiecesAcross, false,
                             static_cast<KColorRef>(color));
            }
            boundary = at;
        }
    }
    // Along the bed: one before the fabric edge is passed over, one beyond
    // the far edge ends its stripe's bands.
    for (const double stripe : KMaterial::StripLines(width, repeatY, offsetY)) {
        double boundary = stripe;
        for (int i = 0; i < m_material.GetYSubPairCount(); ++i) {
            const double at = stripe + m_material.GetAtYSubStrip(i);
            // A skipped sub-stripe does not move the boundary, so the next band still starts at
            // the stripe line.
            if (at < 0) continue;
            if (at > width) break;
            const long color = m_material.GetAtYSubColor(i);
            if (IsBandColor(color)) {
                // Along the bed the bands are cut into kPiecesAlong pieces over the length.
                FillInPieces(dc, 0, boundary, length, at, kPiecesAlong, true,
                             static_cast<KColorRef>(color));
            }
            boundary = at;
        }
    }
}

void KMBed::DrawGrid(KDC* dc) const {
    double length = 0, width = 0;
    GetRange(length, width);
    double repeatX = 0, repeatY = 0, offsetX = 0, offsetY = 0;
    m_material.GetStrip(repeatX, repeatY);
    m_material.GetOffset(offsetX, offsetY);
    const std::vector<double> stripesX = KMaterial::StripLines(length, repeatX, offsetX);
    const std::vector<double> stripesY = KMaterial::StripLines(width, repeatY, offsetY);
    // Without stripe lines on either axis, no pen is selected and nothing is drawn.
    if (stripesX.empty() && stripesY.empty()) return;
    KPenScope pen(dc, static_cast<KColorRef>(m_bedInfo.GetGridColor()));
    auto across = [&](double x) { DrawLineInPieces(dc, x, 0, x, width, kPiecesAcross); };
    auto along = [&](double y) { DrawLineInPieces(dc, 0, y, length, y, kPiecesAlong); };
    // Stripe lines outside the bed are skipped one by one; the sub-stripe lines drawn after them
    // stop at the first one outside.
    for (const double x : stripesX) {
        if (x >= 0 && x <= length) across(x);
    }
    for (const double y : stripesY) {
        if (y >= 0 && y <= width) along(y);
    }
    for (const double x : stripesX) {
        for (int i = 0; i < m_material.GetXSubPairCount(); ++i) {
            const double at = x + m_material.GetAtXSubStrip(i);
            if (at < 0 || at > length) break;
            across(at);
        }
    }
    for (const double y : stripesY) {
        for (int i = 0; i < m_material.GetYSubPairCount(); ++i) {
            const double at = y + m_material.GetAtYSubStrip(i);
            if (at < 0 || at > width) break;
            along(at);
        }
    }
}

void KMBed::FillBackBed(KDC* dc) const {
    if (!m_backBed) return;
    KPenScope pen(dc, kBackBedColor);
    // Unscaled: the back bed is laid out as it was measured.
    const KPutOutControl shown = Only({kOuterOutline, kFlagLines});
    for (const auto& group : m_backBed->GetArrange()) {
        for (int i = 0; i < group->GetCount(); ++i) {
            group->GetAt(i)->Draw(dc, 0, 0, 0, 0, false, shown);
        }
    }
}

void KMBed::DrawSplitMLine(KDC* dc, int index) const {
    double length = 0, width = 0;
    GetRange(length, width);
    // h is kSplitMarkPixels in logical length, so the dimension sits a fixed screen distance past
    // the fabric width at any zoom.
    const double h = dc->DToLLen(kSplitMarkPixels);
    const double y0 = width + h;
    const KLenUnitTable* units = KMaker::GetMakerLenUnitTable();
    const KLenUnit* unit = units ? units->GetCurrLenUnit() : nullptr;
    const int count = m_splitGrid.GetXSplitCount();
    for (int i = 0; i < count; ++i) {
        // A negative index draws every segment; otherwise only that one is drawn.
        if (index >= 0 && i != index) continue;
        // Segment i runs from the previous split (0 for the first) to split i: with splits at 500
        // and 1200, segment 1 spans 700.
        const double from = i == 0 ? 0 : m_splitGrid.GetAtXSplit(i - 1);
        const double to = m_splitGrid.GetAtXSplit(i);
        dc->DrawLine(from, y0 - h / 2, from, y0 + h / 2, KDC::kCapNone, KDC::kCapNone);
        dc->DrawLine(to, y0 - h / 2, to, y0 + h / 2, KDC::kCapNone, KDC::kCapNone);
        dc->DrawLine(from, y0, to, y0, KDC::kCapArrow, KDC::kCapArrow);
        // The length is converted to the current unit, or shown raw with the millimetre name when
        // there is no unit table; the unit name follows only the last segment.
        const double distance = unit ? unit->ConvertOut(to - from) : to - from;
        std::string text = FormatFixed(distance, 2);
        KString::TrimNumberString(text);
        dc->DrawText(text, (from + to) / 2, y0);
        if (i == count - 1) {
            dc->DrawText(unit ? unit->GetUintName() : kMillimetreName, to + h / 4, y0 - h / 2);
        }
    }
}

int KMBed::FindSplitxMLine(KDC* dc, double x, double y) const {
    double length = 0, width = 0;
    GetRange(length, width);
    // Uses the same y0 as DrawSplitMLine; only the dimension line is hit, within kSplitHitPixels,
    // and the first segment hit wins.
    const double y0 = width + dc->DToLLen(kSplitMarkPixels);
    for (int i = 0; i < m_splitGrid.GetXSplitCount(); ++i) {
        const double from = i == 0 ? 0 : m_splitGrid.GetAtXSplit(i - 1);
        const KLine line(from, y0, m_splitGrid.GetAtXSplit(i), y0);
        if (line.PtIsOn(dc, x, y, kSplitHitPixels)) return i;
    }
    return -1;
}

std::unique_ptr<KSurface> KMBed::_CreateBitmap(double scale, bool fill,
                                               const KPutOutControl& switches) const {
    double length = 0, width = 0;
    GetRange(length, width);
    // The picture covers the used length, not the whole bed, at scale pixels per unit.
    const double cxd = std::trunc(ComputerLenA() * scale);
    const double cyd = std::trunc(width * scale);
    // Nothing placed, or a picture beyond 32 million pixels.
    if (!(cxd > 0 && cyd > 0 && cxd * cyd <= (1 << 25))) return nullptr;
    const int cx = static_cast<int>(cxd), cy = static_cast<int>(cyd);
    auto surface = std::make_unique<KSurface>(cx, cy, kColorWhite);
    // A frame one pixel inside the picture.
    surface->MoveTo(1, 1);
    surface->LineTo(cx - 1, 1);
    surface->LineTo(cx - 1, cy - 1);
    surface->LineTo(1, cy - 1);
    surface->LineTo(1, 0);
    double eX = 0, eY = 0;
    Expansion(eX, eY);
    // 1 + fx equals scale × (1 + eX), and these factors take the place of the bed's expansion in
    // each piece's Draw: scale 0.5 and eX 0.02 give fx = -0.49.
    const double fx = scale * (1 + eX) - 1;
    const double fy = scale * (1 + eY) - 1;
    for (const auto& group : m_arranges) {
        for (int i = 0; i < group->GetCount(); ++i) {
            KMMarkEnding* piece = group->GetAt(i);
            MarkingCounts counts(piece, m_markMode != 0);
            piece->Draw(surface.get(), 0, 0, fx, fy, fill, switches);
        }
    }
    return surface;
}

std::unique_ptr<KSurface> KMBed::_CreateBitmap(int cx, int cy) const {
    // Four pixels or fewer leaves no room inside the 2-pixel border on each side.
    if (cx <= 4 || cy <= 4) return nullptr;
    double length = 0, width = 0;
    GetRange(length, width);
    const double lm = std::trunc(ComputerLenA());
    const double wm = std::trunc(width);
    if (!(lm > 0 && wm > 0 && std::isfinite(lm) && std::isfinite(wm))) return nullptr;
    // s is units per pixel on the tighter axis, and ox, oy centre the drawing on the other. With
    // lm 2000, wm 1000 and a 204 by 204 picture, s = 10, ox = 0 and oy = -500, so y = 0 lands on
    // pixel 52.
    const double s = std::max(lm / (cx - 4), wm / (cy - 4));
    const double ox = -(cx - std::trunc(lm / s) - 4) * s / 2;
    const double oy = -(cy - std::trunc(wm / s) - 4) * s / 2;
    auto pixel = [&](double x, double y) {
        return KDevicePoint{kmdraw::ToPixel((x - ox) / s) + 2, kmdraw::ToPixel((y - oy) / s) + 2};
    };
    auto surface = std::make_unique<KSurface>(cx, cy, kColorWhite);
    // Only the outer outline of each group's first piece is drawn, as an open polyline, with its
    // coordinates scaled by 0.001 before mapping.
    for (const auto& group : m_arranges) {
        if (group->GetCount() == 0) continue;
        const KMOutline& outline = group->GetAt(0)->GetOuterOutline();
        for (int i = 0; i < outline.GetPointCount(); ++i) {
            const KDevicePoint p = pixel(outline.x[i] * 0.001, outline.y[i] * 0.001);
            if (i == 0) {
                surface->MoveTo(p.x, p.y);
            } else {
                surface->LineTo(p.x, p.y);
            }
        }
    }
    // The bed frame is closed by repeating the first corner.
    const KDevicePoint corners[] = {pixel(0, 0), pixel(lm, 0), pixel(lm, wm), pixel(0, wm),
                                    pixel(0, 0)};
    surface->MoveTo(corners[0].x, corners[0].y);
    for (int i = 1; i < 5; ++i) surface->LineTo(corners[i].x, corners[i].y);
    return surface;
}
