#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class KFile;

// The 32-byte record that heads every pattern file. The registry holds the
// process-wide one; the pattern-file writer stores a copy with its own version
// and the reader reads a file's record into a record of its own.
//
// Layout, little-endian: i32 first header word (0), i32 second header word
// (1), i32 file version (1 until a writer stamps its copy), 8 reserved bytes,
// 12 bytes of document protection text at offset 20.
//
// The protection text is kept in the clear, exactly as the record lies in
// existing files; callers decide how it is checked.
class KSystemVariable {
public:
    static constexpr size_t kRecordSize = 32;
    static constexpr size_t kReservedSize = 8;
    static constexpr size_t kPasswordOffset = 20;
    static constexpr size_t kPasswordSize = 12;
    using Record = std::array<unsigned char, kRecordSize>;

    int32_t GetFirstWord() const { return m_firstWord; }
    void SetFirstWord(int32_t word) { m_firstWord = word; }
    int32_t GetSecondWord() const { return m_secondWord; }
    void SetSecondWord(int32_t word) { m_secondWord = word; }
    int32_t GetVersion() const { return m_version; }
    void SetVersion(int32_t version) { m_version = version; }

    // Bytes 12 to 19; cleared together with the password by the document.
    std::array<unsigned char, kReservedSize>& Reserved() { return m_reserved; }
    const std::array<unsigned char, kReservedSize>& Reserved() const { return m_reserved; }
    // Bytes 20 to 31: the password text in the file's code page, zero-terminated
    // and zero-filled; all zero when the document has none.
    std::array<unsigned char, kPasswordSize>& Password() { return m_password; }
    const std::array<unsigned char, kPasswordSize>& Password() const { return m_password; }

    // The record exactly as it lies in a file.
    Record ToBytes() const;
    void FromBytes(const Record& bytes);

    // Writes the 32 bytes; returns whether the file is still good.
    bool Save(KFile* file) const;
    // Reads 32 bytes; on a short file fails and leaves this record unchanged.
    bool Load(KFile* file);

private:
    int32_t m_firstWord = 0;
    int32_t m_secondWord = 1;
    int32_t m_version = 1;
    std::array<unsigned char, kReservedSize> m_reserved{};
    std::array<unsigned char, kPasswordSize> m_password{};
};
