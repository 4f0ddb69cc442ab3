#include "platform/widgets/ksoundplayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <filesystem>

KSoundPlayer::KSoundPlayer() = default;

KSoundPlayer::~KSoundPlayer() = default;

bool KSoundPlayer::PlayLoop(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || QMediaDevices::audioOutputs().isEmpty()) {
        return false;
    }
    // Made at the first sound only, so a program that plays none never
    // starts the media back end.
    if (!m_player) {
        m_output = std::make_unique<QAudioOutput>(QMediaDevices::defaultAudioOutput());
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
    }
    m_player->stop();
    m_player->setLoops(QMediaPlayer::Infinite);
    m_player->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    m_player->play();
    return true;
}

void KSoundPlayer::Stop() {
    if (m_player) {
        m_player->stop();
    }
}
