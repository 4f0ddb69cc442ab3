#pragma once

#include <string>
#include <vector>

#include "core/draw/kcoordinate.h"
#include "platform/surface/kbrush.h"
#include "platform/surface/kdevicetypes.h"
#include "platform/surface/kfont.h"
#include "platform/surface/kpen.h"

class KPoint;
class KSurface;
class QImage;

// The drawing context: world millimetres to device pixels over a drawing
// surface, pens and the drawing primitives every object, tool and view uses.
//
// World to device: d = (viewport origin + world + frame offset) * ratio
// - window origin + 0.5; the integer forms truncate toward zero. The ratio is
// the scale times the smaller viewport/window extent quotient, snapshotted by
// Attach(KSurface*): after changing the scale, attach again.
//
// Every primitive transforms its points itself, switches the surface to
// plain pixels for the moment of drawing (BeginScreenMode / EndScreenMode)
// and leaves the caller's mapping as it was. With hit testing on, primitives
// skip what lies outside the view rectangle. A context never owns its surface.
class KDC {
public:
    // End caps of lines and polylines.
    static constexpr int kCapNone = 0;
    static constexpr int kCapDot = 1;
    static constexpr int kCapArrow = 2;
    static constexpr double kDefaultScale = 0.4;

    KDC();
    explicit KDC(KSurface* dc);
    KDC(const KDC&) = default;
    KDC& operator=(const KDC&) = default;
    virtual ~KDC();

    virtual double LToDLen(double length) const;
    virtual double DToLLen(double length) const;
    // The scale and viewport origin (world units) that fit the world
    // rectangle (x1, y1)-(x2, y2) into the device rectangle (dl, dt, dr, db),
    // its top-left corner on (dl, dt). Nothing here changes.
    virtual void ZoomRect(double& scale, double& ox, double& oy, double x1, double y1, double x2,
                          double y2, double dl, double dt, double dr, double db) const;
    // The scale and origin that zoom in (zoomIn > 0) or out by the factor
    // keeping world (wx, wy) on pixel (dx, dy); refused (current values)
    // when either origin component would become positive.
    virtual void ZoomPoint(double& scale, double& ox, double& oy, double wx, double wy, double dx,
                           double dy, int zoomIn, double factor) const;
    virtual void LPtoDP(KPoint* out, const KPoint* in, int n) const;
    virtual void LPtoDP(KDevicePoint* out, const KPoint* in, int n) const;
    virtual void LPtoDP(double* ox, double* oy, const KPoint* in, int n) const;
    virtual void LPtoDP(KDevicePoint* out, const double* x, const double* y, int n) const;
    virtual void LPtoDP(double* ox, double* oy, const double* x, const double* y, int n) const;
    // Device (dx, dy) to world (ox, oy).
    virtual void DPtoLP(const double* dx, const double* dy, double* ox, double* oy, int n) const;
    virtual void DPtoLP(const KDevicePoint* in, KPoint* out, int n) const;
    virtual void DPtoLP(const KDevicePoint* in, double* ox, double* oy, int n) const;
    virtual void DrawPoint(double x, double y, int unused);
    virtual void DrawCross(double x, double y);
    virtual void DrawLine(double x1, double y1, double x2, double y2, int cap1, int cap2);
    virtual void DrawPolyline(const double* x, const double* y, int n, int cap1, int cap2);
    virtual void DrawPolygon(const double* x, const double* y, int n);
    virtual void DrawBox(double left, double top, double right, double bottom);
    // The arc about C from S to E, the shorter way, starting from the end
    // nearer the centre; each cap stays at its own end.
    virtual void DrawCircle(double cx, double cy, double sx, double sy, double ex, double ey,
                            int cap1, int cap2);
    // The arc about C from S turning by sweep radians in one-degree steps.
    virtual void DrawCircle(double cx, double cy, double sx, double sy, double sweep, int cap1,
                            int cap2);
    // The icon with its top-left corner half pixels up and left of the point.
    virtual void DrawIcon(double x, double y, const QImage* icon, int half);
    // Centred on the point.
    virtual void DrawText(const std::string& text, double x, double y);
    virtual int TextOut(double x, double y, const std::string& text);
    virtual int ExtTextOut(double x, double y, unsigned options, double left, double top,
                           double right, double bottom, const std::string& text);
    // The delete mark: a small diagonal cross.
    virtual void DrawDelete(double x, double y, int unused);

