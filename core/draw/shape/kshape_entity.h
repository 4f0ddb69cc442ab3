#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/shape/kshapetext.h"

class KComline;
class KFile;
class KSurface;

// One drawing element of a symbol shape, on the shape's integer grid. The
// base draws nothing and only carries the pen and the two brush values that
// every element stores (the brush values are kept, never drawn with).
class KShape_entity {
public:
    // Shape ids, file format: the binary block stores each element by its id.
    static constexpr int kEntityId = 0;
    static constexpr int kPointId = 1;
    static constexpr int kLineId = 2;
    static constexpr int kPolylineId = 3;
    static constexpr int kPolygonId = 4;
    static constexpr int kBoxId = 5;
    static constexpr int kEllipseId = 6;
    // Smallest stored element: the five common fields and one grid point.
    static constexpr size_t kMinimumRecordBytes = 5 * 4 + 2 * 4;

    KShape_entity() = default;
    KShape_entity(const KShape_entity&) = delete;
    KShape_entity& operator=(const KShape_entity&) = delete;
    virtual ~KShape_entity();

    // A new element of the class with that shape id (1 to 6); null otherwise.
    static std::unique_ptr<KShape_entity> CreateEntity(int id);
    // The shape id of a text-file keyword ("POINT" ... "ELLIPSE"); 0 for any
    // other.
    static int IdOfKeyword(const std::string& keyword);

    virtual int GetShapeID() const { return kEntityId; }
    // Draws on the device: grid point (gx, gy) goes to pixel
    // (trunc(scale * gx + x), trunc(scale * gy + y)), grid y downwards. Every
    // element but the point draws its segments with its own pen.
    virtual void Draw(KSurface* dc, int x, int y, double scale) const;
    // Appends the element's segments to the compound line, grid units.
    virtual void CreateComline(KComline& line) const;
    // The element's block: the five common fields, then its own.
    virtual bool Save(KFile* file) const;
    virtual bool Load(KFile* file, double version);
    // The element's line of the text file, without line end; empty for the
    // base, which writes none.
    virtual std::string SaveText() const;
    // Reads the element from a whole line of the text file; false rejects the
    // line (too few numbers for the geometry). The base accepts any line.
    virtual bool LoadText(const std::string& line);

    void SetPen(int32_t style, int32_t width, int32_t color);
    int32_t GetPenStyle() const { return m_penStyle; }
    int32_t GetPenWidth() const { return m_penWidth; }
    int32_t GetPenColor() const { return m_penColor; }
    void SetBrush(int32_t first, int32_t second);
    int32_t GetBrush1() const { return m_brush1; }
    int32_t GetBrush2() const { return m_brush2; }

    // The element's segments in grid units, appended as start and end point
    // of each (two consecutive points a segment); none for the base.
    virtual void AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const;

protected:
    // Grid coordinate to device pixel, truncated toward zero; any stored
    // number maps to some pixel.
    static int ToDevice(double grid, int origin, double scale);
    // "<PEN,colour,style,width><BRUSH,first,second> ": the tail of every line.
    std::string PenText() const;
    // Reads the items of a line: the item named keyword gives the geometry
    // (rejected with fewer than minFields fields), PEN and BRUSH the common
    // fields; every other item is ignored.
    bool ReadText(const std::string& line, const char* keyword, size_t minFields,
                  const std::function<void(const KShapeText::Fields&)>& geometry);

private:
    int32_t m_penStyle = 0;  // solid
    int32_t m_penWidth = 1;  // device pixels
    int32_t m_penColor = 0;  // black
    int32_t m_brush1 = -1;
    int32_t m_brush2 = 0;
};
