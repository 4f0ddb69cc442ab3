/*
 * Manages spool files. Create opens a new file, Write and WriteNumber gather the text in memory
 * with line ends turned into carriage return plus line feed, and Close is the only place where
 * bytes reach the disk. The static helpers build the names: a time stamp, the folder to place it
 * in, a free base name and the per-page names derived from it.
 */
#include "plotserver/output/spoolfile.h"

#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "plotserver/settings/programfolder.h"

std::unique_ptr<SpoolFile> SpoolFile::Create(const std::filesystem::path& path) {
    // O_EXCL makes the open fail when the path already exists, which is what keeps an earlier
    // spool file from being overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    return std::unique_ptr<SpoolFile>(new SpoolFile(path, fd));
}

SpoolFile::~SpoolFile() { Close(); }

void SpoolFile::Write(std::string_view text) {
    for (char c : text) {
        // Every line feed gets a carriage return before it, even one that already follows a
        // carriage return, so "\r\n" becomes "\r\r\n".
        if (c == '\n') m_bytes.push_back('\r');
        m_bytes.push_back(c);
    }
}

void SpoolFile::WriteNumber(int value) { Write(std::to_string(value)); }

bool SpoolFile::Close() {
    // Once closed, m_fd is -1, so the second call, including the one from the destructor, does
    // nothing and reports success.
    if (m_fd < 0) return true;
    bool ok = true;
    const char* data = m_bytes.data();
    size_t left = m_bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, left);
        // An interrupted write is retried; a short write advances the pointer and loops for the
        // rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The descriptor is closed even after a failed write, and a close error also counts as
    // failure.
    if (::close(m_fd) != 0) ok = false;
    m_fd = -1;
    m_bytes.clear();
    return ok;
}

std::string SpoolFile::TimeStampName(int hour, int minute, int second) {
    // The parts have no zero padding, so 12:30:45 gives "1230453304" and, after swapping,
    // "2103543340"; 1:23:45 and 12:3:45 give the same digits.
    std::string stamp =
        std::to_string(hour) + std::to_string(minute) + std::to_string(second) + "3304";
    for (size_t i = 0; i + 1 < stamp.size(); i += 2) std::swap(stamp[i], stamp[i + 1]);
    return stamp;
}

std::string SpoolFile::TimeStampName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TimeStampName(local.tm_hour, local.tm_min, local.tm_sec);
}

std::filesystem::path SpoolFile::Folder() {
    const std::filesystem::path folder = ProgramFolder();
    // Writability is checked with access() before use; otherwise the cache location, or the system
    // temp folder when Qt reports none, gets a "vzplot" subfolder.
    if (::access(folder.c_str(), W_OK) == 0) return folder;
    std::filesystem::path cache =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString();
    if (cache.empty()) cache = std::filesystem::temp_directory_path();
    cache /= "vzplot";
    std::error_code error;
    // The error from create_directories is ignored; a folder that could not be made shows up later
    // when Create fails.
    std::filesystem::create_directories(cache, error);
    return cache;
}

std::filesystem::path SpoolFile::PageFileName(const std::filesystem::path& base, int page) {
    std::filesystem::path name = base;
    // The suffix is appended to the last name component with no separator: ".../5937034" with page
    // 3 gives ".../5937034Page3".
    name += "Page" + std::to_string(page);
    return name;
}

std::filesystem::path SpoolFile::FreeBaseName(const std::filesystem::path& folder,
                                              const std::string& stamp, int pageFiles) {
    // The loop ends only when a name is free; a check that fails with an error counts as not
    // taken.
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path base =
            folder / (attempt == 1 ? stamp : stamp + "_" + std::to_string(attempt));
        std::error_code error;
        bool taken = std::filesystem::exists(base, error);
        // Page names 1..pageFiles are also checked, so a job with page files never collides with
        // the pages of an earlier one.
        for (int page = 1; page <= pageFiles && !taken; ++page) {
            taken = std::filesystem::exists(PageFileName(base, page), error);
        }
        if (!taken) return base;
    }
}
