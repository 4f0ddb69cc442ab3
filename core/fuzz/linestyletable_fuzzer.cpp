// Feeds arbitrary bytes to the reader of the line-style table block, then
// checks that what was read saves into a block that reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/draw/style/klinepropertytable.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KFile in(std::string(reinterpret_cast<const char*>(data), size));
    KLinePropertyTable table;
    if (!table.Load(&in, 1.0)) {
        return 0;
    }
    KFile out;
    if (!table.Save(&out)) {
        std::abort();
    }
    KFile again(out.Bytes());
    KLinePropertyTable reloaded;
    if (!reloaded.Load(&again, 1.0) || again.Remaining() != 0) {
        std::abort();
    }
    return 0;
}
