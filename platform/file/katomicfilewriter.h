#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

// Writes a file in pieces through a temporary file beside the target: Commit
// flushes it, renames it over the target and flushes the folder, so a crash
// leaves either the old file or the whole new one. A writer dropped before
// Commit, or one whose opening or a write failed, removes its temporary file
// and leaves the target as it was. A save killed before its rename leaves its
// temporary file: the next save of that target removes the ones older than
// its own (by name: "." + target name + "." + eight letters or digits).
// Used by SaveFileAtomically, and by a saver
// that sends a long document out while still writing it.
//
// An existing target keeps its permission bits; a new one gets those the
// process umask gives (the umask is never changed: other threads create files).
// A symbolic link is written through: its final target is replaced and the
// link stays. Names up to the file system's 255 bytes save.
class KAtomicFileWriter {
public:
    explicit KAtomicFileWriter(const std::filesystem::path& path);
    ~KAtomicFileWriter();
    KAtomicFileWriter(const KAtomicFileWriter&) = delete;
    KAtomicFileWriter& operator=(const KAtomicFileWriter&) = delete;

    // False once opening or any write has failed.
    bool ok() const { return m_fd >= 0; }
    bool Write(std::string_view bytes);
    // Overwrites bytes already written, at offset from the file's start: a
    // length word whose block has been sent out since. The next Write still
    // appends at the end.
    bool WriteAt(size_t offset, std::string_view bytes);
    // Makes the whole file durable under the target's name; false (and the
    // target as it was) when anything failed.
    bool Commit();

private:
    void Abandon();

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    int m_fd = -1;
    bool m_keepMode = false;
    unsigned m_mode = 0;  // the existing target's permission bits
};
