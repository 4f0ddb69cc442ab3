#pragma once

#include <string>
#include <string_view>

class KSystemVariable;

// The password field of a pattern file's header (12 bytes at offset 20).
//
// A password set here is never kept in the clear: the field holds 0xFF, a
// 3-byte random salt and the first 8 bytes of PBKDF2-HMAC-SHA256 over the
// password's GBK bytes with that salt. 0xFF is no GBK lead byte, so a field
// written by older programs (the password in the clear, at most 6 GBK bytes,
// zero-terminated) is told apart and still opens with its text; a field sealed
// with one SHA-256 over salt and password, as written before, still opens too.
// Every seal written is the slow form. Only the header is protected: the file
// body is not encrypted.
class KFilePassword {
public:
    static constexpr unsigned char kSealedMark = 0xFF;
    static constexpr size_t kSaltSize = 3;
    static constexpr size_t kDigestSize = 8;
    // About 50 ms for one check on the machine the suite is built on.
    static constexpr int kIterations = 8000;

    // Seals the password into the record's field; an empty one clears it.
    // False, with the field unchanged, for a text GBK cannot hold.
    static bool Set(KSystemVariable& record, std::string_view utf8Password);
    // Whether the field holds a password, sealed or in the clear.
    static bool IsSet(const KSystemVariable& record);
    // Whether the field holds a sealed password.
    static bool IsSealed(const KSystemVariable& record);
    // Whether the password opens the record: always without a password.
    static bool Matches(const KSystemVariable& record, std::string_view utf8Password);
    // Seals a password that lies in the clear; a sealed or empty field stays.
    static void SealClear(KSystemVariable& record);

private:
    static void SealBytes(KSystemVariable& record, std::string_view gbk);
    static std::string ClearText(const KSystemVariable& record);
};
