/*
 * Implements a formula annotation built on three defining points P0, P1 and P2. A line offset
 * shifts all three points, and a text anchor sits at the midpoint of P0 and P2 with its own text
 * offset. MovedPoints supplies the shifted points and their midpoint M to the bounds, picking and
 * position queries. The text box is measured with a font that grows with the zoom, centred on
 * anchor plus text offset and turned by the frame style's angle; both picking and drawing rely on
 * that box. Draw is delegated to the attached source, and static helpers draw lines, polylines and
 * arcs labelled with their measured length or angle.
 */
#include "core/model/geometry/kformula.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/draw/kdc.h"
#include "core/draw/kpixellines.h"
#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/klogfont.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "platform/surface/ksurface.h"

namespace {

// Line styles 1 and 2 and the frame styles of GetTextAngle.
constexpr int32_t kLineWithMiddle = 1;
constexpr int32_t kLineAcross = 2;
// Frame style 4, and any value not listed, gives level text (angle 0) in GetTextAngle.
constexpr int32_t kFrameUp = 1;
constexpr int32_t kFrameDown = 2;
constexpr int32_t kFrameReversed = 3;
constexpr int32_t kFrameAlong = 5;
constexpr int32_t kFrameAgainst = 6;

// The dimension helpers' font: 12 pixels, bold.
constexpr long kDimensionSize = 12;
constexpr long kDimensionWeight = 700;
constexpr const char* kDimensionFace = "宋体";
constexpr const char* kFormulaFace = "Arial";
// Fonts take their angle in tenths of a degree.
constexpr int kDimensionTenthsPerDegree = 10;
// A truncated point stands for the unit cell it starts; the text's region
// holds the cell when its centre is inside.
constexpr double kCellCentre = 0.5;

// Selects a font and a transparent background for the length of a scope.
class TextScope {
public:
    // The previous font and background mode are kept so that the destructor can put them back when
    // the scope ends.
    TextScope(KDC* dc, const KFont& font)
        : m_dc(dc), m_font(dc->SelectObject(font)), m_bkMode(dc->SetBkMode(KSurface::kTransparent)) {}
    ~TextScope() {
        m_dc->SetBkMode(m_bkMode);
        m_dc->SelectObject(m_font);
    }
    TextScope(const TextScope&) = delete;
    TextScope& operator=(const TextScope&) = delete;

private:
    KDC* m_dc;
    KFont m_font;
    int m_bkMode;
};

// Angle 0: the labels of the dimension helpers are always level.
KFont DimensionFont() {
    KFont font;
    KFormula::CreateFontA(&font, kDimensionSize, kDimensionWeight, 0);
    return font;
}

}  // namespace

KFormula::KFormula() = default;

// The KObject base is copied here, and operator= then copies the formula's own fields.
KFormula::KFormula(const KFormula& other) : KObject(other) {
    *this = other;
}

// Copies only the formula's own fields; the KObject part is copied by the copy constructor or by
// Copy before this runs.
KFormula& KFormula::operator=(const KFormula& other) {
    if (this != &other) {
        m_lineStyle = other.m_lineStyle;
        m_frameStyle = other.m_frameStyle;
        m_text = other.m_text;
        std::copy(std::begin(other.m_x), std::end(other.m_x), m_x);
        std::copy(std::begin(other.m_y), std::end(other.m_y), m_y);
        m_lineDx = other.m_lineDx;
        m_lineDy = other.m_lineDy;
        m_anchorX = other.m_anchorX;
        m_anchorY = other.m_anchorY;
        m_textDx = other.m_textDx;
        m_textDy = other.m_textDy;
    }
    return *this;
}

KFormula::~KFormula() = default;

KObject& KFormula::Copy(const KObject& other) {
    KObject::Copy(other);
    if (auto formula = dynamic_cast<const KFormula*>(&other)) {
        *this = *formula;
    }
    return *this;
}

// M is the midpoint of the moved P0 and P2. For example, P0 (0,0), P2 (10,4) and offset (1,1) give
// the moved points (1,1) and (11,5), so M is (6,3).
KFormula::Points KFormula::MovedPoints() const {
    Points points;
    for (int i = 0; i < 3; ++i) {
        points.x[i] = m_x[i] + m_lineDx;
        points.y[i] = m_y[i] + m_lineDy;
    }
    points.mx = (points.x[0] + points.x[2]) / 2;
    points.my = (points.y[0] + points.y[2]) / 2;
    return points;
}

