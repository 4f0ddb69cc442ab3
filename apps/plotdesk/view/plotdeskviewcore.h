#pragma once

#include <functional>
#include <optional>

class IIPrintFile;
class KPrinting;
class KSurface;

// The job preview without its window: world = device ÷ scale + origin, y
// not flipped. It draws the current job as the plotter will (paper, lines
// by their data value, page boundaries) and zooms by fit, rectangle, click,
// wheel and right button.
class PlotdeskViewCore {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };

    // currentJob answers the list's current job (none: null).
    PlotdeskViewCore(KPrinting& printing, std::function<IIPrintFile*()> currentJob);

    void SetClientSize(int width, int height);
    int GetClientWidth() const { return m_width; }
    int GetClientHeight() const { return m_height; }
    double GetScale() const { return m_scale; }
    double GetOriginX() const { return m_originX; }
    double GetOriginY() const { return m_originY; }
    void GetScrollSizes(int& width, int& height) const;
    void GetScrollPosition(int& x, int& y) const;

    // The preview on a surface of the client's size.
    void Draw(KSurface& surface);
    // Fits the current job into the client less 20 pixels each way; nothing
    // for a job without extent or an empty client.
    void ZoomAll();

    void LButtonDown(int x, int y);
    void MouseMove(int x, int y);
    // A drag over 10 world units both ways zooms to its rectangle, anything
    // less zooms in by 1.2.
    void LButtonUp(int x, int y);
    void RButtonDown();
    void MouseWheel(int delta);
    // A scroll bar moved to the position: the origin takes the position
    // from before (device units as world values).
    void Scroll(int x, int y);
    // The rubber band while dragging, in device pixels.
    std::optional<std::pair<Point, Point>> GetDragRect() const;

private:
    void ZoomToRect(double sx, double sy, double ex, double ey);
    int ToDeviceX(double world) const;
    int ToDeviceY(double world) const;

    KPrinting& m_printing;
    std::function<IIPrintFile*()> m_currentJob;
    double m_originX = 0;
    double m_originY = 0;
    double m_scale = 0.002;
    int m_width = 0;
    int m_height = 0;
    int m_scrollWidth = 100;
    int m_scrollHeight = 100;
    int m_scrollX = 0;
    int m_scrollY = 0;
    std::optional<Point> m_dragStart;
    Point m_dragEnd;
};
