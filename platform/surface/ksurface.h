#pragma once

#include <QImage>
#include <QRegion>

#include <string>
#include <vector>

#include "platform/surface/kbrush.h"
#include "platform/surface/kdevicetypes.h"
#include "platform/surface/kfont.h"
#include "platform/surface/kpen.h"

// The drawing surface: a 32-bit image with the state a drawing routine
// expects of a device context. Pixels are read and written directly; lines,
// fills, images and texts go through a QPainter on the same image. Only
// QtGui is used, so it works headless.
//
// Coordinates given to the drawing operations are logical: they pass through
// the mapping (mode, window and viewport origins and extents) to device
// pixels. Clip regions are in device pixels. Right and bottom edges of
// rectangles are exclusive.
//
// The raster operation applies to every drawing operation, SetPixel
// included, so anything drawn twice with kRopXorPen vanishes again.
class KSurface {
public:
    // Mapping modes.
    static constexpr int kMapText = 1;
    static constexpr int kMapAnisotropic = 8;
    // Raster operations, numbered as callers pass them. Operation r combines
    // pen P and destination D bit by bit with the truth table r - 1: its bit
    // 2P + D is the result.
    static constexpr int kRopBlack = 1;
    static constexpr int kRopNotMergePen = 2;  // ~(P | D)
    static constexpr int kRopMaskNotPen = 3;   // ~P & D
    static constexpr int kRopNotCopyPen = 4;   // ~P
    static constexpr int kRopMaskPenNot = 5;   // P & ~D
    static constexpr int kRopNot = 6;          // ~D
    static constexpr int kRopXorPen = 7;
    static constexpr int kRopNotMaskPen = 8;   // ~(P & D)
    static constexpr int kRopMaskPen = 9;      // P & D
    static constexpr int kRopNotXorPen = 10;
    static constexpr int kRopNop = 11;
    static constexpr int kRopMergeNotPen = 12;  // ~P | D
    static constexpr int kRopCopyPen = 13;
    static constexpr int kRopMergePenNot = 14;  // P | ~D
    static constexpr int kRopMergePen = 15;     // P | D
    static constexpr int kRopWhite = 16;
    // Background modes for texts and hatched brushes.
    static constexpr int kTransparent = 1;
    static constexpr int kOpaque = 2;
    // Polygon fill modes.
    static constexpr int kAlternate = 1;
    static constexpr int kWinding = 2;
    // Text alignment flags.
    static constexpr unsigned kAlignLeft = 0;
    static constexpr unsigned kAlignTop = 0;
    static constexpr unsigned kAlignRight = 2;
    static constexpr unsigned kAlignCenter = 6;
    static constexpr unsigned kAlignBottom = 8;
    static constexpr unsigned kAlignBaseline = 24;
    // Options of ExtTextOut.
    static constexpr unsigned kTextOpaque = 2;
    static constexpr unsigned kTextClipped = 4;
    // Stock objects.
    static constexpr int kWhiteBrush = 0;
    static constexpr int kLightGrayBrush = 1;
    static constexpr int kGrayBrush = 2;
    static constexpr int kDarkGrayBrush = 3;
    static constexpr int kBlackBrush = 4;
    static constexpr int kNullBrush = 5;
    static constexpr int kWhitePen = 6;
    static constexpr int kBlackPen = 7;
    static constexpr int kNullPen = 8;
    static constexpr int kSystemFont = 13;
    // Region kinds answered by SelectClipPolygon.
    static constexpr int kRegionError = 0;
    static constexpr int kRegionNull = 1;
    static constexpr int kRegionSimple = 2;
    static constexpr int kRegionComplex = 3;

    // A surface of the given size filled with the background colour.
    KSurface(int width, int height, KColorRef background = kColorWhite);
    // A surface showing the picture (shared until either side draws).
    explicit KSurface(const QImage& picture);
    KSurface(const KSurface&) = delete;
    KSurface& operator=(const KSurface&) = delete;

    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    // The pixels. Take QImage::copy() to keep a snapshot across later drawing.
    const QImage& GetImage() const { return m_image; }
    // Fills every pixel, ignoring mapping, clip and raster operation.
    void Fill(KColorRef color);
    bool SavePng(const std::string& path) const;

