#include "pattern/file/kfilepassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

#include "core/model/registry/ksystemvariable.h"
#include "platform/text/kcodepage.h"

namespace {

using Field = std::array<unsigned char, KSystemVariable::kPasswordSize>;

using Check = std::array<unsigned char, KFilePassword::kDigestSize>;

Check FirstBytes(const QByteArray& bytes) {
    Check check{};
    std::copy_n(reinterpret_cast<const unsigned char*>(bytes.constData()), check.size(),
                check.begin());
    return check;
}

QByteArray Salt(const unsigned char* salt) {
    return QByteArray(reinterpret_cast<const char*>(salt),
                      static_cast<qsizetype>(KFilePassword::kSaltSize));
}

// The check written today: PBKDF2-HMAC-SHA256, slow on purpose so that a
// copied file cannot be tried quickly offline. The check is shorter than one
// digest, so the first block is all of it. Qt Core's HMAC rather than Qt
// Network's key derivation: that library and the eight it loads would be
// loaded by every program at start for this one function.
Check Digest(const unsigned char* salt, std::string_view gbk) {
    static_assert(KFilePassword::kDigestSize <= 32, "one SHA-256 block");
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256,
                                   QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size())));
    mac.addData(Salt(salt));
    mac.addData(QByteArray("\0\0\0\1", 4));  // the block's number
    QByteArray round = mac.result();
    QByteArray sum = round;
    for (int i = 1; i < KFilePassword::kIterations; ++i) {
        mac.reset();  // keeps the key
        mac.addData(round);
        round = mac.result();
        for (qsizetype k = 0; k < sum.size(); ++k) {
            sum[k] = static_cast<char>(sum[k] ^ round[k]);
        }
    }
    return FirstBytes(sum);
}

// The check written until now: one SHA-256 over the salt and the password.
Check SingleHashDigest(const unsigned char* salt, std::string_view gbk) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(Salt(salt));
    hash.addData(QByteArrayView(gbk.data(), static_cast<qsizetype>(gbk.size())));
    return FirstBytes(hash.result());
}

bool Equal(const Check& check, const unsigned char* stored) {
    return std::equal(check.begin(), check.end(), stored);
}

}  // namespace

bool KFilePassword::Set(KSystemVariable& record, std::string_view utf8Password) {
    std::string gbk;
    if (!KCodePage::Utf8ToGbk(utf8Password, gbk)) {
        return false;
    }
    if (gbk.empty()) {
        record.Password().fill(0);
        return true;
    }
    SealBytes(record, gbk);
    return true;
}

bool KFilePassword::IsSet(const KSystemVariable& record) {
    return record.Password()[0] != 0;
}

bool KFilePassword::IsSealed(const KSystemVariable& record) {
    return record.Password()[0] == kSealedMark;
}

bool KFilePassword::Matches(const KSystemVariable& record, std::string_view utf8Password) {
    if (!IsSet(record)) {
        return true;
    }
    std::string gbk;
    if (!KCodePage::Utf8ToGbk(utf8Password, gbk)) {
        return false;
    }
    if (!IsSealed(record)) {
        return !gbk.empty() && gbk == ClearText(record);
    }
    const Field& field = record.Password();
    const unsigned char* salt = field.data() + 1;
    const unsigned char* stored = salt + kSaltSize;
    return Equal(Digest(salt, gbk), stored) || Equal(SingleHashDigest(salt, gbk), stored);
}

void KFilePassword::SealClear(KSystemVariable& record) {
    if (IsSet(record) && !IsSealed(record)) {
        SealBytes(record, ClearText(record));
    }
}

void KFilePassword::SealBytes(KSystemVariable& record, std::string_view gbk) {
    Field field{};
    field[0] = kSealedMark;
    const quint32 random = QRandomGenerator::system()->generate();
    for (size_t i = 0; i < kSaltSize; ++i) {
        field[1 + i] = static_cast<unsigned char>(random >> (8 * i));
    }
    const auto digest = Digest(field.data() + 1, gbk);
    std::copy(digest.begin(), digest.end(), field.begin() + 1 + kSaltSize);
    record.Password() = field;
}

std::string KFilePassword::ClearText(const KSystemVariable& record) {
    const Field& field = record.Password();
    const auto end = std::find(field.begin(), field.end(), 0);
    return std::string(field.begin(), end);
}
