#pragma once

#include <memory>

#include "marker/engines/kmaengine.h"
#include "marker/engines/kmaplayer.h"
#include "marker/engines/kmautomarksink.h"

// An automatic run that is active but never places anything: installed
// while the object lives, so KMAPlayer::IsPlaying holds, and stopped when it
// goes. Nothing runs on another thread.
class KMIdlePlayer {
public:
    explicit KMIdlePlayer(KMaker& maker) {
        KMAPlayer::Install(std::make_unique<Player>(m_sink, maker));
    }
    ~KMIdlePlayer() { KMAPlayer::Stop(); }
    KMIdlePlayer(const KMIdlePlayer&) = delete;
    KMIdlePlayer& operator=(const KMIdlePlayer&) = delete;

private:
    class NoSink : public KMAutoMarkSink {
    public:
        void OnAutoMarkUpdate(const KMAutoMarkInfo&) override {}
    };
    class Player : public KMAPlayer {
    public:
        using KMAPlayer::KMAPlayer;

    protected:
        std::unique_ptr<KMAEngine> MakeEngine(KMARunState&) override { return nullptr; }
    };

    NoSink m_sink;
};
