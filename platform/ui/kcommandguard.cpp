#include "platform/ui/kcommandguard.h"

#include <cerrno>
#include <new>
#include <utility>

#include "platform/ui/kprompt.h"

KCommandGuard::KCommandGuard(std::string caption, Watch watch)
    : m_caption(std::move(caption)), m_watch(std::move(watch)) {}

bool KCommandGuard::Run(const std::function<void()>& command) const {
    if (!command) return true;
    Rollback rollback;
    try {
        if (m_watch) rollback = m_watch();
        command();
        return true;
    } catch (const std::bad_alloc&) {
        // The command's own memory is freed by now: putting the document
        // back and the message have room again.
    }
    try {
        if (rollback) rollback();
    } catch (const std::bad_alloc&) {
        // Nothing more to give back: the message still goes out.
    }
    TellOutOfMemory(m_caption);
    return false;
}

void KCommandGuard::TellOutOfMemory(const std::string& caption) {
    try {
        KPrompt::Message(kOutOfMemory, caption, KPrompt::IconEnum::Warning);
    } catch (const std::bad_alloc&) {
        // Not even room for the message box: the command still ends here.
    }
}

void KCommandGuard::TellOpenFailed(int error) {
    static constexpr const char* kOpenCaption = "打开";
    if (error == ENOMEM) {
        TellOutOfMemory(kOpenCaption);
    } else {
        KPrompt::Message("文件打开失败!", kOpenCaption, KPrompt::IconEnum::Information);
    }
}
