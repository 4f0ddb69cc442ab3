/*
 * Reads a line record: its head, then a point count checked by ReadCount at sizeof(Point) bytes
 * per point, then the points.
 */
#include "apps/layport/mak/kmakline.h"

#include "apps/layport/mak/kmakreader.h"

bool KMakLine::Read(KMakReader& in) {
    int32_t count = 0;
    if (!ReadHead(in) || !in.ReadCount(count, sizeof(Point))) {
        return false;
    }
    m_points.resize(static_cast<size_t>(count));
    for (Point& point : m_points) {
        // Each coordinate read is left unchecked here; in.ok() reports any failure once the loop
        // ends.
        in.ReadDouble(point.x);
        in.ReadDouble(point.y);
    }
    return in.ok();
}
