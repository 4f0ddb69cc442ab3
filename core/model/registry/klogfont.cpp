#include "core/model/registry/klogfont.h"

#include <algorithm>
#include <string_view>

#include "platform/text/kcodepage.h"

namespace {

constexpr int32_t kSystemFontHeight = 16;
constexpr uint8_t kVariablePitchSwiss = 0x22;
// The CJK face the setup installs; ASCII, so it reads the same in any code page.
constexpr std::string_view kSystemFace = "WenQuanYi Micro Hei";

}  // namespace

KLogFont KLogFont::SystemFont() {
    KLogFont font;
    font.height = kSystemFontHeight;
    font.weight = kNormalWeight;
    font.charSet = kChineseCharSet;
    font.pitchAndFamily = kVariablePitchSwiss;
    static_assert(kSystemFace.size() < kFaceSize, "the face name keeps its terminating zero");
    std::copy(kSystemFace.begin(), kSystemFace.end(), font.faceName.begin());
    return font;
}

bool KLogFont::SetFaceName(const std::string& name) {
    std::string gbk;
    if (!KCodePage::Utf8ToGbk(name, gbk)) {
        return false;
    }
    // The longest prefix that ends on a character boundary; the last byte
    // stays zero.
    const size_t limit = faceName.size() - 1;
    size_t length = 0;
    while (length < gbk.size()) {
        const size_t step = static_cast<unsigned char>(gbk[length]) >= 0x80 ? 2 : 1;
        if (length + step > limit) {
            break;
        }
        length += step;
    }
    faceName.fill('\0');
    std::copy_n(gbk.begin(), length, faceName.begin());
    return true;
}