    // Pixels at logical positions. SetPixel answers the colour set, or
    // kColorInvalid when the pixel lies outside the surface or the clip.
    KColorRef SetPixel(int x, int y, KColorRef color);
    KColorRef GetPixel(int x, int y) const;
    // Direct writing for pixel loops. While plain pixels hold (text mapping,
    // no clip, copy raster operation) bits points at the first row of the
    // image, detached for writing, and a logical (x, y) inside the size is
    // bits[(y + offsetY) * stride + x + offsetX]; otherwise bits is null and
    // pixels must go through SetPixel. Take it afresh for each drawing
    // operation: anything else drawn, selected or copied meanwhile may move
    // the pixels.
    struct PixelRows {
        QRgb* bits = nullptr;
        qsizetype stride = 0;  // pixels from one row to the next
        int width = 0;
        int height = 0;
        int offsetX = 0;
        int offsetY = 0;
    };
    PixelRows GetPixelRows();
    // The logical rectangle that drawing can reach: the surface, cut to the
    // clip region's box. Pixel loops use it to skip what cannot show.
    KDeviceRect GetClipBox() const;

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_state.mapMode; }
    KDeviceSize SetWindowExt(int cx, int cy);
    KDeviceSize GetWindowExt() const { return m_state.windowExt; }
    KDeviceSize SetViewportExt(int cx, int cy);
    KDeviceSize GetViewportExt() const { return m_state.viewportExt; }
    KDevicePoint SetWindowOrg(int x, int y);
    KDevicePoint GetWindowOrg() const { return m_state.windowOrg; }
    KDevicePoint SetViewportOrg(int x, int y);
    KDevicePoint GetViewportOrg() const { return m_state.viewportOrg; }
    KDevicePoint LPtoDP(KDevicePoint point) const;
    KDevicePoint DPtoLP(KDevicePoint point) const;

    // Drawing objects; each Select answers the one selected before.
    KPen SelectObject(const KPen& pen);
    KBrush SelectObject(const KBrush& brush);
    KFont SelectObject(const KFont& font);
    // Selects a stock pen, brush or font; false for an unknown number.
    bool SelectStockObject(int object);
    const KPen& GetCurrentPen() const { return m_state.pen; }
    const KBrush& GetCurrentBrush() const { return m_state.brush; }
    const KFont& GetCurrentFont() const { return m_state.font; }
    // Makes a copy of the bitmap the image drawn on, as selecting a bitmap
    // into a memory context does, and answers the image drawn on before
    // (with what was drawn); the size follows the bitmap, the drawing state
    // stays. A null bitmap changes nothing and answers a null image.
    QImage SelectBitmap(const QImage& bitmap);

    // Modes; each setter answers the previous value.
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    KColorRef SetBkColor(KColorRef color);
    KColorRef GetBkColor() const { return m_state.bkColor; }
    KColorRef SetTextColor(KColorRef color);
    KColorRef GetTextColor() const { return m_state.textColor; }
    unsigned SetTextAlign(unsigned align);
    unsigned GetTextAlign() const { return m_state.textAlign; }
    int SetROP2(int rop);
    int GetROP2() const { return m_state.rop; }
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const { return m_state.polyFillMode; }

    // Clipping to a polygon given in device pixels; replaces the clip.
    int SelectClipPolygon(const std::vector<KDevicePoint>& points, int fillMode);
    void RemoveClip();

    // The state stack: SaveDC answers the new depth (1 for the first save);
    // RestoreDC(n) returns to depth n - 1 for n > 0, or pops -n levels for
    // n < 0. False when there is no such level.
    int SaveDC();
    bool RestoreDC(int level);

    // Lines with the current pen; the end pixel of LineTo is not drawn. Thin
    // pens draw their dash style, wide ones draw solid.
    KDevicePoint MoveTo(int x, int y);
    bool LineTo(int x, int y);
    KDevicePoint GetCurrentPosition() const { return m_state.position; }
    // Outlined with the pen and filled with the brush.
    bool Rectangle(int left, int top, int right, int bottom);
    bool Ellipse(int left, int top, int right, int bottom);
    bool Polygon(const std::vector<KDevicePoint>& points);
    // Filled with the brush only, without the pen.
    bool FillRect(const KDeviceRect& rect, const KBrush& brush);
    bool FillPolygon(const std::vector<KDevicePoint>& points, int fillMode, const KBrush& brush);

    // Copies a part of an image to (x, y) as it is (no blending).
    bool BitBlt(int x, int y, int width, int height, const QImage& source, int sourceX,
                int sourceY);
    // Covers width x height at (x, y) with copies of a tile laid from (x, y),
    // as BitBlt of each copy would (no blending), under one clip.
    bool TileImage(int x, int y, int width, int height, const QImage& tile);
    // Draws an image with its top-left corner at (x, y), blended by its alpha.
    bool DrawImage(int x, int y, const QImage& image);

    // Texts (UTF-8) in the current font and text colour. Without a running
    // QGuiApplication there are no fonts: texts draw nothing and measure 0.
    bool TextOut(int x, int y, const std::string& text);
    bool ExtTextOut(int x, int y, unsigned options, const KDeviceRect* rect,
                    const std::string& text);
    KDeviceSize GetTextExtent(const std::string& text) const;

private:
    struct State {
        KPen pen;
        KBrush brush;
        KFont font;
        KColorRef textColor = kColorBlack;
        KColorRef bkColor = kColorWhite;
        int bkMode = kOpaque;
        unsigned textAlign = kAlignLeft | kAlignTop;
        int rop = kRopCopyPen;
        int polyFillMode = kAlternate;
        int mapMode = kMapText;
        KDeviceSize windowExt{1, 1};
        KDeviceSize viewportExt{1, 1};
        KDevicePoint windowOrg;
        KDevicePoint viewportOrg;
        KDevicePoint position;
        bool clipped = false;
        QRegion clip;  // device pixels
    };

    KDevicePoint Map(double x, double y) const;
    void UpdatePixelPath();
    KColorRef SetPixelSlow(int x, int y, KColorRef color);
    // Sets one device pixel through the clip and the raster operation.
    KColorRef SetDevicePixel(KDevicePoint device, KColorRef color);
    // False, drawing nothing, for a line too long to walk pixel by pixel.
    bool DrawThinLine(KDevicePoint from, KDevicePoint to, KColorRef color);
    static constexpr long long kLongestWalkedLine = 1 << 16;
    // Whether a painter should draw at all (a no-op raster operation does not).
    bool Drawing() const { return m_state.rop != kRopNop; }
    // Painter set up with the clip and the raster operation.
    void Prepare(class QPainter& painter) const;
    bool DrawText(int x, int y, unsigned options, const KDeviceRect* rect, const std::string& text);

    QImage m_image;
    State m_state;
    std::vector<State> m_saved;
    // Plain pixel path: text mapping, no clip, copy raster operation; pixels
    // only need the origin offset and a bounds check.
    bool m_plainPixels = true;
    int m_offsetX = 0;
    int m_offsetY = 0;
};
