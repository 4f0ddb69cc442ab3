// Feeds arbitrary bytes to the reader of a text style, draws a text in the
// font read, and checks that what was read saves into a record that reads
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/draw/kdc.h"
#include "core/draw/style/ktextproperty.h"
#include "core/model/geometry/ktext.h"
#include "core/testing/gui_test_application.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

namespace {

std::string Write(const KTextProperty& style) {
    KFile file;
    if (!style.Save(&file)) {
        std::abort();
    }
    return file.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureGuiApplication();
    KFile in(std::string(reinterpret_cast<const char*>(data), size));
    KTextProperty style;
    if (!style.Load(&in, 1.0)) {
        return 0;
    }
    const std::string face = style.GetFaceName();
    KSurface surface(48, 32);
    KDC dc(&surface);
    KText text;
    text.SetCenter(20, 20);
    text.SetAngle(30);
    text.SetText("Ab 文字");
    text.SetFont(style.GetProp().logFont);
    text.Draw(&dc);
    text.DrawSelect(&dc);

    const std::string bytes = Write(style);
    KFile again(bytes);
    KTextProperty reloaded;
    if (!reloaded.Load(&again, 1.0) || Write(reloaded) != bytes ||
        reloaded.GetFaceName() != face) {
        std::abort();
    }
    return 0;
}
