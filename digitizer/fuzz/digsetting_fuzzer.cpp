// Loads arbitrary bytes as the key settings file; what loads must save and
// load back the same, and what does not must change nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "digitizer/device/kdigitmanager.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool folder = [] {
        KProgramFolder::OverrideForTesting(std::filesystem::temp_directory_path() /
                                           "vztrace-fuzz-none");
        return true;
    }();
    (void)folder;
    KDigitManager manager;
    KFile before;
    manager.SaveFile(&before);
    KFile in(std::string(reinterpret_cast<const char*>(data), size));
    KFile after;
    if (!manager.LoadFile(&in)) {
        manager.SaveFile(&after);
        if (after.Bytes() != before.Bytes()) std::abort();
        return 0;
    }
    manager.SaveFile(&after);
    KDigitManager again;
    KFile reread(after.Bytes());
    KFile resaved;
    if (!again.LoadFile(&reread) || !again.SaveFile(&resaved) || resaved.Bytes() != after.Bytes()) {
        std::abort();
    }
    return 0;
}
