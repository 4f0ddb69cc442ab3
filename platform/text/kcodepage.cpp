#include "text/kcodepage.h"

#include <iconv.h>

#include <cerrno>

namespace {

bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    std::string result;
    result.resize(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = result.data();
    size_t dstLeft = result.size();
    bool ok = true;
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            size_t used = result.size() - dstLeft;
            result.resize(result.size() * 2);
            dst = result.data() + used;
            dstLeft = result.size() - used;
            continue;
        }
        ok = false;  // EILSEQ or EINVAL: not representable or truncated sequence
        break;
    }
    if (ok && iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1)) {
        ok = false;
    }
    iconv_close(cd);
    if (!ok) {
        return false;
    }
    result.resize(result.size() - dstLeft);
    out = std::move(result);
    return true;
}

bool IsAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace KCodePage {

bool Utf8ToGbk(std::string_view utf8, std::string& gbk) {
    if (IsAscii(utf8)) {
        gbk.assign(utf8);
        return true;
    }
    return Convert("GBK", "UTF-8", utf8, gbk);
}

bool GbkToUtf8(std::string_view gbk, std::string& utf8) {
    if (IsAscii(gbk)) {
        utf8.assign(gbk);
        return true;
    }
    return Convert("UTF-8", "GBK", gbk, utf8);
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
