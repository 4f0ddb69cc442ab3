#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>

#include "marker/engines/kmaengine.h"
#include "marker/engines/kmarunstate.h"

class KMAutoMarkSink;
class KMBed;
class KMaker;

// An automatic marking run: one worker thread running one engine over the
// controller's selected bed, reporting to a sink. At most one player is the
// process's current one; the statics reach it (none: they do nothing).
//
// The player is its worker's one joining owner. A run ends on its own
// (engine freed, IsPlaying false, command 23) or through Stop, which asks
// the engine to stop, wakes a paused run, joins the worker, sends command 23
// once and frees the player. The engine checks the stop between copies, so
// Stop returns as soon as the copy in hand is reported. A run that runs out
// of memory ends as well: the copies it laid are taken off the bed again and
// the user is told.
class KMAPlayer {
public:
    KMAPlayer(KMAutoMarkSink& sink, KMaker& maker);
    KMAPlayer(const KMAPlayer&) = delete;
    KMAPlayer& operator=(const KMAPlayer&) = delete;
    virtual ~KMAPlayer();

    // Makes the player the current one (a previous one is stopped and
    // freed); IsPlaying is true from here to the end of its run.
    static KMAPlayer* Install(std::unique_ptr<KMAPlayer> player);
    // The current player while its run is active, else null.
    static KMAPlayer* GetPlayer();
    static bool IsPlaying();
    static void Play();
    static void Pause();
    static void Resume();
    static void Stop();

    void SetPlayerType(int type) { m_type = type; }
    int GetPlayerType() const { return m_type; }
    KMaker& GetMaker() const { return m_maker; }
    KMAutoMarkSink& GetSink() const { return m_sink; }

protected:
    // Made when the run starts; the worker runs and frees it.
    virtual std::unique_ptr<KMAEngine> MakeEngine(KMARunState& state) = 0;

private:
    void _Play();
    void _Pause();
    void _Resume();
    // Stops and joins; true when the run was still going.
    bool _Stop();
    void Work();
    // After running out of memory, where the bed may change: the bed as
    // the run found it.
    void PutBack();

    KMAutoMarkSink& m_sink;
    KMaker& m_maker;
    int m_type = 0;
    KMARunState m_state;
    std::atomic<bool> m_playing{true};
    std::atomic<bool> m_notified{false};
    bool m_played = false;
    std::unique_ptr<KMAEngine> m_engine;
    // The bed the run lays onto and how many groups lay there at its start.
    KMBed* m_bed = nullptr;
    size_t m_arrangedBefore = 0;
    std::thread m_worker;
};