// Only widens the bounds passed in and never resets them, so the caller must fill left, top, right
// and bottom before the call.
void KFormula::Rect(double& left, double& top, double& right, double& bottom) const {
    const Points p = MovedPoints();
    auto widen = [&](double x, double y) {
        if (x < left) left = x;
        if (x > right) right = x;
        if (y < top) top = y;
        if (y > bottom) bottom = y;
    };
    // Every style's segments end in P0, P1 and P2; style 1 adds M.
    if (m_lineStyle == kLineWithMiddle) {
        widen(p.mx, p.my);
    }
    for (int i = 0; i < 3; ++i) {
        widen(p.x[i], p.y[i]);
    }
}

// Without a source, nothing is drawn.
void KFormula::Draw(KDC* dc) const {
    if (GetSource()) {
        GetSource()->Draw(dc);
    }
}

void KFormula::DrawSelect(KDC* dc) const {
    if (GetSource()) {
        GetSource()->DrawSelect(dc);
    }
}

// Field order must match Load: base, line style, frame style, text, three points written x then y,
// then the six offsets.
bool KFormula::Save(KFile* file, KReadData* data) const {
    KObject::Save(file, data);
    file->WriteInt(m_lineStyle);
    file->WriteInt(m_frameStyle);
    KString::WriteString(file, m_text);
    for (int i = 0; i < 3; ++i) {
        file->WriteDouble(m_x[i]);
        file->WriteDouble(m_y[i]);
    }
    for (double value : {m_lineDx, m_lineDy, m_anchorX, m_anchorY, m_textDx, m_textDy}) {
        file->WriteDouble(value);
    }
    return file->ok();
}

// Reads into a temporary, so a failed read leaves this object untouched; the values are copied in
// only when the file reports ok.
bool KFormula::Load(KFile* file, KReadData* data) {
    KFormula read;
    read.KObject::Load(file, data);
    file->ReadInt(read.m_lineStyle);
    file->ReadInt(read.m_frameStyle);
    KString::ReadString(file, read.m_text);
    for (int i = 0; i < 3; ++i) {
        file->ReadDouble(read.m_x[i]);
        file->ReadDouble(read.m_y[i]);
    }
    for (double* value : {&read.m_lineDx, &read.m_lineDy, &read.m_anchorX, &read.m_anchorY,
                          &read.m_textDx, &read.m_textDy}) {
        file->ReadDouble(*value);
    }
    if (!file->ok()) {
        return false;
    }
    // The current source is kept across Copy, so the loaded object stays attached to it.
    KSource* source = GetSource();
    Copy(read);
    SetSource(source);
    return true;
}

// The anchor is set to the midpoint of P0 and P2; the existing line and text offsets are not reset
// and still apply.
void KFormula::InitFormulaPos(const double x[3], const double y[3]) {
    std::copy(x, x + 3, m_x);
    std::copy(y, y + 3, m_y);
    m_anchorX = (m_x[0] + m_x[2]) / 2;
    m_anchorY = (m_y[0] + m_y[2]) / 2;
}

void KFormula::GetDefiningPoints(double x[3], double y[3]) const {
    std::copy(m_x, m_x + 3, x);
    std::copy(m_y, m_y + 3, y);
}

// Result in degrees. Styles 5 and 6 follow the direction from P0 to P2 or its reverse, read from
// the unshifted points; the line offset moves both points equally, so the direction is the same.
double KFormula::GetTextAngle() const {
    switch (m_frameStyle) {
    case kFrameUp: return 90;
    case kFrameDown: return -90;
    case kFrameReversed: return 180;
    case kFrameAlong: return KMath::Angle(KMath::Angle(m_x[0], m_y[0], m_x[2], m_y[2]));
    case kFrameAgainst: return KMath::Angle(KMath::Angle(m_x[2], m_y[2], m_x[0], m_y[0]));
    default: return 0;
    }
}

// The anchor does not include the line offset; MoveFormulaLine adds the same shift to the text
// offset so the text follows the line.
void KFormula::GetTextPosition(double& x, double& y) const {
    x = m_anchorX + m_textDx;
    y = m_anchorY + m_textDy;
}

void KFormula::GetFormulaPosition(double x[3], double y[3]) const {
    const Points p = MovedPoints();
    std::copy(p.x, p.x + 3, x);
    std::copy(p.y, p.y + 3, y);
}

