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

bool Convert(const Converter& converter, std::string_view in, std::string& out) {
    if (!converter.IsOpen()) {
        return false;
    }
    iconv_t cd = converter.Get();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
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
    thread_local const Converter toGbk("GBK", "UTF-8");
    return Convert(toGbk, utf8, gbk);
}

bool GbkToUtf8(std::string_view gbk, std::string& utf8) {
    if (IsAscii(gbk)) {
        utf8.assign(gbk);
        return true;
    }
    thread_local const Converter toUtf8("UTF-8", "GBK");
    return Convert(toUtf8, gbk, utf8);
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
