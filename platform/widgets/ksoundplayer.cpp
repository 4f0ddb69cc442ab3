#include "platform/widgets/ksoundplayer.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/component/kcommodule.h"
#include "platform/widgets/ksoundoutput.h"

namespace {

// The sound module's entry; the module is looked for beside this library,
// loaded at the first sound and kept for the process. Null without it.
KOpenSoundOutput* SoundModuleEntry() {
    static KOpenSoundOutput* const entry = []() -> KOpenSoundOutput* {
        const std::filesystem::path self =
            KComModule::LibraryOf(reinterpret_cast<const void*>(&SoundModuleEntry));
        if (self.empty()) {
            return nullptr;
        }
        void* module = dlopen((self.parent_path() / kSoundModuleFile).c_str(), RTLD_NOW | RTLD_LOCAL);
        return module ? reinterpret_cast<KOpenSoundOutput*>(dlsym(module, kOpenSoundOutputEntry))
                      : nullptr;
    }();
    return entry;
}

}  // namespace

KSoundPlayer::KSoundPlayer() = default;

KSoundPlayer::~KSoundPlayer() = default;

bool KSoundPlayer::PlayLoop(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    // Made at the first sound only, so a program that plays none never
    // starts the media back end; asked again while the machine has none.
    if (!m_output) {
        KOpenSoundOutput* open = SoundModuleEntry();
        m_output.reset(open ? open() : nullptr);
        if (!m_output) {
            return false;
        }
    }
    m_output->PlayLoop(path);
    return true;
}

void KSoundPlayer::Stop() {
    if (m_output) {
        m_output->Stop();
    }
}