// Measured with the level zoom-dependent font, so the box grows with the scale; the minimums keep
// a box for short or empty text.
void KFormula::TextBox(KDC* dc, int& width, int& height) const {
    KFont level;
    CeateDynamicFont(dc, &level, 0);
    KFont previous = dc->SelectObject(level);
    KDeviceSize extent = dc->GetTextExtent(m_text);
    dc->SelectObject(previous);
    width = std::max(extent.cx, kMinimumTextWidth);
    height = std::max(extent.cy, kMinimumTextHeight);
}

// The corners go top-left, top-right, bottom-right, bottom-left around the text centre and are
// then turned about it. The half sizes use integer division, so a width of 41 gives 20 on each
// side.
void KFormula::GetTextRect(KDC* dc, std::array<KPoint, 4>& corners) const {
    int width = 0;
    int height = 0;
    TextBox(dc, width, height);
    const int hw = width / 2;
    const int hh = height / 2;
    double tx = 0;
    double ty = 0;
    GetTextPosition(tx, ty);
    const double xs[4] = {tx - hw, tx + hw, tx + hw, tx - hw};
    const double ys[4] = {ty - hh, ty - hh, ty + hh, ty + hh};
    const double angle = KMath::Radian(GetTextAngle());
    for (int i = 0; i < 4; ++i) {
        KMath::Rotate(corners[i].x, corners[i].y, xs[i], ys[i], tx, ty, angle);
    }
}

int KFormula::PtIsInText(KDC* dc, double x, double y) const {
    std::array<KPoint, 4> corners;
    GetTextRect(dc, corners);
    // The region of the truncated corners (even-odd rule) holds the unit
    // cells whose centres lie inside. Tested directly: a region built row by
    // row takes seconds and a gigabyte for a turned box at a low zoom.
    KPolygon box;
    for (const KPoint& corner : corners) {
        box.m_x.push_back(PixelTrunc(corner.x));
        box.m_y.push_back(PixelTrunc(corner.y));
    }
    return box.PtIsIn(PixelTrunc(x) + kCellCentre, PixelTrunc(y) + kCellCentre) != 0 ? 1 : 0;
}

// Tests the four edges in turn; the last edge closes from corner 3 back to corner 0.
int KFormula::PtIsOnFrame(KDC* dc, double x, double y) const {
    std::array<KPoint, 4> corners;
    GetTextRect(dc, corners);
    for (int i = 0; i < 4; ++i) {
        const KPoint& a = corners[i];
        const KPoint& b = corners[(i + 1) % 4];
        if (KLine(a.x, a.y, b.x, b.y).PtIsOn(dc, x, y, kPickTolerance)) {
            return 1;
        }
    }
    return 0;
}

// Tests the segments the style draws: style 1 tests M to P1 and P0 to P2, style 2 tests only P0 to
// P2, and any other style tests the two legs P0 to P1 and P1 to P2.
int KFormula::PtIsOnLine(KDC* dc, double x, double y) const {
    const Points p = MovedPoints();
    auto hit = [&](double x1, double y1, double x2, double y2) {
        return KLine(x1, y1, x2, y2).PtIsOn(dc, x, y, kPickTolerance);
    };
    bool found = false;
    if (m_lineStyle == kLineWithMiddle) {
        found = hit(p.mx, p.my, p.x[1], p.y[1]) || hit(p.x[0], p.y[0], p.x[2], p.y[2]);
    } else if (m_lineStyle == kLineAcross) {
        found = hit(p.x[0], p.y[0], p.x[2], p.y[2]);
    } else {
        found = hit(p.x[0], p.y[0], p.x[1], p.y[1]) || hit(p.x[1], p.y[1], p.x[2], p.y[2]);
    }
    return found ? 1 : 0;
}

// The text and P1 move by the same drag. P1 is a defining point, so the bend of the line follows
// the text.
void KFormula::MoveTextFrame(const KPoint& from, const KPoint& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    m_textDx += dx;
    m_textDy += dy;
    m_x[1] += dx;
    m_y[1] += dy;
}

// Shifts the moved P0 by the drag and sets it against the P0 to P2 line with KMath::MapPoint. The
// difference between the shifted point and the point returned is added to both the line and text
// offsets, so the line and its text move together.
void KFormula::MoveFormulaLine(const KPoint& from, const KPoint& to) {
    const Points p = MovedPoints();
    const double qx = p.x[0] + (to.x - from.x);
    const double qy = p.y[0] + (to.y - from.y);
    double fx = 0;
    double fy = 0;
    KMath::MapPoint(fx, fy, qx, qy, p.x[0], p.y[0], p.x[2], p.y[2]);
    m_lineDx += qx - fx;
    m_lineDy += qy - fy;
    m_textDx += qx - fx;
    m_textDy += qy - fy;
}

