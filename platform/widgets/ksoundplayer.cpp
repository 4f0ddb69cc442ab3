#include "platform/widgets/ksoundplayer.h"

#include <filesystem>

#include "platform/component/kcommodule.h"
#include "platform/widgets/ksoundoutput.h"

namespace {

// The sound module's entry; the module is looked for beside this library,
// loaded at the first sound and kept for the process. Null without it.
KOpenSoundOutput* SoundModuleEntry() {
    static KOpenSoundOutput* const entry = reinterpret_cast<KOpenSoundOutput*>(KComModule::EntryBesideLibraryOf(
        reinterpret_cast<const void*>(&SoundModuleEntry), kSoundModuleFile, kOpenSoundOutputEntry));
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
