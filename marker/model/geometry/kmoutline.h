#pragma once

#include <cstdint>

#include "core/draw/integer/kipolygon.h"
#include "marker/model/geometry/kmlinebase.h"

// A closed outline of a marker piece (its cut outline or its clean outline),
// in thousandths of a millimetre, with a cached bounding rectangle and a
// cached area in square millimetres. The caches are copied, not recomputed;
// the owner refreshes them with _InitRect and _InitArea when it needs them.
//
// Whether the first vertex is repeated at the end makes no difference to any
// routine here: the zero-length closing edge it adds is ignored. The tests
// take their outlines const and never change them.
class KMOutline : public KMLineBase<KIPolygon> {
public:
    KMOutline() = default;
    KMOutline(const KMOutline& other) = default;
    KMOutline& operator=(const KMOutline& other) = default;
    ~KMOutline() override;

    // Moves the vertices and the cached rectangle.
    void _Move(int32_t dx, int32_t dy);
    // Then _InitRect; the area is not refreshed.
    void _Rotate(int32_t cx, int32_t cy, double angle);
    // Then _InitRect; the area is not refreshed.
    void _Scale(int32_t cx, int32_t cy, double factor);

    // Without vertices the rectangle stays as it was.
    void _InitRect();
    // The absolute shoelace area in square millimetres; 0 without vertices.
    void _InitArea();

    // Whether other moved by (dx, dy) is this outline vertex for vertex.
    bool _IsEqual(const KMOutline* other, int32_t dx, int32_t dy) const;
    // Whether the interiors of this outline and other moved by (dx, dy)
    // share area; an identical copy overlaps, touching outlines do not.
    bool _IsOverlap(const KMOutline* other, int32_t dx, int32_t dy) const;

    // How far this outline moves along x (or y) from where it stands until
    // it touches other. Type 0 either way; along x type 1 toward +x and type
    // 2 toward -x; along y type 1 toward -y and type 2 toward +y. False with
    // d = 0 when nothing is found. The last argument is not used.
    bool _ConstDistanceX(int32_t& d, const KMOutline* other, int type,
                         KMOutline** unused = nullptr) const;
    bool _ConstDistanceY(int32_t& d, const KMOutline* other, int type,
                         KMOutline** unused = nullptr) const;
    // The same when this outline approaches other from outside: it restarts
    // beyond other on the side the type comes from.
    bool _DistanceX(int32_t& d, const KMOutline* other, int type) const;
    bool _DistanceY(int32_t& d, const KMOutline* other, int type) const;
    // Along a direction in whole degrees: 0 is +x, 90 -y, 180 -x, 270 +y;
    // other angles work on copies turned by -angle.
    bool _ConstDistance(int32_t& d, const KMOutline* other, int type, int32_t angle,
                        KMOutline** unused = nullptr) const;
    bool _Distance(int32_t& d, const KMOutline* other, int type, int32_t angle) const;

    // Grows (positive, millimetres) or shrinks (negative) the outline with
    // mitred corners; fewer than two distinct vertices leave it empty. The
    // result repeats its first vertex at the end; both caches are refreshed.
    void _Expand(double distance);

    // The line record; loading refreshes both caches.
    bool Load(KFile* file, double version);

    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
    double m_area = 0;  // square millimetres

private:
    enum class Axis { X, Y };
    // The contact search along an axis from start offset s (step 4 on).
    bool AxisDistance(int32_t& d, const KMOutline& other, int type, Axis axis,
                      int64_t start) const;
    // Preconditions shared by the axis searches.
    bool SpansMeet(const KMOutline& other, Axis axis) const;
    bool DirectionDistance(int32_t& d, const KMOutline* other, int type, int32_t angle,
                           bool constant) const;
};
