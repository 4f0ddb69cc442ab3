// Feeds arbitrary bytes to the reader of a fill style, looks its shape up in
// a shape table, and checks that what was read saves into a record that reads
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/draw/shape/kshapetable.h"
#include "core/draw/style/ksurfaceproperty.h"
#include "platform/file/kfile.h"

namespace {

std::string Write(const KSurfaceProperty& style) {
    KFile file;
    if (!style.Save(&file)) {
        return {};  // a name the file's code page cannot hold
    }
    return file.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KFile in(std::string(reinterpret_cast<const char*>(data), size));
    KSurfaceProperty style;
    if (!style.Load(&in, 1.0)) {
        return 0;
    }
    KShapeTable shapes;
    shapes.GetAtShape(style.GetShapeName());
    const std::string bytes = Write(style);
    if (bytes.empty()) {
        return 0;
    }
    KFile again(bytes);
    KSurfaceProperty reloaded;
    if (!reloaded.Load(&again, 1.0) || Write(reloaded) != bytes ||
        reloaded.GetShapeName() != style.GetShapeName() ||
        reloaded.GetColor() != style.GetColor()) {
        std::abort();
    }
    return 0;
}
