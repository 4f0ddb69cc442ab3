#pragma once

#include "platform/surface/kdevicetypes.h"

class KSurface;

// Draws lines, polylines and polygons pixel by pixel, optionally blended
// against a background colour so that edges look smooth, and imitates dashed
// pen styles for wide or blended lines. Coordinates are device pixels; the
// caller has the surface in plain pixel mode.
//
// The static entry points dispatch to the newest live instance a program
// built (a subclass supplies, for instance, its own background colour), and
// to the library's built-in instance while there is none. An instance stops
// receiving calls when it is destroyed.
//
// A polygon is drawn as the open polyline of the points given: repeat the
// first point at the end to close it.
class KSMOOTHDRAW {
public:
    KSMOOTHDRAW();
    KSMOOTHDRAW(const KSMOOTHDRAW&) = delete;
    // There is nothing to copy.
    KSMOOTHDRAW& operator=(const KSMOOTHDRAW&) { return *this; }
    virtual ~KSMOOTHDRAW();

    // A hook for subclasses; no base operation reads it.
    virtual KDeviceRect _GetVRect();
    // The colour smooth lines blend against and dashed lines clear their
    // path with: white.
    virtual KColorRef _GetBkColor();
    virtual void _DrawLine(KSurface* dc, double x1, double y1, double x2, double y2, bool smooth);
    virtual void _DrawPolyline(KSurface* dc, const double* xs, const double* ys, int count,
                               bool smooth);
    virtual void _DrawPolygon(KSurface* dc, const double* xs, const double* ys, int count,
                              bool smooth);
    // With the surface's own line drawing and the selected pen's width; no
    // blending, no background pass.
    virtual void _DrawLineW(KSurface* dc, double x1, double y1, double x2, double y2);
    virtual void _DrawPolylineW(KSurface* dc, const double* xs, const double* ys, int count);
    virtual void _DrawPolygonW(KSurface* dc, const double* xs, const double* ys, int count);

    static void DrawLine(KSurface* dc, double x1, double y1, double x2, double y2, bool smooth);
    static void DrawPolyline(KSurface* dc, const double* xs, const double* ys, int count,
                             bool smooth);
    static void DrawPolygon(KSurface* dc, const double* xs, const double* ys, int count,
                            bool smooth);
    static void DrawLineW(KSurface* dc, double x1, double y1, double x2, double y2);
    static void DrawPolylineW(KSurface* dc, const double* xs, const double* ys, int count);
    static void DrawPolygonW(KSurface* dc, const double* xs, const double* ys, int count);

private:
    struct BuiltInTag {};
    explicit KSMOOTHDRAW(BuiltInTag);
    static KSMOOTHDRAW& BuiltIn();
    // The newest live instance other than the built-in one, or null.
    static KSMOOTHDRAW* Override();
    bool m_registered = false;
};
