#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

// A binary file held in memory: little-endian 32-bit integers, IEEE doubles and
// raw bytes. A document is read whole into memory and checked field by field;
// it is written into memory and committed to disk in one atomic step, so a
// failed save never destroys the previous file.
//
// Every read is checked against what is left. A short read fails the stream,
// leaves its output untouched and makes every later read fail too, so a loader
// reads its fields and returns ok() at the end.
class KFile {
public:
    // The largest file Open reads: far beyond any document of the suite, and
    // within what the 32-bit lengths and counts of the records can address.
    static constexpr size_t kMaxOpenBytes = size_t{512} * 1024 * 1024;

    KFile() = default;                         // empty file, for writing
    explicit KFile(std::string bytes);          // file content, for reading

    // Reads a whole regular file from disk in one read. Returns false (never
    // throws) and leaves this file unchanged when it cannot be read, is a
    // folder, a FIFO or a device, or is larger than kMaxOpenBytes.
    bool Open(const std::filesystem::path& path);
    // Writes the whole content to disk through a temporary file beside the
    // target, renamed over it only when everything was written.
    bool SaveAs(const std::filesystem::path& path) const;

    // Records are many small fields: the common case (appending into the room
    // already there, reading what is there) is inline, a copy of a few bytes;
    // the rest goes through the checked paths.
    void WriteInt(int32_t value) { WriteBytes(&value, sizeof value); }
    void WriteDouble(double value) { WriteBytes(&value, sizeof value); }
    void WriteBytes(const void* data, size_t size) {
        if (m_ok && m_position == m_length && size <= m_bytes.size() - m_length) {
            std::memcpy(m_bytes.data() + m_length, data, size);
            m_length += size;
            m_position = m_length;
        } else {
            OverwriteBytes(data, size);
        }
    }
    void WriteBytes(std::string_view bytes) { WriteBytes(bytes.data(), bytes.size()); }

    bool ReadInt(int32_t& value) { return ReadBytes(&value, sizeof value); }
    bool ReadDouble(double& value) { return ReadBytes(&value, sizeof value); }
    // Fails without touching data when fewer bytes are left.
    bool ReadBytes(void* data, size_t size) {
        if (!m_ok || size > Remaining()) {
            m_ok = false;
            return false;
        }
        std::memcpy(data, m_bytes.data() + m_position, size);
        m_position += size;
        return true;
    }
    // Reads size bytes into text; fails without allocating when fewer are left.
    bool ReadBytes(std::string& text, size_t size);

    // A text as every file of the suite stores it: 32-bit byte length, then the
    // GBK bytes without a terminator. UTF-8 in memory. Writing a text GBK
    // cannot hold fails the file; reading a negative length, one beyond what is
    // left or bytes that are not GBK fails it and leaves text unchanged. A zero
    // byte inside ends the text.
    bool WriteText(std::string_view utf8);
    bool ReadText(std::string& utf8);

    // Reads a count of records that each take at least recordBytes: a negative
    // count or one that cannot fit in what is left fails the file and leaves
    // count unchanged.
    bool ReadCount(int32_t& count, size_t recordBytes);

    // A length-prefixed block: BeginBlock writes a placeholder length and
    // returns where it stands; EndBlock writes there the number of bytes
    // written after the length word, or with it for formats whose length
    // counts its own four bytes.
    enum class BlockLength { kAfterLengthWord, kWithLengthWord };
    size_t BeginBlock();
    void EndBlock(size_t mark, BlockLength counted = BlockLength::kAfterLengthWord);

    // Position within the content, as the next read or write starts there.
    size_t GetPosition() const { return m_position; }
    // Moves the position; fails the stream beyond the end.
    bool Seek(size_t position);
    size_t GetLength() const { return m_length; }
    size_t Remaining() const { return m_length - m_position; }

    bool ok() const { return m_ok; }
    // Marks the stream failed: a record found corrupt, a text not writable.
    void SetFailed() { m_ok = false; }

    // For a writer that sends a long file out in pieces: the content written
    // so far, and Restart, which empties the file for the next piece and
    // keeps its room and the texts it has converted.
    std::string_view Written() const { return {m_bytes.data(), m_length}; }
    void Restart() {
        m_length = 0;
        m_position = 0;
    }

    // The content; the room a write had made beyond it is given back first.
    const std::string& Bytes() const {
        if (m_bytes.size() != m_length) {
            m_bytes.resize(m_length);
        }
        return m_bytes;
    }

private:
    void OverwriteBytes(const void* data, size_t size);
    // The room the first write makes: a record's fields fit without growing.
    static constexpr size_t kFirstRoom = 256;

    // Short texts beyond ASCII, by the bytes of one side: a document repeats
    // the same few names (every rule of a class carries its class's name),
    // and each is converted once per file instead of once per record.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    struct TextMemo {
        std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> converted;
        // The last texts found, compared before any hashing: records of one
        // kind repeat the same few names in turn.
        std::array<std::pair<std::string, std::string>, 4> recent;
        size_t nextRecent = 0;
    };
    static constexpr size_t kMemoTextBytes = 64;
    static constexpr size_t kMemoTexts = 4096;
    // Converts through the memo; false when the conversion fails.
    template <typename Convert>
    static bool Remembered(TextMemo& memo, std::string_view from, std::string& to,
                           Convert convert);

    // The content, then (while writing) room for more: appending fills the
    // room with no call per field and makes more room by doubling it. Bytes()
    // trims the room, which leaves the content as it is.
    mutable std::string m_bytes;
    size_t m_length = 0;  // bytes of content
    size_t m_position = 0;
    bool m_ok = true;
    TextMemo m_gbkOf;   // UTF-8 -> GBK, for writing
    TextMemo m_utf8Of;  // GBK -> UTF-8, for reading
};

// Writes bytes to path as one KAtomicFileWriter does: through a temporary file
// in the same folder, flushed and renamed over the target only when complete,
// then the folder flushed. Returns false and leaves any existing target and no
// temporary file behind on failure.
bool SaveFileAtomically(const std::filesystem::path& path, std::string_view bytes);
