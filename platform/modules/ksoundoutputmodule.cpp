// The sound module: the machine's default audio output through Qt Multimedia.
#include "platform/widgets/ksoundoutput.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

class KMediaSoundOutput final : public KSoundOutput {
public:
    // Plays through the device that is the default at construction.
    KMediaSoundOutput() : m_output(QMediaDevices::defaultAudioOutput()) {
        m_player.setAudioOutput(&m_output);
    }

    void PlayLoop(const std::string& path) override {
        // Stopped first so the old loop ends before the source changes; Infinite repeats it until
        // Stop.
        m_player.stop();
        m_player.setLoops(QMediaPlayer::Infinite);
        m_player.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        m_player.play();
    }

    void Stop() override { m_player.stop(); }

private:
    // Declared before the player, so it is destroyed after the player that points at it.
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) KSoundOutput* VzOpenSoundOutput() {
    // With no output device the caller gets null and must go without sound.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        return nullptr;
    }
    return new KMediaSoundOutput();
}
