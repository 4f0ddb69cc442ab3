#include "platform/file/kfile.h"

#include "platform/text/kcodepage.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little,
              "records are stored little-endian; a big-endian port must swap bytes");
static_assert(sizeof(double) == 8);

KFile::KFile(std::string bytes) : m_bytes(std::move(bytes)) {}

namespace {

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
    // Closes now, reporting the error a delayed write may surface only here.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool KFile::Open(const std::filesystem::path& path) {
    // Non-blocking, so that opening a FIFO with no writer does not hang; the
    // type test below refuses it anyway.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<uint64_t>(info.st_size) > kMaxOpenBytes) {
        return false;
    }
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t read = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
        if (read < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (read == 0) {
            break;  // shrank since fstat: keep what is there
        }
        got += static_cast<size_t>(read);
    }
    bytes.resize(got);
    m_bytes = std::move(bytes);
    m_position = 0;
    m_ok = true;
    return true;
}

bool KFile::SaveAs(const std::filesystem::path& path) const {
    if (!m_ok) {
        return false;
    }
    return SaveFileAtomically(path, m_bytes);
}

void KFile::OverwriteBytes(const void* data, size_t size) {
    if (!m_ok || size == 0) {
        return;
    }
    const char* bytes = static_cast<const char*>(data);
    // Overwrite what lies ahead of the position (a back-patched length), then
    // append the rest: no zero-filled room is made first.
    const size_t overwrite = std::min(size, m_bytes.size() - m_position);
    std::memcpy(m_bytes.data() + m_position, bytes, overwrite);
    m_bytes.append(bytes + overwrite, size - overwrite);
    m_position += size;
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
    if (position > m_bytes.size()) {
        m_ok = false;
        return false;
    }
    m_position = position;
    return true;
}

namespace {

// The longest name one folder entry may have on the file systems in use.
constexpr size_t kMaxNameBytes = 255;
// Links followed before a save gives up, as the kernel's own limit.
constexpr int kMaxLinkHops = 40;

// The file a path finally names: a symbolic link is followed (relative
// targets from the link's folder), so that saving replaces the file and
// keeps the link. Empty on a loop.
std::filesystem::path FollowLinks(std::filesystem::path path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            return {};
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return {};
}

// ".<name>.<random>" beside the target; the name part is shortened (at a
// character boundary) so the whole stays within kMaxNameBytes.
std::string TemporaryName(const std::string& name, std::mt19937_64& random) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr size_t kSuffix = 8;
    size_t keep = std::min(name.size(), kMaxNameBytes - 2 - kSuffix);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    std::string temporary;
    temporary.reserve(keep + 2 + kSuffix);
    temporary += '.';
    temporary.append(name, 0, keep);
    temporary += '.';
    for (size_t i = 0; i < kSuffix; ++i) {
        temporary += kLetters[random() % (sizeof kLetters - 1)];
    }
    return temporary;
}

// Flushes a folder's entries: without it a crash just after the rename can
// leave the old name pointing at the old file, or at nothing.
bool SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Get() >= 0 && ::fsync(fd.Get()) == 0;
}

}  // namespace

bool SaveFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path target = FollowLinks(path);
    if (target.empty() || !target.has_filename()) {
        return false;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    // An existing file keeps its permissions; a new one is created 0666 and
    // the kernel applies the umask, which is thus never read or changed.
    struct stat existing {};
    const bool keepMode = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    const mode_t createMode = keepMode ? S_IRUSR | S_IWUSR : 0666;

    std::mt19937_64 random(std::random_device{}());
    std::filesystem::path temporary;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temporary = folder / TemporaryName(target.filename().string(), random);
        created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (created < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (created < 0) {
        return false;
    }
    FileDescriptor fd(created);
    bool ok = WriteAll(fd.Get(), bytes.data(), bytes.size());
    if (ok && keepMode) {
        ok = ::fchmod(fd.Get(), existing.st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new content is in place whatever the folder's flush says; a file
    // system that cannot flush folders does not make the save a failure.
    SyncFolder(folder);
    return true;
}

template <typename Convert>
bool KFile::Remembered(TextMemo& memo, std::string_view from, std::string& to, Convert convert) {
    if (const auto found = memo.find(from); found != memo.end()) {
        to = found->second;
        return true;
    }
    std::string converted;
    if (!convert(from, converted)) {
        return false;
    }
    if (from.size() <= kMemoTextBytes && memo.size() < kMemoTexts) {
        memo.emplace(std::string(from), converted);
    }
    to = std::move(converted);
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
    // Converted straight from the file's bytes: no copy of the GBK text.
    std::string_view gbk(m_bytes.data() + m_position, static_cast<size_t>(length));
    gbk = gbk.substr(0, gbk.find('\0'));
    if (KCodePage::IsAscii(gbk)) {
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
