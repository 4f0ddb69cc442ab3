#pragma once

#include <array>
#include <cstdint>
#include <string>

// The description of a font as the settings file stores it: 60 bytes, laid out
// field for field like the logical-font record of the old settings files
// (five 32-bit numbers, eight single bytes, a 32-byte face name in the file's
// code page, zero-terminated). Copied as raw bytes.
struct KLogFont {
    static constexpr int kFaceSize = 32;
    static constexpr int32_t kNormalWeight = 400;
    // Simplified-Chinese character set, so that Chinese captions pick a CJK face.
    static constexpr uint8_t kChineseCharSet = 134;

    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::array<char, kFaceSize> faceName{};

    // The font the programs use for their own texts when nothing else is set.
    static KLogFont SystemFont();
    // The UTF-8 name as the record keeps it: GBK, cut at a whole character so
    // that the terminating zero fits; false (nothing changed) when GBK
    // cannot hold it.
    bool SetFaceName(const std::string& name);
};

static_assert(sizeof(KLogFont) == 60, "the settings file stores the font as 60 raw bytes");
