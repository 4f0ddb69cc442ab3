#pragma once

#include <functional>
#include <string>

// Runs a command a user started so that running out of memory ends the
// command, not the program. Before each command the program's watch notes
// what it needs to put the document back; when memory runs out, the rollback
// it handed out runs and the user is told, under the program's caption.
class KCommandGuard {
public:
    // What the user reads when a command ran out of memory.
    static constexpr const char* kOutOfMemory = "内存不足,操作已取消!";

    using Rollback = std::function<void()>;
    using Watch = std::function<Rollback()>;

    explicit KCommandGuard(std::string caption = std::string(), Watch watch = {});

    // True when the command ran to its end.
    bool Run(const std::function<void()>& command) const;

    // Tells the user that memory ran out, under the caption given.
    static void TellOutOfMemory(const std::string& caption);
    // After a failed KFile::Open of a document, with the errno it left:
    // "文件打开失败!" under "打开", or that memory ran out (ENOMEM).
    static void TellOpenFailed(int error);

private:
    std::string m_caption;
    Watch m_watch;
};
