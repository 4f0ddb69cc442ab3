// Loads arbitrary bytes as the profile file, decodes a record shaped by each
// profile's template and checks the save reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "digitizer/device/digitalobjectarray.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KFile in(std::string(reinterpret_cast<const char*>(data), size));
    DigitalObjectArray list;
    if (!list.LoadFile(&in)) return 0;
    for (int i = 0; i < list.GetDataCount(); ++i) {
        const DigitalObject* profile = list.GetAtData(i);
        std::string record = profile->GetFormat();
        for (char& c : record) {
            if (c == 'X' || c == 'Y') c = '5';
            if (c == 'A') c = '3';
        }
        char key = 0;
        double x = 0, y = 0;
        profile->DeCode(record + "\r", key, x, y);
    }
    KFile saved;
    if (!list.SaveFile(&saved)) return 0;  // a text GBK cannot hold
    DigitalObjectArray again;
    KFile reread(saved.Bytes());
    KFile resaved;
    if (!again.LoadFile(&reread) || !again.SaveFile(&resaved) || resaved.Bytes() != saved.Bytes()) {
        std::abort();
    }
    return 0;
}
