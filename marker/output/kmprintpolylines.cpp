/*
 * Copies every polyline of a plot file, point by point, into polylinefile records and writes them
 * with the same scale on both axes. Objects that do not answer IIPolyline are skipped.
 */
#include "marker/output/kmprintpolylines.h"

#include <vector>

#include "marker/file/polylinefile.h"
#include "plotserver/interfaces/vzplotids.h"

bool WritePrintFilePolylines(IIPrintFile* file, const std::string& path, double scale) {
    std::vector<polylinefile::Polyline> lines;
    if (file) {
        // Runs before counting, so the points read below are the ones the file has already moved.
        file->ResizeData();
        int32_t count = 0;
        file->get_Count(&count);
        for (int32_t i = 0; i < count; ++i) {
            IUnknown* object = nullptr;  // lent by the file
            file->GetAt(i, &object);
            void* raw = nullptr;
            // The object is only lent and is not released here; only the reference that
            // QueryInterface adds is released below.
            if (!object || object->QueryInterface(IIPolyline::Iid, &raw) != S_OK || !raw) continue;
            auto* polyline = static_cast<IIPolyline*>(raw);
            polylinefile::Polyline line;
            int32_t points = 0;
            polyline->get_Count(&points);
            for (int32_t k = 0; k < points; ++k) {
                double x = 0, y = 0;
                polyline->GetAt(k, &x, &y);
                line.x.push_back(x);
                line.y.push_back(y);
            }
            polyline->Release();
            lines.push_back(std::move(line));
        }
    }
    return polylinefile::Write(path, lines, scale, scale);
}
