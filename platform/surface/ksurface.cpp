/*
 * Implements a drawing surface that behaves like a device context over a 32-bit RGB image, with
 * all drawing state kept in one State value. Logical coordinates pass through Map, LPtoDP and
 * DPtoLP: text mapping only shifts by the origins, while anisotropic mapping also scales by
 * viewport over window extent and rounds. Single pixels and thin solid lines are written directly
 * through SetDevicePixel, which checks bounds and clip and combines colours with CombineRop. Other
 * shapes, fills, images and texts go through a QPainter; Prepare gives it the clip region and a
 * composition mode matching the raster operation, and PaintColor handles black and white. Setters
 * that change the map mode, origins, clip or raster operation call UpdatePixelPath, which caches
 * whether SetPixel and GetPixelRows may skip the clip and raster operation and use only an origin
 * offset. SaveDC pushes the whole State, and RestoreDC pops it and recomputes that cache.
 */
#include "platform/surface/ksurface.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <climits>
#include <utility>

#include "platform/surface/kpolygoncut.h"

namespace {

// Opaque alpha of every stored pixel; compared and returned colours drop it.
constexpr QRgb kOpaqueAlpha = 0xFF000000u;
// Keeps the 24 colour bits; it strips the alpha from stored pixels and the top byte from colours
// passed in.
constexpr QRgb kColorMask = 0x00FFFFFFu;

// qRgb always sets alpha to 255, so everything stored through this stays opaque.
QRgb ToQRgb(KColorRef color) {
    return qRgb(KRedOf(color), KGreenOf(color), KBlueOf(color));
}

// The alpha byte of the pixel is dropped, so colours read back can be compared with colours passed
// in.
KColorRef FromQRgb(QRgb pixel) {
    return KRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Saturates a sum of two ints that left the int range, so INT_MAX + 1 becomes INT_MAX instead of
// wrapping.
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int ClampToInt(double value) {
    // NaN would pass std::clamp unchanged and cannot be converted to int, so it maps to 0;
    // infinities clamp to the ends.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(
        std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Pen P and destination D combined bit by bit by the raster operation: bit
// 2P + D of the truth table rop - 1 is the result.
QRgb CombineRop(int rop, QRgb pen, QRgb target) {
    // The table has one bit per (P, D) pair, so each term below keeps the bits where that pair
    // occurs. kRopXorPen 7 gives table 6, which selects P & ~D and ~P & D, the XOR. kRopCopyPen 13
    // gives 12, which selects P & D and P & ~D, which is P. kRopBlack gives 0, and kRopWhite gives
    // 15, which is all ones.
    const unsigned table = static_cast<unsigned>(rop - 1);
    QRgb result = 0;
    if ((table & 8) != 0) result |= pen & target;
    if ((table & 4) != 0) result |= pen & ~target;
    if ((table & 2) != 0) result |= ~pen & target;
    if ((table & 1) != 0) result |= ~pen & ~target;
    // The ~ terms set the top byte as well, so it is masked off; SetDevicePixel puts the opaque
    // alpha back.
    return result & kColorMask;
}

Qt::FillRule ToFillRule(int fillMode) {
    // Any value other than kWinding, including an invalid one, fills odd-even.
    return fillMode == KSurface::kWinding ? Qt::WindingFill : Qt::OddEvenFill;
}

Qt::BrushStyle ToHatch(int hatch) {
    switch (hatch) {
        case KBrush::kVertical: return Qt::VerPattern;
        case KBrush::kForwardDiagonal: return Qt::FDiagPattern;
        case KBrush::kBackwardDiagonal: return Qt::BDiagPattern;
        case KBrush::kCross: return Qt::CrossPattern;
        case KBrush::kDiagonalCross: return Qt::DiagCrossPattern;
        // Unknown hatch numbers fall back to horizontal lines.
        default: return Qt::HorPattern;
    }
}

bool HaveFonts() {
    // Fonts need a QGuiApplication. qobject_cast gives null both when no application exists and
    // when it is only a QCoreApplication.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont ToQFont(const KFont& font) {
    QFont result;
    if (!font.family.empty()) {
        result.setFamily(QString::fromStdString(font.family));
    }
    // Negative heights count by their size and 0 becomes 1, so -12 and 12 both give 12 pixels. The
    // size is never scaled by the mapping.
    result.setPixelSize(std::max(1, std::abs(font.height)));
    // Weights outside 100..900 are clamped before the cast, so 0 gives the thinnest weight.
    result.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

}  // namespace

// Negative sizes give a zero-sized image, on which every later drawing call paints nothing.
KSurface::KSurface(int width, int height, KColorRef background)
    : m_image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32) {
    // A freshly constructed QImage has uninitialised pixels, so the fill is required.
    Fill(background);
}

// A null picture leaves m_image default-constructed, which is null and 0 x 0.
KSurface::KSurface(const QImage& picture) {
    SelectBitmap(picture);
}

// The image is filled directly, without a painter, so clip and raster operation have no effect.
void KSurface::Fill(KColorRef color) {
    m_image.fill(ToQRgb(color));
}

bool KSurface::SavePng(const std::string& path) const {
    return m_image.save(QString::fromStdString(path), "PNG");
}

KColorRef KSurface::SetPixel(int x, int y, KColorRef color) {
    // The slow path also covers non-text mapping, any clip and any raster operation other than
    // copy.
    if (!m_plainPixels) {
        return SetPixelSlow(x, y, color);
    }
    // Example: viewportOrg (10, 0) and windowOrg (0, 0) give offset (10, 0), so logical (5, 3)
    // lands on device (15, 3). long long keeps x + offset from overflowing before the bounds
    // check.
    const long long dx = static_cast<long long>(x) + m_offsetX;
    const long long dy = static_cast<long long>(y) + m_offsetY;
    if (dx < 0 || dy < 0 || dx >= m_image.width() || dy >= m_image.height()) {
        return kColorInvalid;
    }
    // The non-const scanLine detaches shared image data before the write.
    reinterpret_cast<QRgb*>(m_image.scanLine(static_cast<int>(dy)))[dx] = ToQRgb(color);
    // With copy mode the stored colour is the requested one without its top byte.
    return color & kColorMask;
}

KSurface::PixelRows KSurface::GetPixelRows() {
    // Returns a null bits pointer when the pixels must take the slow path, or when there are no
    // pixels at all.
    if (!m_plainPixels || m_image.isNull()) {
        return {};
    }
    PixelRows rows;
    // The non-const bits() detaches a shared image, so writing through the pointer does not touch
    // other copies.
    rows.bits = reinterpret_cast<QRgb*>(m_image.bits());
    // bytesPerLine is in bytes; dividing by 4 gives the row step in pixels that the PixelRows
    // formula uses.
    rows.stride = m_image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    rows.width = m_image.width();
    rows.height = m_image.height();
    rows.offsetX = m_offsetX;
    rows.offsetY = m_offsetY;
    return rows;
}

KColorRef KSurface::SetPixelSlow(int x, int y, KColorRef color) {
    // Logical coordinates are mapped first, then clip and raster operation are applied on the
    // device pixel.
    return SetDevicePixel(LPtoDP({x, y}), color);
}

KColorRef KSurface::SetDevicePixel(KDevicePoint device, KColorRef color) {
    // Bounds are checked before the clip, so the region is never asked about pixels off the image.
    if (device.x < 0 || device.y < 0 || device.x >= m_image.width() ||
        device.y >= m_image.height()) {
        return kColorInvalid;
    }
    if (m_state.clipped && !m_state.clip.contains(QPoint(device.x, device.y))) {
        return kColorInvalid;
    }
    QRgb& pixel = reinterpret_cast<QRgb*>(m_image.scanLine(device.y))[device.x];
    // The answer is the pixel after combining, not the requested colour. For example, a white pen
    // with kRopXorPen on a white pixel answers black.
    pixel = CombineRop(m_state.rop, ToQRgb(color), pixel) | kOpaqueAlpha;
    return FromQRgb(pixel);
}

KColorRef KSurface::GetPixel(int x, int y) const {
    // Maps like SetPixel, but ignores the clip, so pixels outside the clip can still be read.
    const KDevicePoint device = LPtoDP({x, y});
    if (device.x < 0 || device.y < 0 || device.x >= m_image.width() ||
        device.y >= m_image.height()) {
        return kColorInvalid;
    }
    return FromQRgb(m_image.pixel(device.x, device.y));
}

KDeviceRect KSurface::GetClipBox() const {
    QRect box(0, 0, m_image.width(), m_image.height());
    if (m_state.clipped) {
        // With a clip, only the region's bounding box counts, so parts of that box outside the
        // region still fall inside the answer.
        box &= m_state.clip.boundingRect();
    }
    if (box.isEmpty()) {
        return {};
    }
    const KDevicePoint a = DPtoLP({box.left(), box.top()});
    // QRect's right() and bottom() are inclusive, so +1 gives the exclusive edge that KDeviceRect
    // uses.
    const KDevicePoint b = DPtoLP({box.right() + 1, box.bottom() + 1});
    // A negative extent flips an axis, so the mapped corners are reordered to keep left <= right
    // and top <= bottom.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int KSurface::SetMapMode(int mode) {
    const int previous = m_state.mapMode;
    // Unknown modes change nothing and answer 0 rather than the previous mode.
    if (mode != kMapText && mode != kMapAnisotropic) {
        return 0;
    }
    if (mode != previous) {
        m_state.mapMode = mode;
        // Switching modes resets both extents to 1, so a fresh anisotropic mapping is a pure
        // translation until extents are set.
        m_state.windowExt = {1, 1};
        m_state.viewportExt = {1, 1};
        UpdatePixelPath();
    }
    return previous;
}

KDeviceSize KSurface::SetWindowExt(int cx, int cy) {
    const KDeviceSize previous = m_state.windowExt;
    // Text mapping has fixed extents; a zero extent would divide by zero.
    if (m_state.mapMode != kMapText && cx != 0 && cy != 0) {
        m_state.windowExt = {cx, cy};
    }
    return previous;
}

KDeviceSize KSurface::SetViewportExt(int cx, int cy) {
    const KDeviceSize previous = m_state.viewportExt;
    if (m_state.mapMode != kMapText && cx != 0 && cy != 0) {
        m_state.viewportExt = {cx, cy};
    }
    return previous;
}

KDevicePoint KSurface::SetWindowOrg(int x, int y) {
    const KDevicePoint previous = m_state.windowOrg;
    m_state.windowOrg = {x, y};
    // The origins feed the plain-path offsets, so those must be recomputed.
    UpdatePixelPath();
    return previous;
}

KDevicePoint KSurface::SetViewportOrg(int x, int y) {
    const KDevicePoint previous = m_state.viewportOrg;
    m_state.viewportOrg = {x, y};
    UpdatePixelPath();
    return previous;
}

KDevicePoint KSurface::LPtoDP(KDevicePoint point) const {
    return Map(point.x, point.y);
}

// Takes doubles so the scaled branch divides in floating point. Example: windowExt 3, viewportExt
// 2 and zero origins map x = 5 to 10/3, which rounds to 3. x = -1 maps to floor(-0.667 + 0.5) =
// -1, so halves round upward in both directions.
KDevicePoint KSurface::Map(double x, double y) const {
    const State& s = m_state;
    if (s.mapMode == kMapText) {
        // Text mapping is a pure shift; the double sums of ints are exact, and ClampToInt
        // saturates them.
        return {ClampToInt(x - s.windowOrg.x + s.viewportOrg.x),
                ClampToInt(y - s.windowOrg.y + s.viewportOrg.y)};
    }
    const double dx = (x - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx + s.viewportOrg.x;
    const double dy = (y - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy + s.viewportOrg.y;
    return {ClampToInt(std::floor(dx + 0.5)), ClampToInt(std::floor(dy + 0.5))};
}

// Inverse of Map, with the same rounding. A round trip under scaling need not return the start:
// with the extents above, device 3 maps back to 4.5, which rounds to 5.
KDevicePoint KSurface::DPtoLP(KDevicePoint point) const {
    const State& s = m_state;
    if (s.mapMode == kMapText) {
        return {ClampToInt(static_cast<long long>(point.x) - s.viewportOrg.x + s.windowOrg.x),
                ClampToInt(static_cast<long long>(point.y) - s.viewportOrg.y + s.windowOrg.y)};
    }
    const double x =
        (static_cast<double>(point.x) - s.viewportOrg.x) * s.windowExt.cx / s.viewportExt.cx +
        s.windowOrg.x;
    const double y =
        (static_cast<double>(point.y) - s.viewportOrg.y) * s.windowExt.cy / s.viewportExt.cy +
        s.windowOrg.y;
    return {ClampToInt(std::floor(x + 0.5)), ClampToInt(std::floor(y + 0.5))};
}

void KSurface::UpdatePixelPath() {
    const State& s = m_state;
    // The plain path needs text mapping, no clip and the copy raster operation; any one of them
    // failing sends SetPixel through SetDevicePixel.
    m_plainPixels = s.mapMode == kMapText && !s.clipped && s.rop == kRopCopyPen;
    // These offsets equal the shift in Map's text branch. They are computed in long long and
    // saturated, so extreme origins cannot overflow.
    m_offsetX = ClampToInt(static_cast<long long>(s.viewportOrg.x) - s.windowOrg.x);
    m_offsetY = ClampToInt(static_cast<long long>(s.viewportOrg.y) - s.windowOrg.y);
}

KPen KSurface::SelectObject(const KPen& pen) {
    // std::exchange stores the new pen and answers the old one, matching the header's promise for
    // each Select.
    return std::exchange(m_state.pen, pen);
}

KBrush KSurface::SelectObject(const KBrush& brush) {
    return std::exchange(m_state.brush, brush);
}

KFont KSurface::SelectObject(const KFont& font) {
    return std::exchange(m_state.font, font);
}

QImage KSurface::SelectBitmap(const QImage& bitmap) {
    if (bitmap.isNull()) {
        return {};
    }
    // Converting to RGB32 keeps every later scanLine and bits cast to QRgb valid. Mapping, clip
    // and the other state are left as they are.
    return std::exchange(m_image, bitmap.convertToFormat(QImage::Format_RGB32));
}

bool KSurface::SelectStockObject(int object) {
    // Stock brushes are solid, except the null brush. Stock pens are one pixel wide.
    auto solidBrush = [](KColorRef color) { return KBrush{KBrush::kSolid, color}; };
    switch (object) {
        case kWhiteBrush: m_state.brush = solidBrush(kColorWhite); return true;
        case kLightGrayBrush: m_state.brush = solidBrush(KRgb(192, 192, 192)); return true;
        case kGrayBrush: m_state.brush = solidBrush(KRgb(128, 128, 128)); return true;
        case kDarkGrayBrush: m_state.brush = solidBrush(KRgb(64, 64, 64)); return true;
        case kBlackBrush: m_state.brush = solidBrush(kColorBlack); return true;
        case kNullBrush: m_state.brush = KBrush{KBrush::kNull, kColorBlack}; return true;
        case kWhitePen: m_state.pen = KPen{KPen::kSolid, 1, kColorWhite}; return true;
        case kBlackPen: m_state.pen = KPen{KPen::kSolid, 1, kColorBlack}; return true;
        case kNullPen: m_state.pen = KPen{KPen::kNull, 1, kColorBlack}; return true;
        // The system font is a default-constructed KFont.
        case kSystemFont: m_state.font = KFont{}; return true;
        default: return false;
    }
}

int KSurface::SetBkMode(int mode) {
    // Not validated; the drawing code checks only for kOpaque, so any other value acts as
    // transparent.
    return std::exchange(m_state.bkMode, mode);
}

KColorRef KSurface::SetBkColor(KColorRef color) {
    // Only the 24 colour bits are kept, so getters answer plain colours.
    return std::exchange(m_state.bkColor, color & kColorMask);
}

KColorRef KSurface::SetTextColor(KColorRef color) {
    return std::exchange(m_state.textColor, color & kColorMask);
}

unsigned KSurface::SetTextAlign(unsigned align) {
    // Not validated; DrawText tests the flags bit by bit.
    return std::exchange(m_state.textAlign, align);
}

int KSurface::SetROP2(int rop) {
    const int previous = m_state.rop;
    // Values outside 1..16 are ignored and the previous operation is still answered.
    if (rop >= kRopBlack && rop <= kRopWhite) {
        m_state.rop = rop;
        UpdatePixelPath();
    }
    return previous;
}

int KSurface::SetPolyFillMode(int mode) {
    const int previous = m_state.polyFillMode;
    // Any value other than kAlternate or kWinding is ignored.
    if (mode == kAlternate || mode == kWinding) {
        m_state.polyFillMode = mode;
    }
    return previous;
}

int KSurface::SelectClipPolygon(const std::vector<KDevicePoint>& points, int fillMode) {
    // The points are device pixels and are not mapped. The new region replaces any earlier clip
    // rather than intersecting with it.
    m_state.clip = KPolygonCut::ForRegion(points, GetWidth(), GetHeight(), ToFillRule(fillMode));
    m_state.clipped = true;
    UpdatePixelPath();
    const int rects = m_state.clip.rectCount();
    // The kind comes from the region's rectangle count: 0 is null, 1 is simple, more is complex.
    // kRegionError is never answered here.
    return rects == 0 ? kRegionNull : rects == 1 ? kRegionSimple : kRegionComplex;
}

void KSurface::RemoveClip() {
    // Clears the region as well as the flag, so a later SaveDC does not copy a stale region.
    m_state.clip = QRegion();
    m_state.clipped = false;
    UpdatePixelPath();
}

int KSurface::SaveDC() {
    // The whole State is copied, clip region, current position and mapping included.
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool KSurface::RestoreDC(int level) {
    const long long depth = static_cast<long long>(m_saved.size());
    // Example with depth 3: level 2 gives target 1, and level -1 gives target 2, the top. Level 4
    // gives 3, which is out of range, and level 0 is always rejected.
    const long long target = level < 0 ? depth + level : static_cast<long long>(level) - 1;
    if (level == 0 || target < 0 || target >= depth) {
        return false;
    }
    m_state = std::move(m_saved[static_cast<size_t>(target)]);
    // Drops the restored entry and everything above it, so depth becomes target; RestoreDC(2)
    // leaves depth 1.
    m_saved.resize(static_cast<size_t>(target));
    // The restored state may differ in mapping, clip or raster operation, so the cached pixel path
    // must follow.
    UpdatePixelPath();
    return true;
}

void KSurface::Prepare(QPainter& painter) const {
    if (m_state.clipped) {
        painter.setClipRegion(m_state.clip);
    }
    // Black, white and copy paint their colour plainly (see PaintColor); the
    // others combine it with what is there.
    struct RopMode {
        int rop;
        QPainter::CompositionMode mode;
    };
    static constexpr RopMode kModes[] = {
        {kRopNotMergePen, QPainter::RasterOp_NotSourceAndNotDestination},
        {kRopMaskNotPen, QPainter::RasterOp_NotSourceAndDestination},
        {kRopNotCopyPen, QPainter::RasterOp_NotSource},
        {kRopMaskPenNot, QPainter::RasterOp_SourceAndNotDestination},
        {kRopNot, QPainter::RasterOp_NotDestination},
        {kRopXorPen, QPainter::RasterOp_SourceXorDestination},
        {kRopNotMaskPen, QPainter::RasterOp_NotSourceOrNotDestination},
        {kRopMaskPen, QPainter::RasterOp_SourceAndDestination},
        {kRopNotXorPen, QPainter::RasterOp_NotSourceXorDestination},
        {kRopMergeNotPen, QPainter::RasterOp_NotSourceOrDestination},
        {kRopMergePenNot, QPainter::RasterOp_SourceOrNotDestination},
        {kRopMergePen, QPainter::RasterOp_SourceOrDestination},
    };
    // Operations not in the table (black, white, copy and no-op) keep the painter's default
    // composition, which paints opaque colours plainly.
    for (const RopMode& entry : kModes) {
        if (entry.rop == m_state.rop) {
            painter.setCompositionMode(entry.mode);
        }
    }
}

namespace {

QColor PaintColor(KColorRef color, int rop) {
    // Black and white ignore the colour, because no composition mode is used for them.
    if (rop == KSurface::kRopBlack) {
        return QColor(Qt::black);
    }
    if (rop == KSurface::kRopWhite) {
        return QColor(Qt::white);
    }
    return QColor(KRedOf(color), KGreenOf(color), KBlueOf(color));
}

QPen ToQPen(const KPen& pen, int rop) {
    if (pen.style == KPen::kNull) {
        // A null pen draws no outline, so shapes are filled only.
        return QPen(Qt::NoPen);
    }
    QPen result(PaintColor(pen.color, rop));
    // Width 0 is Qt's one-pixel cosmetic pen; flat caps leave out the last
    // pixel of a thin line, as line drawing here always has.
    if (pen.width <= 1) {
        result.setWidth(0);
        result.setCapStyle(Qt::FlatCap);
    } else {
        result.setWidth(pen.width);
        result.setCapStyle(Qt::RoundCap);
        result.setJoinStyle(Qt::RoundJoin);
    }
    // Only thin pens draw dashed; a wide pen draws solid, and callers that
    // want wide dashes cut them into pieces themselves.
    const int style = pen.width <= 1 ? pen.style : KPen::kSolid;
    switch (style) {
        case KPen::kDash: result.setStyle(Qt::DashLine); break;
        case KPen::kDot: result.setStyle(Qt::DotLine); break;
        case KPen::kDashDot: result.setStyle(Qt::DashDotLine); break;
        case KPen::kDashDotDot: result.setStyle(Qt::DashDotDotLine); break;
        default: result.setStyle(Qt::SolidLine); break;
    }
    return result;
}

}  // namespace

KDevicePoint KSurface::MoveTo(int x, int y) {
    // The position is stored in logical units, unmapped, so LineTo maps it with whatever mapping
    // holds at that later call.
    return std::exchange(m_state.position, KDevicePoint{x, y});
}

bool KSurface::LineTo(int x, int y) {
    const KDevicePoint from = Map(m_state.position.x, m_state.position.y);
    const KDevicePoint to = Map(x, y);
    // The position advances even when nothing is drawn, so the next LineTo starts from here.
    m_state.position = {x, y};
    if (!Drawing() || m_state.pen.style == KPen::kNull) {
        return true;
    }
    // A thin solid pen is walked pixel by pixel, so clip and raster operation apply per pixel
    // exactly as in SetPixel.
    if (m_state.pen.style == KPen::kSolid && m_state.pen.width <= 1 &&
        DrawThinLine(from, to, m_state.pen.color)) {
        return true;
    }
    QPainter painter(&m_image);
    Prepare(painter);
    painter.setPen(ToQPen(m_state.pen, m_state.rop));
    painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    return true;
}

// A one-pixel line inks its start and stops before its end whichever way it
// runs, so that joined segments meet without a doubled pixel (which an XOR
// rubber band would erase). QPainter picks the pixels by the ends' order on
// screen instead, so leftward and upward lines lost their start.
bool KSurface::DrawThinLine(KDevicePoint from, KDevicePoint to, KColorRef color) {
    // Integer Bresenham in the error form, with dy kept negative. Example, (0,0) to (3,1): dx 3,
    // dy -1, error 2. It sets (0,0), (1,0) and (2,1), then stops at (3,1) without inking it.
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = -std::llabs(static_cast<long long>(to.y) - from.y);
    // Lines far longer than any image are left to the painter, which clips
    // them instead of walking every pixel.
    if (dx > kLongestWalkedLine || -dy > kLongestWalkedLine) {
        return false;
    }
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    long long error = dx + dy;
    KDevicePoint at = from;
    // Each step moves toward to, so the loop ends exactly there. A zero-length line inks nothing,
    // and pixels off the image or clip are rejected by SetDevicePixel.
    while (at.x != to.x || at.y != to.y) {
        SetDevicePixel(at, color);
        const long long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            at.x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            at.y += stepY;
        }
    }
    return true;
}

namespace {

// Device rectangle from two mapped corners, in either order.
QRect SpanRect(KDevicePoint a, KDevicePoint b) {
    // QRect's second corner is inclusive, so -1 makes the larger corner exclusive. Corners (10,10)
    // and (20,15) give 10 x 5 pixels, while equal coordinates give an empty rect.
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                 QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
}

QBrush ToQBrush(const KBrush& brush, int rop) {
    switch (brush.style) {
        case KBrush::kNull: return QBrush(Qt::NoBrush);
        // Qt pattern brushes leave their gaps untouched, which is why callers lay the background
        // colour first in opaque mode.
        case KBrush::kHatched: return QBrush(PaintColor(brush.color, rop), ToHatch(brush.hatch));
        // Solid and any unknown style paint a plain colour.
        default: return QBrush(PaintColor(brush.color, rop));
    }
}

}  // namespace

bool KSurface::Rectangle(int left, int top, int right, int bottom) {
    const QRect rect = SpanRect(Map(left, top), Map(right, bottom));
    if (!Drawing() || rect.isEmpty()) {
        return true;
    }
    QPainter painter(&m_image);
    Prepare(painter);
    // A hatched brush in opaque background mode first gets the background colour under it, through
    // the same raster operation.
    if (m_state.brush.style == KBrush::kHatched && m_state.bkMode == kOpaque) {
        painter.fillRect(rect, PaintColor(m_state.bkColor, m_state.rop));
    }
    painter.setPen(ToQPen(m_state.pen, m_state.rop));
    painter.setBrush(ToQBrush(m_state.brush, m_state.rop));
    // A stroked rectangle covers its size plus the one-pixel pen.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    return true;
}

bool KSurface::Ellipse(int left, int top, int right, int bottom) {
    // Unlike Rectangle, no background colour is laid under a hatched brush here.
    const QRect rect = SpanRect(Map(left, top), Map(right, bottom));
    if (!Drawing() || rect.isEmpty()) {
        return true;
    }
    QPainter painter(&m_image);
    Prepare(painter);
    painter.setPen(ToQPen(m_state.pen, m_state.rop));
    painter.setBrush(ToQBrush(m_state.brush, m_state.rop));
    painter.drawEllipse(rect.adjusted(0, 0, -1, -1));
    return true;
}

bool KSurface::Polygon(const std::vector<KDevicePoint>& points) {
    // Fewer than two points answers false. A no-op raster operation answers true without drawing.
    if (points.size() < 2 || !Drawing()) {
        return points.size() >= 2;
    }
    std::vector<KDevicePoint> mapped;
    mapped.reserve(points.size());
    for (const KDevicePoint& point : points) {
        // Each point is mapped on its own, so scaling and rounding apply per vertex.
        mapped.push_back(LPtoDP(point));
    }
    QPainter painter(&m_image);
    Prepare(painter);
    painter.setPen(ToQPen(m_state.pen, m_state.rop));
    painter.setBrush(ToQBrush(m_state.brush, m_state.rop));
    // The fill rule comes from the surface's polygon fill mode, not from a parameter.
    painter.drawPolygon(KPolygonCut::ToQPolygon(mapped), ToFillRule(m_state.polyFillMode));
    return true;
}

bool KSurface::FillRect(const KDeviceRect& rect, const KBrush& brush) {
    const QRect area = SpanRect(Map(rect.left, rect.top), Map(rect.right, rect.bottom));
    // A null brush or an empty area answers true with nothing painted.
    if (!Drawing() || area.isEmpty() || brush.style == KBrush::kNull) {
        return true;
    }
    QPainter painter(&m_image);
    Prepare(painter);
    if (brush.style == KBrush::kHatched && m_state.bkMode == kOpaque) {
        painter.fillRect(area, PaintColor(m_state.bkColor, m_state.rop));
    }
    painter.fillRect(area, ToQBrush(brush, m_state.rop));
    return true;
}

bool KSurface::FillPolygon(const std::vector<KDevicePoint>& points, int fillMode,
                           const KBrush& brush) {
    // Needs three points. The fill mode is taken from the parameter, not from SetPolyFillMode.
    if (points.size() < 3 || !Drawing() || brush.style == KBrush::kNull) {
        return points.size() >= 3;
    }
    std::vector<KDevicePoint> mapped;
    mapped.reserve(points.size());
    for (const KDevicePoint& point : points) {
        mapped.push_back(LPtoDP(point));
    }
    QPainterPath path;
    // The mapped points pass through KPolygonCut::ForFill with the image size before they become
    // the path.
    path.addPolygon(KPolygonCut::ForFill(mapped, GetWidth(), GetHeight()));
    path.closeSubpath();
    path.setFillRule(ToFillRule(fillMode));
    QPainter painter(&m_image);
    Prepare(painter);
    if (brush.style == KBrush::kHatched && m_state.bkMode == kOpaque) {
        painter.fillPath(path, PaintColor(m_state.bkColor, m_state.rop));
    }
    painter.fillPath(path, ToQBrush(brush, m_state.rop));
    return true;
}

bool KSurface::BitBlt(int x, int y, int width, int height, const QImage& source, int sourceX,
                      int sourceY) {
    // Only the origin is mapped; width, height and source position are device pixels, never
    // scaled.
    if (width <= 0 || height <= 0 || source.isNull()) {
        return false;
    }
    const KDevicePoint at = Map(x, y);
    QPainter painter(&m_image);
    if (m_state.clipped) {
        painter.setClipRegion(m_state.clip);
    }
    // Source composition copies the source pixels as they are and ignores the raster operation;
    // only the clip applies.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(at.x, at.y, width, height), source,
                      QRect(sourceX, sourceY, width, height));
    return true;
}

bool KSurface::TileImage(int x, int y, int width, int height, const QImage& tile) {
    if (width <= 0 || height <= 0 || tile.isNull()) {
        return false;
    }
    const KDevicePoint at = Map(x, y);
    QPainter painter(&m_image);
    if (m_state.clipped) {
        painter.setClipRegion(m_state.clip);
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The brush origin sits at the target corner, so the tile's top-left pixel lands at (x, y).
    painter.setBrushOrigin(at.x, at.y);
    painter.fillRect(QRect(at.x, at.y, width, height), QBrush(tile));
    return true;
}

bool KSurface::DrawImage(int x, int y, const QImage& image) {
    if (image.isNull()) {
        return false;
    }
    const KDevicePoint at = Map(x, y);
    QPainter painter(&m_image);
    if (m_state.clipped) {
        painter.setClipRegion(m_state.clip);
    }
    // Default source-over composition blends by the image's alpha, ignoring the raster operation.
    painter.drawImage(QPoint(at.x, at.y), image);
    return true;
}

bool KSurface::TextOut(int x, int y, const std::string& text) {
    return DrawText(x, y, 0, nullptr, text);
}

bool KSurface::ExtTextOut(int x, int y, unsigned options, const KDeviceRect* rect,
                          const std::string& text) {
    return DrawText(x, y, options, rect, text);
}

bool KSurface::DrawText(int x, int y, unsigned options, const KDeviceRect* rect,
                        const std::string& text) {
    // Without fonts nothing is drawn, not even the opaque rectangle.
    if (!HaveFonts()) {
        return false;
    }
    QPainter painter(&m_image);
    Prepare(painter);
    QRect box;
    if (rect) {
        box = SpanRect(Map(rect->left, rect->top), Map(rect->right, rect->bottom));
        // The rectangle is filled before the empty-text check, so ExtTextOut with empty text can
        // still clear a box.
        if ((options & kTextOpaque) != 0) {
            painter.fillRect(box, PaintColor(m_state.bkColor, m_state.rop));
        }
        if ((options & kTextClipped) != 0) {
            if (m_state.clipped) {
                // The box narrows the existing clip instead of replacing it.
                painter.setClipRegion(m_state.clip.intersected(box));
            } else {
                painter.setClipRect(box);
            }
        }
    }
    if (text.empty() || !Drawing()) {
        return true;
    }
    const QString string = QString::fromStdString(text);
    const QFont font = ToQFont(m_state.font);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(string);
    int left = 0;
    // kAlignCenter 6 contains the kAlignRight bit 2, so it is tested first for all its bits. A
    // text 40 wide starts at -20 centred and at -40 right-aligned.
    if ((m_state.textAlign & kAlignCenter) == kAlignCenter) {
        left = -width / 2;
    } else if ((m_state.textAlign & kAlignRight) != 0) {
        left = -width;
    }
    int baseline = metrics.ascent();
    // kAlignBaseline 24 contains kAlignBottom 8, so it is tested first. Top puts the baseline at
    // ascent below y, and bottom lifts it by the descent.
    if ((m_state.textAlign & kAlignBaseline) == kAlignBaseline) {
        baseline = 0;
    } else if ((m_state.textAlign & kAlignBottom) != 0) {
        baseline = -metrics.descent();
    }
    const KDevicePoint at = Map(x, y);
    // Offsets are applied after the translate and rotate, so the alignment follows the escapement;
    // an escapement of 900 turns the text 90 degrees.
    painter.translate(at.x, at.y);
    // Escapement turns counterclockwise as displayed; Qt turns clockwise.
    painter.rotate(-m_state.font.escapement / 10.0);
    // Without a rectangle, opaque mode fills the text's own cell. With a rectangle, only
    // kTextOpaque fills, and it fills the rectangle.
    if (m_state.bkMode == kOpaque && !rect) {
        painter.fillRect(QRect(left, baseline - metrics.ascent(), width, metrics.height()),
                         PaintColor(m_state.bkColor, m_state.rop));
    }
    painter.setFont(font);
    painter.setPen(PaintColor(m_state.textColor, m_state.rop));
    painter.drawText(QPoint(left, baseline), string);
    return true;
}

KDeviceSize KSurface::GetTextExtent(const std::string& text) const {
    // Answers 0 x 0 for empty text or without fonts. The size is in device pixels and is not
    // mapped back to logical units.
    if (text.empty() || !HaveFonts()) {
        return {};
    }
    const QFontMetrics metrics(ToQFont(m_state.font));
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}
