#include "platform/text/kcodepage.h"

#include <iconv.h>

#include <cerrno>

namespace {

// One conversion descriptor per direction and thread: opening one costs far
// more than converting a short name, and documents hold many of them.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (IsOpen()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Converts in and appends the result to out; false on input the conversion
// rejects (out may then hold part of it).
bool ConvertAppend(const Converter& converter, std::string_view in, std::string& out) {
    if (in.empty()) {
        return true;
    }
    if (!converter.IsOpen()) {
        return false;
    }
    iconv_t cd = converter.Get();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    const size_t start = out.size();
    out.resize(start + in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data() + start;
    size_t dstLeft = out.size() - start;
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) {
            continue;
        }
        if (errno != E2BIG) {
            return false;  // EILSEQ or EINVAL: not representable or truncated sequence
        }
        const size_t used = out.size() - dstLeft;
        out.resize(out.size() * 2);
        dst = out.data() + used;
        dstLeft = out.size() - used;
    }
    if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1)) {
        return false;
    }
    out.resize(out.size() - dstLeft);
    return true;
}

// The user-defined areas of the code page, which the system converter
// rejects. They map to the private-use area from U+E000 up, in the order of
// code page 936: AAA1-AFFE, then F8A1-FEFE (trails A1-FE, 94 a lead), then
// A140-A7A0 (trails 40-A0 without 7F, 96 a lead).
constexpr char32_t kPrivateUseFirst = 0xE000;
constexpr int kHighTrails = 94;
constexpr int kLowTrails = 96;
constexpr int kFirstAreaSize = 6 * kHighTrails;   // leads AA-AF
constexpr int kSecondAreaSize = 7 * kHighTrails;  // leads F8-FE
constexpr int kThirdAreaSize = 7 * kLowTrails;    // leads A1-A7
constexpr char32_t kPrivateUseLast =
    kPrivateUseFirst + kFirstAreaSize + kSecondAreaSize + kThirdAreaSize - 1;  // U+E765

// The private-use character of a user-defined GBK pair; 0 for any other pair.
char32_t UserDefinedToUnicode(unsigned char lead, unsigned char trail) {
    if (trail >= 0xA1 && trail <= 0xFE) {
        if (lead >= 0xAA && lead <= 0xAF) {
            return kPrivateUseFirst + (lead - 0xAA) * kHighTrails + (trail - 0xA1);
        }
        if (lead >= 0xF8 && lead <= 0xFE) {
            return kPrivateUseFirst + kFirstAreaSize + (lead - 0xF8) * kHighTrails + (trail - 0xA1);
        }
    }
    if (lead >= 0xA1 && lead <= 0xA7 && trail >= 0x40 && trail <= 0xA0 && trail != 0x7F) {
        const int column = trail - 0x40 - (trail > 0x7F ? 1 : 0);
        return kPrivateUseFirst + kFirstAreaSize + kSecondAreaSize + (lead - 0xA1) * kLowTrails + column;
    }
    return 0;
}

// The GBK pair of a private-use character within the user-defined areas.
void UnicodeToUserDefined(char32_t c, std::string& out) {
    int at = static_cast<int>(c - kPrivateUseFirst);
    int lead = 0;
    int trail = 0;
    if (at < kFirstAreaSize) {
        lead = 0xAA + at / kHighTrails;
        trail = 0xA1 + at % kHighTrails;
    } else if ((at -= kFirstAreaSize) < kSecondAreaSize) {
        lead = 0xF8 + at / kHighTrails;
        trail = 0xA1 + at % kHighTrails;
    } else {
        at -= kSecondAreaSize;
        lead = 0xA1 + at / kLowTrails;
        const int column = at % kLowTrails;
        trail = 0x40 + column + (column >= 0x7F - 0x40 ? 1 : 0);
    }
    out += static_cast<char>(lead);
    out += static_cast<char>(trail);
}

// A private-use character is three UTF-8 bytes, EE 80 80 to EE 9D A5.
void AppendUtf8(char32_t c, std::string& out) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

namespace KCodePage {

bool IsAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

bool Utf8ToGbk(std::string_view utf8, std::string& gbk) {
    if (IsAscii(utf8)) {
        gbk.assign(utf8);
        return true;
    }
    thread_local const Converter toGbk("GBK", "UTF-8");
    std::string result;
    result.reserve(utf8.size());
    // Runs between user-defined characters go to the converter whole.
    size_t run = 0;
    for (size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
        const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
        if (b0 != 0xEE || !IsContinuation(b1) || !IsContinuation(b2)) {
            continue;
        }
        const char32_t c = (char32_t{0xE} << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        if (c > kPrivateUseLast) {
            continue;
        }
        if (!ConvertAppend(toGbk, utf8.substr(run, i - run), result)) {
            return false;
        }
        UnicodeToUserDefined(c, result);
        i += 2;
        run = i + 1;
    }
    if (!ConvertAppend(toGbk, utf8.substr(run), result)) {
        return false;
    }
    gbk = std::move(result);
    return true;
}

bool GbkToUtf8(std::string_view gbk, std::string& utf8) {
    if (IsAscii(gbk)) {
        utf8.assign(gbk);
        return true;
    }
    thread_local const Converter toUtf8("UTF-8", "GBK");
    std::string result;
    result.reserve(gbk.size() + gbk.size() / 2);
    size_t run = 0;
    size_t i = 0;
    while (i < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        if (lead < 0x81 || lead == 0xFF || i + 1 == gbk.size()) {
            ++i;  // a single byte; the converter judges the bad ones
            continue;
        }
        const char32_t c = UserDefinedToUnicode(lead, static_cast<unsigned char>(gbk[i + 1]));
        if (c != 0) {
            if (!ConvertAppend(toUtf8, gbk.substr(run, i - run), result)) {
                return false;
            }
            AppendUtf8(c, result);
            run = i + 2;
        }
        i += 2;  // a pair: its trail byte is never taken for a lead
    }
    if (!ConvertAppend(toUtf8, gbk.substr(run), result)) {
        return false;
    }
    utf8 = std::move(result);
    return true;
}

int GbkLength(std::string_view utf8) {
    std::string gbk;
    if (!Utf8ToGbk(utf8, gbk)) {
        return -1;
    }
    return static_cast<int>(gbk.size());
}

int CompareGbk(std::string_view a, std::string_view b) {
    std::string ga;
    std::string gb;
    if (!Utf8ToGbk(a, ga) || !Utf8ToGbk(b, gb)) {
        return a.compare(b);
    }
    // Compare as unsigned bytes: GBK lead bytes are above 0x80.
    for (size_t i = 0; i < ga.size() && i < gb.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(ga[i]);
        unsigned char cb = static_cast<unsigned char>(gb[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (ga.size() == gb.size()) {
        return 0;
    }
    return ga.size() < gb.size() ? -1 : 1;
}

}  // namespace KCodePage