// Cycles 1, 5, 6, 4, 2, 3 and back to 1; any other value is left unchanged.
void KFormula::EditTextFrameStyle() {
    switch (m_frameStyle) {
    case 1: m_frameStyle = 5; break;
    case 5: m_frameStyle = 6; break;
    case 6: m_frameStyle = 4; break;
    case 4: m_frameStyle = 2; break;
    case 2: m_frameStyle = 3; break;
    case 3: m_frameStyle = 1; break;
    default: break;
    }
}

// Cycles 1, 2, 3 and back to 1; any other value is left unchanged.
void KFormula::EditFormulaLineStyle() {
    switch (m_lineStyle) {
    case 1: m_lineStyle = 2; break;
    case 2: m_lineStyle = 3; break;
    case 3: m_lineStyle = 1; break;
    default: break;
    }
}

// The angle is truncated to whole degrees for the font. The box is measured level, and its
// top-left corner is turned about the text centre, so the turned text stays centred on the same
// point.
void KFormula::DrawFormulaText(KDC* dc) const {
    const int degrees = PixelTrunc(GetTextAngle());
    int width = 0;
    int height = 0;
    TextBox(dc, width, height);
    double tx = 0;
    double ty = 0;
    GetTextPosition(tx, ty);
    KFont turned;
    CeateDynamicFont(dc, &turned, degrees);
    TextScope scope(dc, turned);
    double sx = 0;
    double sy = 0;
    KMath::Rotate(sx, sy, tx - width * 0.5, ty - height * 0.5, tx, ty, KMath::Radian(degrees));
    dc->TextOut(PixelTrunc(sx), PixelTrunc(sy), m_text);
}

// Unlike DrawFormulaText, the font stays level and only the start point is turned by the angle.
void KFormula::DrawTextA(KDC* dc, double x, double y, double angle) const {
    KFont level;
    CeateDynamicFont(dc, &level, 0);
    TextScope scope(dc, level);
    KDeviceSize extent = dc->GetTextExtent(m_text);
    double sx = 0;
    double sy = 0;
    KMath::Rotate(sx, sy, x - extent.cx / 2, y - extent.cy / 2, x, y, KMath::Radian(angle));
    dc->TextOut(PixelTrunc(sx), PixelTrunc(sy), m_text);
}

// Lines whose length is no more than kShortestLabelledLength are drawn plain. Longer lines get
// their length at the midpoint, and each half stops where it meets the label's box.
void KFormula::DrawTextLine(KDC* dc, double x1, double y1, double x2, double y2, int startStyle,
                            int endStyle) {
    KData length(kDataLength);
    length.InitValue(KMath::Distance(x1, y1, x2, y2), 1);
    if (std::fabs(length.GetValue()) <= kShortestLabelledLength) {
        dc->DrawLine(x1, y1, x2, y2, startStyle, endStyle);
        return;
    }
    const double mx = (x1 + x2) / 2;
    const double my = (y1 + y2) / 2;
    double ax = 0, ay = 0, bx = 0, by = 0;
    {
        TextScope scope(dc, DimensionFont());
        KDeviceSize extent = dc->GetTextExtent(length.GetData());
        const int hw = extent.cx / 2;
        const int hh = extent.cy / 2;
        const std::array<KPoint, 4> box = {KPoint(mx - hw, my - hh), KPoint(mx + hw, my - hh),
                                           KPoint(mx + hw, my + hh), KPoint(mx - hw, my + hh)};
        // Both calls use the midpoint as the far end. The search therefore finds the box edge
        // nearest each outer end, and without a crossing that half runs to the midpoint.
        IntersectPoint(ax, ay, box, x1, y1, mx, my);
        IntersectPoint(bx, by, box, x2, y2, mx, my);
        dc->DrawText(length.GetData(), mx, my);
    }
    // Drawn after the scope has restored the font. The caps go only on the outer ends, never at
    // the gap.
    dc->DrawLine(x1, y1, ax, ay, startStyle, KDC::kCapNone);
    dc->DrawLine(bx, by, x2, y2, KDC::kCapNone, endStyle);
}

