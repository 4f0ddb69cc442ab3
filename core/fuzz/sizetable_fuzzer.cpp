// Feeds arbitrary bytes to the reader of the size-table block, then writes
// what was read and checks that it reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/file/kfile.h"
#include "core/model/sizetable/ksizetable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KFile in(std::string(reinterpret_cast<const char*>(data), size));
    KSizeTable table;
    if (!table.Load(&in)) {
        return 0;
    }
    KFile out;
    if (!table.Save(&out)) {
        return 0;
    }
    KFile again(out.Bytes());
    KSizeTable reloaded;
    if (!reloaded.Load(&again)) {
        std::abort();
    }
    return 0;
}
