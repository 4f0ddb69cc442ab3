/*
 * Prepares polylines and writes them to the polyline file. Each line is trimmed to matching
 * lengths, stripped of repeated points and scaled; past ten points it is thinned in two halves by
 * KMath::FlatLine. It is then written as a point count and x, y pairs. The polyline count goes
 * into a leading slot filled in after every line is written, and the path is saved only at the
 * end.
 */
#include "marker/file/polylinefile.h"

#include <algorithm>
#include <cstdint>

#include "core/model/geometry/kmath.h"
#include "platform/file/kfile.h"

namespace polylinefile {

namespace {

constexpr size_t kThinAbove = 10;
constexpr double kThinTolerance = 0.2;

}  // namespace

Polyline Prepare(const Polyline& line, double scaleX, double scaleY) {
    Polyline clean = line;
    // x and y are cut to the shorter length, so 5 x values and 3 y values give 3 points.
    const size_t n = std::min(clean.x.size(), clean.y.size());
    clean.x.resize(n);
    clean.y.resize(n);
    // Walking down keeps earlier indices valid after an erase: x {0,0,1}, y {0,0,2} keeps index 2,
    // then erases index 1, leaving (0,0),(1,2).
    for (size_t i = n; i-- > 1;) {
        if (clean.x[i] == clean.x[i - 1] && clean.y[i] == clean.y[i - 1]) {
            clean.x.erase(clean.x.begin() + i);
            clean.y.erase(clean.y.begin() + i);
        }
    }
    for (double& v : clean.x) v *= scaleX;
    for (double& v : clean.y) v *= scaleY;
    const size_t count = clean.x.size();
    // Lines of up to 10 points are returned unthinned.
    if (count <= kThinAbove) return clean;
    // With 11 points middle is 5, so the halves are points 0..5 and 5..10, both holding point 5,
    // each thinned with tolerance 0.2 before the second is appended to the first.
    const size_t middle = count / 2;
    Polyline first{{clean.x.begin(), clean.x.begin() + middle + 1},
                   {clean.y.begin(), clean.y.begin() + middle + 1}};
    Polyline second{{clean.x.begin() + middle, clean.x.end()},
                    {clean.y.begin() + middle, clean.y.end()}};
    KMath::FlatLine(first.x, first.y, kThinTolerance);
    KMath::FlatLine(second.x, second.y, kThinTolerance);
    first.x.insert(first.x.end(), second.x.begin(), second.x.end());
    first.y.insert(first.y.end(), second.y.begin(), second.y.end());
    return first;
}

bool Write(const std::filesystem::path& path, const std::vector<Polyline>& polylines,
           double scaleX, double scaleY) {
    KFile file;
    // Placeholder for the polyline count, overwritten after Seek(0) once the number written is
    // known.
    file.WriteInt(0);
    int32_t count = 0;
    for (const Polyline& line : polylines) {
        const Polyline prepared = Prepare(line, scaleX, scaleY);
        // The count written is that of the prepared line, not of the input.
        file.WriteInt(static_cast<int32_t>(prepared.x.size()));
        for (size_t i = 0; i < prepared.x.size(); ++i) {
            file.WriteDouble(prepared.x[i]);
            file.WriteDouble(prepared.y[i]);
        }
        ++count;
    }
    file.Seek(0);
    file.WriteInt(count);
    // SaveAs runs only when every write left the file ok.
    return file.ok() && file.SaveAs(path);
}

}  // namespace polylinefile
