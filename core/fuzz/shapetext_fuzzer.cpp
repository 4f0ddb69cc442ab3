// Feeds arbitrary bytes to the reader of the "Shape.txt" text file, draws
// every shape read, and checks that writing is stable: what it writes reads
// back to the same text. (The first writing may drop what the format cannot
// carry, such as a polyline of fewer than two vertices.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/draw/shape/kshapetable.h"
#include "platform/surface/ksurface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KShapeTable table;
    table.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
    KSurface surface(64, 64);
    for (int i = 0; i < table.GetShapeCount(); ++i) {
        const KIShape* shape = table.GetAtShape(i);
        shape->Draw(&surface, 32, 32, 0.5);
        std::vector<double> xs, ys;
        shape->AppendSegments(xs, ys);
    }
    std::string first;
    if (!table.SaveText(first)) {
        return 0;
    }
    KShapeTable normalised;
    normalised.LoadText(first);
    std::string text;
    if (!normalised.SaveText(text)) {
        std::abort();
    }
    KShapeTable reloaded;
    reloaded.LoadText(text);
    std::string again;
    if (!reloaded.SaveText(again) || again != text) {
        std::abort();
    }
    return 0;
}
