// Decodes an arbitrary record against an arbitrary template: a flags byte
// (inch, upper-left, step), the template, a zero byte, the record.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "digitizer/device/digitalasciiformats.h"
#include "digitizer/device/digitalobject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = text.find('\0');
    const std::string format = text.substr(0, split);
    const std::string record = split == std::string::npos ? std::string() : text.substr(split + 1);
    DigitalObject profile;
    profile.SetFormat(format);
    profile.SetInch(data[0] & 1);
    profile.SetUpLeft((data[0] >> 1) & 1);
    profile.SetStep(static_cast<int8_t>(data[0]) >> 2);
    char key = 0;
    double x = 0, y = 0;
    if (profile.DeCode(record, key, x, y) && (std::isnan(x) || std::isnan(y))) std::abort();
    unsigned asciiKey = 0;
    DigitalASCIIFormats().DeCode(record, asciiKey, x, y);
    return 0;
}
