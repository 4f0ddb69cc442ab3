#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// A spool file of plotter commands, written as a text file: each "\n" is
// stored as carriage return and line feed. It is made new: an existing file
// is never overwritten.
class SpoolFile {
public:
    // Null when the file exists already or cannot be made.
    static std::unique_ptr<SpoolFile> Create(const std::filesystem::path& path);
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    void Write(std::string_view text);
    void WriteNumber(int value);
    // Writes out what was written and closes; false when that fails.
    bool Close();
    const std::filesystem::path& GetPath() const { return m_path; }

    // Hour, minute and second with "%d", then "3304", then each pair of
    // characters swapped (9:05:07 gives "5937034").
    static std::string TimeStampName(int hour, int minute, int second);
    // The same of the local time now.
    static std::string TimeStampName();
    // The server's folder when it is writable, else the user's cache folder.
    static std::filesystem::path Folder();
    // The base name: the folder and the stamp, with "_2", "_3" ... added when
    // the plain name or one of its page files (up to pageFiles) is taken.
    static std::filesystem::path FreeBaseName(const std::filesystem::path& folder,
                                              const std::string& stamp, int pageFiles);
    // "%sPage%d": the base name and the page number from 1.
    static std::filesystem::path PageFileName(const std::filesystem::path& base, int page);

private:
    SpoolFile(std::filesystem::path path, int fd) : m_path(std::move(path)), m_fd(fd) {}

    std::filesystem::path m_path;
    int m_fd = -1;
    std::string m_bytes;
};
