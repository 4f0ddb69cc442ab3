// Feeds arbitrary bytes to the phrase and value-pair readers, then writes
// what was read and checks that it reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/model/phrase/kwisedatatable.h"
#include "core/model/phrase/kwisewordtable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    KWiseWordTable words;
    words.Load(bytes);
    std::string written;
    if (words.Save(written)) {
        KWiseWordTable again;
        std::string twice;
        if (!again.Load(written) || !again.Save(twice) || twice != written) {
            std::abort();
        }
    }
    KWiseDataTable pairs;
    pairs.Load(bytes);
    std::string pairText;
    if (pairs.Save(pairText)) {
        KWiseDataTable again;
        std::string twice;
        if (!again.Load(pairText) || !again.Save(twice) || twice != pairText) {
            std::abort();
        }
    }
    return 0;
}
