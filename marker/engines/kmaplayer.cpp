#include "marker/engines/kmaplayer.h"

#include <mutex>
#include <new>

#include "marker/engines/kmaengine.h"
#include "marker/engines/kmautomarksink.h"
#include "marker/engines/kmaworkerguard.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"

namespace {


// The process's current player, as the statics reach it.
struct Current {
    std::mutex mutex;
    std::unique_ptr<KMAPlayer> player;
};

Current& TheCurrent() {
    static Current current;
    return current;
}

}  // namespace

KMAPlayer::KMAPlayer(KMAutoMarkSink& sink, KMaker& maker) : m_sink(sink), m_maker(maker) {}

KMAPlayer::~KMAPlayer() { _Stop(); }

KMAPlayer* KMAPlayer::Install(std::unique_ptr<KMAPlayer> player) {
    Stop();
    Current& current = TheCurrent();
    std::lock_guard<std::mutex> lock(current.mutex);
    current.player = std::move(player);
    return current.player.get();
}

KMAPlayer* KMAPlayer::GetPlayer() {
    Current& current = TheCurrent();
    std::lock_guard<std::mutex> lock(current.mutex);
    return current.player && current.player->m_playing ? current.player.get() : nullptr;
}

bool KMAPlayer::IsPlaying() { return GetPlayer() != nullptr; }

void KMAPlayer::Play() {
    if (KMAPlayer* player = GetPlayer()) player->_Play();
}

void KMAPlayer::Pause() {
    if (KMAPlayer* player = GetPlayer()) player->_Pause();
}

void KMAPlayer::Resume() {
    if (KMAPlayer* player = GetPlayer()) player->_Resume();
}

void KMAPlayer::Stop() {
    std::unique_ptr<KMAPlayer> player;
    {
        Current& current = TheCurrent();
        std::lock_guard<std::mutex> lock(current.mutex);
        player = std::move(current.player);
    }
    // Joined outside the lock: the worker may ask IsPlaying meanwhile.
    if (player && player->_Stop() && !player->m_notified.exchange(true)) {
        KCommand::SendCommand(KCommand::kCmdPlacementsChanged, 0);
    }
}

void KMAPlayer::_Play() {
    if (m_worker.joinable() || m_played) return;
    m_played = true;
    const KMLayer* layer = m_maker.GetLayer();
    m_bed = layer ? layer->GetSelBed() : nullptr;
    m_arrangedBefore = m_bed ? m_bed->GetArrange().size() : 0;
    // Made here, before the worker starts, so that the worker never calls
    // into a subclass that may be going away; the worker runs and frees it.
    m_engine = MakeEngine(m_state);
    m_sink.Rearm();
    m_worker = std::thread([this] { Work(); });
}

void KMAPlayer::_Pause() {
    if (!m_worker.joinable()) return;
    m_state.Pause();
    KCommand::SendCommand(KCommand::kCmdPlacementsChanged, 0);
}

void KMAPlayer::_Resume() { m_state.Resume(); }

bool KMAPlayer::_Stop() {
    const bool running = m_playing.load() && m_worker.joinable();
    m_state.RequestStop();
    // A worker waiting for the user-interface thread (which may be the
    // caller) is let go first.
    if (m_worker.joinable()) m_sink.Release();
    if (m_worker.joinable()) m_worker.join();
    m_playing = false;
    return running;
}

void KMAPlayer::Work() {
    const bool ran = KMAWorkerGuard::Run([this] {
        if (m_engine && !m_state.StopRequested()) m_engine->Run();
    });
    m_engine.reset();  // its memory back before the bed is put back
    if (!ran) KMAWorkerGuard::PutBack(m_sink, [this] { PutBack(); });
    m_playing = false;
    // A stopped run is told by Stop, which waits for this thread.
    try {
        if (!m_state.StopRequested() && !m_notified.exchange(true)) {
            KCommand::SendCommand(KCommand::kCmdPlacementsChanged, 0);
        }
    } catch (const std::bad_alloc&) {
        // No room to tell the window: the run has ended all the same.
    }
}

void KMAPlayer::PutBack() {
    const KMLayer* layer = m_maker.GetLayer();
    // Beds are neither chosen nor replaced while a run plays.
    if (m_bed && layer && layer->GetSelBed() == m_bed) {
        m_bed->RemoveArrangesFrom(m_arrangedBefore);
        m_bed->FillSuitN();
        m_bed->FillArrangeInfo();
    }
}
