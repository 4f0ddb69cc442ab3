// Feeds arbitrary bytes to the reader of the binary "Shape" block, then
// writes what was read and checks that it reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/draw/shape/kshapetable.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KFile in(std::string(reinterpret_cast<const char*>(data), size));
    KShapeTable table;
    if (table.Load(&in) != 1) {
        return 0;
    }
    KFile out;
    if (!table.Save(&out)) {
        return 0;  // a name the file's code page cannot hold
    }
    KFile again(out.Bytes());
    KShapeTable reloaded;
    if (reloaded.Load(&again) != 1) {
        std::abort();
    }
    KFile second;
    reloaded.Save(&second);
    if (second.Bytes() != out.Bytes()) {
        std::abort();
    }
    return 0;
}
