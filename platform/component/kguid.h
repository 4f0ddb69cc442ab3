#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A 128-bit class, interface or library identifier, written
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in registry keys and texts.
struct KGuid {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    // Parses the text form; the braces are optional. Fails (false, out
    // untouched) on anything else.
    static constexpr bool TryParse(std::string_view text, KGuid& out);
    // For identifiers written in the code: an invalid text does not compile.
    static consteval KGuid Parse(std::string_view text) {
        KGuid guid;
        if (!TryParse(text, guid)) {
            throw "malformed identifier";
        }
        return guid;
    }

    // Upper-case text form in braces.
    std::string ToString() const;

    friend constexpr bool operator==(const KGuid&, const KGuid&) = default;

private:
    static constexpr int HexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

constexpr bool KGuid::TryParse(std::string_view text, KGuid& out) {
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}') return false;
        text = text.substr(1, 36);
    }
    if (text.size() != 36) return false;
    uint8_t bytes[16] = {};
    size_t index = 0;
    for (size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return false;
            ++i;
            continue;
        }
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[index++] = static_cast<uint8_t>(high * 16 + low);
        i += 2;
    }
    KGuid guid;
    guid.Data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
    guid.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
    out = guid;
    return true;
}
