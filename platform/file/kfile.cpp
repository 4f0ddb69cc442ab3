#include "platform/file/kfile.h"

#include "platform/file/katomicfilewriter.h"
#include "platform/text/kcodepage.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little,
              "records are stored little-endian; a big-endian port must swap bytes");
static_assert(sizeof(double) == 8);

KFile::KFile(std::string bytes) : m_bytes(std::move(bytes)), m_length(m_bytes.size()) {}

namespace {

constexpr size_t kReadChunkBytes = size_t{64} * 1024;

// Closes a descriptor when the scope ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

// A failed open leaves the reason in errno, ENOMEM when there was no memory
// for the content: the caller can tell the user the file is not to blame.
bool KFile::Open(const std::filesystem::path& path) {
    // Non-blocking, so that opening a FIFO with no writer does not hang; the
    // type test below refuses it anyway.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return false;
    }
    if (!S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<uint64_t>(info.st_size) > kMaxOpenBytes) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    const auto size = static_cast<size_t>(info.st_size);
    std::string bytes;
    try {
        bytes.reserve(size);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return false;
    }
    // Through a small buffer that stays in the cache: the content's fresh
    // pages are touched once, by the copy, where sizing the string first
    // would clear them all before the read filled them again.
    char chunk[kReadChunkBytes];
    while (bytes.size() < size) {
        const ssize_t read =
            ::read(fd.Get(), chunk, std::min(sizeof chunk, size - bytes.size()));
        if (read < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (read == 0) {
            break;  // shrank since fstat: keep what is there
        }
        bytes.append(chunk, static_cast<size_t>(read));
    }
    m_bytes = std::move(bytes);
    m_length = m_bytes.size();
    m_position = 0;
    m_ok = true;
    return true;
}

bool KFile::SaveAs(const std::filesystem::path& path) const {
    if (!m_ok) {
        return false;
    }
    return SaveFileAtomically(path, std::string_view(m_bytes.data(), m_length));
}

void KFile::OverwriteBytes(const void* data, size_t size) {
    if (!m_ok || size == 0) {
        return;
    }
    const char* bytes = static_cast<const char*>(data);
    // Overwrite what lies ahead of the position (a back-patched length), then
    // append the rest, making room first when there is too little.
    const size_t overwrite = std::min(size, m_length - m_position);
    std::memcpy(m_bytes.data() + m_position, bytes, overwrite);
    const size_t end = m_position + size;
    if (end > m_bytes.size()) {
        m_bytes.resize(std::max({end, 2 * m_bytes.size(), kFirstRoom}));
    }
    std::memcpy(m_bytes.data() + m_position + overwrite, bytes + overwrite, size - overwrite);
    m_position = end;
    m_length = std::max(m_length, end);
}

bool KFile::ReadBytes(std::string& text, size_t size) {
    if (!m_ok || size > Remaining()) {
        m_ok = false;
        return false;
    }
    text.assign(m_bytes, m_position, size);
    m_position += size;
    return true;
}

bool KFile::Seek(size_t position) {
    if (position > m_length) {
        m_ok = false;
        return false;
    }
    m_position = position;
    return true;
}

bool SaveFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    KAtomicFileWriter writer(path);
    return writer.Write(bytes) && writer.Commit();
}

template <typename Convert>
bool KFile::Remembered(TextMemo& memo, std::string_view from, std::string& to, Convert convert) {
    for (const auto& [text, result] : memo.recent) {
        if (text == from) {
            to = result;
            return true;
        }
    }
    const auto found = memo.converted.find(from);
    if (found != memo.converted.end()) {
        to = found->second;
    } else {
        std::string converted;
        if (!convert(from, converted)) {
            return false;
        }
        if (from.size() <= kMemoTextBytes && memo.converted.size() < kMemoTexts) {
            memo.converted.emplace(std::string(from), converted);
        }
        to = std::move(converted);
    }
    if (from.size() <= kMemoTextBytes) {
        memo.recent[memo.nextRecent] = {std::string(from), to};
        memo.nextRecent = (memo.nextRecent + 1) % memo.recent.size();
    }
    return true;
}

bool KFile::WriteText(std::string_view utf8) {
    if (KCodePage::IsAscii(utf8)) {  // the same bytes in both: no conversion
        WriteInt(static_cast<int32_t>(utf8.size()));
        WriteBytes(utf8);
        return ok();
    }
    std::string gbk;
    if (!Remembered(m_gbkOf, utf8, gbk, KCodePage::Utf8ToGbk)) {
        SetFailed();
        return false;
    }
    WriteInt(static_cast<int32_t>(gbk.size()));
    WriteBytes(gbk);
    return ok();
}

bool KFile::ReadText(std::string& utf8) {
    int32_t length = 0;
    if (!ReadInt(length)) {
        return false;
    }
    if (length < 0 || static_cast<size_t>(length) > Remaining()) {
        SetFailed();
        return false;
    }
    // Converted straight from the file's bytes: no copy of the GBK text. The
    // text ends at its first NUL; one pass finds it and whether any byte is
    // beyond ASCII.
    const char* const start = m_bytes.data() + m_position;
    size_t end = 0;
    bool ascii = true;
    for (; end < static_cast<size_t>(length) && start[end] != '\0'; ++end) {
        ascii = ascii && static_cast<unsigned char>(start[end]) < 0x80;
    }
    const std::string_view gbk(start, end);
    if (ascii) {
        utf8.assign(gbk);
    } else if (!Remembered(m_utf8Of, gbk, utf8, KCodePage::GbkToUtf8)) {
        SetFailed();
        return false;
    }
    m_position += static_cast<size_t>(length);
    return true;
}

bool KFile::ReadCount(int32_t& count, size_t recordBytes) {
    int32_t read = 0;
    if (!ReadInt(read)) {
        return false;
    }
    const size_t unit = recordBytes == 0 ? 1 : recordBytes;
    if (read < 0 || static_cast<size_t>(read) > Remaining() / unit) {
        SetFailed();
        return false;
    }
    count = read;
    return true;
}

size_t KFile::BeginBlock() {
    const size_t mark = m_position;
    WriteInt(0);
    return mark;
}

void KFile::EndBlock(size_t mark, BlockLength counted) {
    const size_t end = m_position;
    if (!m_ok || mark + sizeof(int32_t) > end) {
        SetFailed();
        return;
    }
    const size_t skipped = counted == BlockLength::kWithLengthWord ? 0 : sizeof(int32_t);
    m_position = mark;
    WriteInt(static_cast<int32_t>(end - mark - skipped));
    m_position = end;
}