void KFormula::DrawTextPolyline(KDC* dc, const KPolyline& line, int startStyle, int endStyle) {
    KData length(kDataLength);
    length.InitValue(line.GetLength(), 1);
    TextScope scope(dc, DimensionFont());
    const int n = static_cast<int>(std::min(line.m_x.size(), line.m_y.size()));
    if (n > 0) {
        dc->DrawPolyline(line.m_x.data(), line.m_y.data(), n, startStyle, endStyle);
        // The label sits at the point three quarters along the list, for example index 3 of 5
        // points; k is always below n, and the 64-bit product keeps 3 * n from overflowing.
        const size_t k = static_cast<size_t>(3 * static_cast<int64_t>(n) / 4);
        dc->DrawText(length.GetData(), line.m_x[k], line.m_y[k]);
    }
}

// The label goes on the ray halfway through the swept angle, measured from the end nearer the
// centre; when the distances are equal, the second end is used. The arc is drawn from that same
// end. From the second point, the angle is negated and the end styles are swapped so that each cap
// stays at its own point.
void KFormula::DrawTextCircle(KDC* dc, double cx, double cy, double x1, double y1, double x2,
                              double y2, int startStyle, int endStyle) {
    const double r1 = KMath::Distance(cx, cy, x1, y1);
    const double r2 = KMath::Distance(cx, cy, x2, y2);
    const double a = KMath::Angle(cx, cy, x1, y1, x2, y2);
    const bool fromFirst = r1 < r2;
    double tx = 0;
    double ty = 0;
    if (fromFirst) {
        KMath::Rotate(tx, ty, x1, y1, cx, cy, a / 2);
    } else {
        KMath::Rotate(tx, ty, x2, y2, cx, cy, a * -0.5);
    }
    KData angle(kDataAngle);
    angle.InitValue(KMath::Angle(a), 1);
    {
        TextScope scope(dc, DimensionFont());
        dc->DrawText(angle.GetData(), tx, ty);
    }
    if (fromFirst) {
        dc->DrawCircle(cx, cy, x1, y1, a, startStyle, endStyle);
    } else {
        dc->DrawCircle(cx, cy, x2, y2, -a, endStyle, startStyle);
    }
}

void KFormula::IntersectPoint(double& ox, double& oy, const std::array<KPoint, 4>& corners,
                              double x1, double y1, double x2, double y2) {
    // With no crossing, the result stays at P2.
    ox = x2;
    oy = y2;
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i) {
        const KPoint& a = corners[i];
        const KPoint& b = corners[(i + 1) % 4];
        double ix = 0;
        double iy = 0;
        int flags = KMath::IntersectPoint(ix, iy, x1, y1, x2, y2, a.x, a.y, b.x, b.y);
        // Only crossings on the way from P1 to P2 count: one behind P1 would
        // draw the dimension line out past its own end.
        if (!(flags & KMath::kInsideSecond) ||
            (flags & (KMath::kBeforeFirst | KMath::kBeyondFirst))) {
            continue;
        }
        double distance = KMath::Distance(x1, y1, ix, iy);
        if (distance < nearest) {
            nearest = distance;
            ox = ix;
            oy = iy;
        }
    }
}

// Italic and underline follow the system font, and the other values come from the arguments. The
// angle is stored in tenths of a degree, so 90 becomes 900.
void KFormula::CreateFontA(KFont* font, long size, long weight, long angle) {
    const KLogFont system = KLogFont::SystemFont();
    font->family = kDimensionFace;
    font->height = static_cast<int>(-size);
    font->weight = static_cast<int>(weight);
    font->italic = system.italic != 0;
    font->underline = system.underline != 0;
    font->escapement = static_cast<int>(angle * kDimensionTenthsPerDegree);
}

void KFormula::CeateDynamicFont(KDC* dc, KFont* font, long angle) {
    // Larger and heavier as the drawing is zoomed in.
    struct Step {
        double below;
        int height;
        int weight;
    };
    static constexpr Step kSteps[] = {{0.5, -8, 100}, {1, -12, 400}, {2, -16, 500},
                                      {3, -20, 500},  {4, -24, 700}};
    const double scale = dc->GetScale();
    font->height = -32;
    font->weight = KFont::kBold;
    // The first step whose bound is above the scale wins: scale 0.8 gives height -12 and weight
    // 400, and scale 2.5 gives -20 and 500. A scale of 4 or more keeps -32 bold.
    for (const Step& step : kSteps) {
        if (scale < step.below) {
            font->height = step.height;
            font->weight = step.weight;
            break;
        }
    }
    font->family = kFormulaFace;
    font->italic = false;
    font->underline = false;
    font->escapement = static_cast<int>(angle * kDimensionTenthsPerDegree);
}
