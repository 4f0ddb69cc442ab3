// Font bytes with a text: the first byte says how many of the following
// bytes are the text (GBK), the rest is the font file.
#include <string_view>

#include "plotserver/fuzz/fuzzsupport.h"
#include "plotserver/output/vectorfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t textLength = data[0] < size - 1 ? data[0] : size - 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), textLength);
    const auto path = FuzzFile("font.lib", data + 1 + textLength, size - 1 - textLength);
    GComLine strokes;
    {
        VectorFont font(path);
        font.DrawText(0, 0, text, 10, 10, strokes);
        font.DrawText(0, 0, text, 10, 10, strokes);  // again, from the cache
    }
    if (strokes.GetCount() % 2 != 0) __builtin_trap();
    PlaceTextStrokes(strokes, 50, 20, 0.5);
    TextToStrokes(path, strokes, 0, 0, 4, 4, 1.0, "A字");
    return 0;
}