    // Attaching. A null surface is ignored.
    void Attach(KSurface* dc);
    void Attach(const KCoordinate& coordinate);
    void Detach() { m_dc = nullptr; }
    void SaveCoord() { m_savedCoordinate = m_coordinate; }
    void RestoreCoord() { m_coordinate = m_savedCoordinate; }
    const KCoordinate& GetCoordinate() const { return m_coordinate; }
    KSurface* GetDC() const { return m_dc; }

    double GetRatio() const { return m_ratio; }
    double GetScale() const { return m_scale; }
    // Stores the scale only; the ratio follows at the next Attach(KSurface*).
    void SetScale(double scale) { m_scale = scale; }
    int SetDrawMode(int mode);
    int GetDrawMode() const { return m_drawMode; }
    void SetHitTest(int hitTest) { m_hitTest = hitTest; }
    int GetHitTest() const { return m_hitTest; }
    // Also turns hit testing on.
    void SetViewRect(const KDeviceRect& rect);
    KDeviceRect GetViewRect() const { return m_viewRect; }
    // Viewport and window origins both (-(int)ox, -(int)oy); the ratio as given.
    void SetParamer(double ox, double oy, double ratio);

    // Pass-throughs to the surface, answering what it answers.
    KPen SelectObject(const KPen& pen);
    KBrush SelectObject(const KBrush& brush);
    KFont SelectObject(const KFont& font);
    // The bitmap becomes the image drawn on; answers the one before.
    QImage SelectObject(const QImage& bitmap);
    int SelectClipPolygon(const std::vector<KDevicePoint>& points, int fillMode);
    bool SelectStockObject(int object);
    int SetBkMode(int mode);
    KColorRef SetBkColor(KColorRef color);
    KColorRef SetTextColor(KColorRef color);
    unsigned SetTextAlign(unsigned align);
    int SetROP2(int rop);
    int GetROP2() const;
    int SaveDC();
    bool RestoreDC(int level);
    KPen GetCurrentPen() const;
    KBrush GetCurrentBrush() const;
    KFont GetCurrentFont() const;
    // The text's extent in world units, each part truncated toward zero.
    KDeviceSize GetTextExtent(const std::string& text) const;

    // Plain pixels: text mapping with both origins at 0, until EndScreenMode.
    void BeginScreenMode();
    void EndScreenMode();

    // Outlined with the current pen and filled with the current brush.
    void Rectangle(double left, double top, double right, double bottom);
    void Ellipse(double left, double top, double right, double bottom);
    // Filled without outline; a null brush fills nothing.
    void FillRect(double left, double top, double right, double bottom, const KBrush* brush);
    void FillPolygon(const double* x, const double* y, int n, const KBrush* brush, int fillMode);
    // Clipped to the polygon: the bitmap once at the polygon's box, or tiled.
    void FillPolygon(const double* x, const double* y, int n, const QImage* bitmap, int once);
    // Hatched with the current pen: parallel lines 6 pixels apart at the angle
    // (radians); the brush is not used.
    void FillPolygon(const double* x, const double* y, int n, double angle, const KBrush* brush);

protected:
    KSurface* m_dc = nullptr;  // not owned
    KDeviceSize m_windowExt;
    KDeviceSize m_viewportExt;
    KDevicePoint m_windowOrg;
    KDevicePoint m_viewportOrg;
    double m_ratio = 0;
    double m_scale = kDefaultScale;
    KCoordinate m_coordinate;
    int m_drawMode = 1;
    int m_hitTest = 0;
    KDeviceRect m_viewRect;
    KCoordinate m_savedCoordinate;

private:
    // Visibility against the view rectangle, in pixels.
    bool PointVisible(double x, double y) const;
    bool SegmentVisible(double x1, double y1, double x2, double y2) const;
    bool PolylineVisible(const double* x, const double* y, int n) const;
    bool BoxVisible(KDevicePoint a, KDevicePoint b) const;
    bool PolygonVisible(const std::vector<KDevicePoint>& points) const;
    // The cap at end (x, y) whose line comes from (fromX, fromY); pixels.
    void DrawCap(int cap, double x, double y, double fromX, double fromY);
    void DrawCrossA(double x, double y);
    void DrawArrow(int x, int y, double length, double angle);
    // The pixel of a mark at (x, y); false without a surface or when hidden.
    bool MarkPixel(double x, double y, KDevicePoint& p) const;
    // Two corners in pixels, truncated toward zero.
    KDeviceRect CornersToPixels(double left, double top, double right, double bottom) const;
    // The points of a fill, transformed; false when nothing is to be drawn.
    bool FillPoints(const double* x, const double* y, int n, int least,
                    std::vector<KDevicePoint>& points) const;
};
