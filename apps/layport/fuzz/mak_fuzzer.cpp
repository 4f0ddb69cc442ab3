// Older marker files: load any bytes, then walk every record the load kept,
// whether it succeeded or not (the converter clears a failed document, but
// nothing read so far may be unsafe to touch); a document that loads is
// converted and its marker file written in memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/layport/convert/kmarkerconvert.h"
#include "apps/layport/mak/kmakdoc.h"
#include "apps/layport/testing/kmakdump.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KFile file(std::string(reinterpret_cast<const char*>(data), size));
    KMakDoc doc;
    const bool loaded = doc.Load(file);
    const std::string dump = DumpMakDoc(doc);
    (void)dump;
    if (loaded) (void)ConvertedMarkerBytes(doc);
    return 0;
}
