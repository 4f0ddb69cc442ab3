// Feeds arbitrary bytes to the reader of the record that heads pattern files
// and checks that a record read writes back as the bytes it was read from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/model/registry/ksystemvariable.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    KFile in(bytes);
    KSystemVariable record;
    const KSystemVariable::Record before = record.ToBytes();
    if (!record.Load(&in)) {
        // A short record leaves what was there.
        if (record.ToBytes() != before) {
            std::abort();
        }
        return 0;
    }
    KFile out;
    if (!record.Save(&out) || out.Bytes() != bytes.substr(0, KSystemVariable::kRecordSize)) {
        std::abort();
    }
    KSystemVariable copy;
    copy.FromBytes(record.ToBytes());
    if (copy.ToBytes() != record.ToBytes() || copy.GetVersion() != record.GetVersion()) {
        std::abort();
    }
    return 0;
}
