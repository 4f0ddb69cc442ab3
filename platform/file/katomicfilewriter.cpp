#include "platform/file/katomicfilewriter.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kSuffix = 8;

// ".<name>." before the random part: the name is shortened (at a character
// boundary) so the whole stays within kMaxNameBytes.
std::string TemporaryPrefix(const std::string& name) {
    size_t keep = std::min(name.size(), kMaxNameBytes - 2 - kSuffix);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    std::string prefix;
    prefix.reserve(keep + 2 + kSuffix);
    prefix += '.';
    prefix.append(name, 0, keep);
    prefix += '.';
    return prefix;
}

// ".<name>.<random>" beside the target.
std::string TemporaryName(const std::string& prefix, std::mt19937_64& random) {
    std::string temporary = prefix;
    for (size_t i = 0; i < kSuffix; ++i) {
        temporary += kLetters[random() % (sizeof kLetters - 1)];
    }
    return temporary;
}

// Whether a folder entry is a temporary file of this writer for the target
// whose prefix is given.
bool IsTemporaryOf(std::string_view entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kSuffix || entry.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(entry.begin() + static_cast<long>(prefix.size()), entry.end(), [](char c) {
        return std::string_view(kLetters, sizeof kLetters - 1).find(c) != std::string_view::npos;
    });
}

// A save killed before its rename leaves its temporary file: the next save
// of the target removes those older than its own, which is just made. The
// folder is read with the C calls, which allocate nothing of ours: the
// library's directory iterator makes each entry's path where running out of
// memory ends the program.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix,
                            const std::filesystem::path& own, const struct timespec& ownTime) {
    const std::string ownName = own.filename().string();
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) {
        return;
    }
    const int fd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name == ownName || !IsTemporaryOf(name, prefix)) {
            continue;
        }
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        const bool older = info.st_mtim.tv_sec < ownTime.tv_sec ||
                           (info.st_mtim.tv_sec == ownTime.tv_sec && info.st_mtim.tv_nsec < ownTime.tv_nsec);
        if (older) {
            ::unlinkat(fd, entry->d_name, 0);
        }
    }
}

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

// Flushes a folder's entries: without it a crash just after the rename can
// leave the old name pointing at the old file, or at nothing.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

KAtomicFileWriter::KAtomicFileWriter(const std::filesystem::path& path) {
    m_target = FollowLinks(path);
    if (m_target.empty() || !m_target.has_filename()) {
        return;
    }
    std::filesystem::path folder = m_target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    // An existing file keeps its permissions; a new one is created 0666 and
    // the kernel applies the umask, which is thus never read or changed.
    struct stat existing {};
    m_keepMode = ::stat(m_target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    m_mode = existing.st_mode & 07777;
    const mode_t createMode = m_keepMode ? S_IRUSR | S_IWUSR : 0666;

    std::mt19937_64 random(std::random_device{}());
    const std::string prefix = TemporaryPrefix(m_target.filename().string());
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = folder / TemporaryName(prefix, random);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (m_fd < 0 && errno != EEXIST) {
            return;
        }
    }
    struct stat own {};
    if (m_fd >= 0 && ::fstat(m_fd, &own) == 0) {
        // Tidying is no part of the save: it never fails it, nor leaves this
        // writer's own file behind by throwing out of the constructor.
        try {
            RemoveStaleTemporaries(folder, prefix, m_temporary, own.st_mtim);
        } catch (...) {
        }
    }
}

KAtomicFileWriter::~KAtomicFileWriter() {
    Abandon();
}

bool KAtomicFileWriter::Write(std::string_view bytes) {
    if (m_fd < 0) {
        return false;
    }
    if (!WriteAll(m_fd, bytes.data(), bytes.size())) {
        Abandon();
        return false;
    }
    return true;
}

bool KAtomicFileWriter::WriteAt(size_t offset, std::string_view bytes) {
    if (m_fd < 0) {
        return false;
    }
    const char* data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        const ssize_t written = ::pwrite(m_fd, data, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            Abandon();
            return false;
        }
        data += written;
        offset += static_cast<size_t>(written);
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool KAtomicFileWriter::Commit() {
    if (m_fd < 0) {
        return false;
    }
    bool ok = !m_keepMode || ::fchmod(m_fd, m_mode) == 0;
    ok = ok && ::fsync(m_fd) == 0;
    // Closing reports the error a delayed write may surface only here.
    const int fd = m_fd;
    m_fd = -1;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(m_temporary.c_str(), m_target.c_str()) == 0;
    if (!ok) {
        ::unlink(m_temporary.c_str());
        return false;
    }
    // The new content is in place whatever the folder's flush says; a file
    // system that cannot flush folders does not make the save a failure.
    std::filesystem::path folder = m_target.parent_path();
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}

void KAtomicFileWriter::Abandon() {
    if (m_fd < 0) {
        return;
    }
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_temporary.c_str());
}
