// The design settings file as the program reads it: a refused file leaves
// the record exactly as it was; a read one writes back and reads again to
// the same record, and its interval gives a timer period in range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/draftor/app/draftordessetting.h"
#include "core/model/registry/ksystemsetting.h"

namespace {
std::string Bytes(const KSystemSetting& setting) {
    std::string bytes;
    if (!DraftorDesSetting::Write(setting, bytes)) {
        std::abort();
    }
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    KSystemSetting setting;
    const std::string before = Bytes(setting);
    if (!DraftorDesSetting::Read(bytes, setting)) {
        if (Bytes(setting) != before) {
            std::abort();
        }
        return 0;
    }
    const std::string written = Bytes(setting);
    KSystemSetting again;
    if (!DraftorDesSetting::Read(written, again) || Bytes(again) != written) {
        std::abort();
    }
    if (DraftorDesSetting::AutoSaveIntervalMs(setting.AutoSaveTime) < 0) {
        std::abort();
    }
    return 0;
}
