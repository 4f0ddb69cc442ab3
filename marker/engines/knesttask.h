#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "marker/engines/kmarunstate.h"
#include "marker/engines/knestpiece.h"

class KClock;
class KMAutoMarkSink;
class KMaker;
class KMBed;
class KNestEngine;
class KNestResultPresenter;

// A run of the own nesting engine over one bed: the bed cleared and its
// copies collected, then two workers: the single greedy pass on the first
// engine, its copies laid onto the bed as they come, and seeded attempts on
// the second, each listed in the result dialog and the best so far laid
// onto the bed in place of what was there, until the time limit passes.
// Everything that changes the bed or the dialog goes through the sink to
// the user-interface thread; stop, pause and continue are the workers'
// cooperative run state. The task is its workers' one joining owner. A
// worker that runs out of memory ends the run: what it laid is taken off the
// bed again (the undo step of the start keeps what lay there before) and the
// user is told.
class KNestTask {
public:
    // The engines are the program's and outlive the task; the view's sink
    // too.
    KNestTask(KMAutoMarkSink& view, KMaker& maker, KMBed* bed, KNestEngine& first,
              KNestEngine& second, KClock& clock);
    KNestTask(const KNestTask&) = delete;
    KNestTask& operator=(const KNestTask&) = delete;
    // Stops and joins the workers.
    virtual ~KNestTask();

    void SetDialog(KNestResultPresenter* dialog) { m_dialog = dialog; }
    KNestResultPresenter* GetDialog() const { return m_dialog; }
    // Kept for the owner: without a dialog the end of the single pass ends
    // the run, and the owner frees a task with the flag once it is over.
    void SetSelfDelete(int selfDelete) { m_selfDelete = selfDelete; }
    int GetSelfDelete() const { return m_selfDelete; }
    void SetTimeLimit(int minutes) { m_timeLimit = minutes; }
    int GetTimeLimit() const { return m_timeLimit; }
    // Attempts after which the second worker ends (0: the time limit
    // alone), for runs that must repeat.
    void SetAttemptLimit(int attempts) { m_attemptLimit = attempts; }
    // The engines' turn argument: 0, or 1800 to try each copy half-turned.
    void SetTurn(int turn) { m_turn = turn; }

    // The start button: undo snapshot, bed cleared, copies collected, both
    // workers started; false when a worker still runs or nothing is to
    // place.
    bool Start();
    void Pause();
    void Continue();
    // Both workers stopped and joined.
    void Stop();
    // Until both workers have ended.
    void Wait();
    bool IsRunning() const { return m_running.load() > 0; }

    // Collection alone (Start does it): the copies into the first engine,
    // sorted, then the first engine copied into the second.
    int Collect();
    // On the user-interface thread: the engine's placed copies replace
    // whatever lies on the bed.
    void LayResult(const KNestEngine& engine);
    int GetAttempts() const { return m_attempts.load(); }
    int GetCopyCount() const { return m_copyCount; }
    const std::vector<KNestPiece>& GetRecords() const { return m_records; }
    double GetBest() const { return m_best; }

private:
    void SinglePass();
    void Attempts();
    void AttemptsUntilDone();
    // On a worker that ran out of memory.
    void EndOutOfMemory();
    bool TimeUp() const;
    // On the user-interface thread: one copy of an engine onto the bed.
    void Lay(const KNestEngine& engine, int i);
    void Refresh();
    void Join();

    KMAutoMarkSink& m_view;
    KMaker& m_maker;
    KMBed* m_bed;
    int m_selfDelete = 0;
    KNestResultPresenter* m_dialog = nullptr;
    std::vector<KNestPiece> m_records;
    std::atomic<int> m_attempts{0};
    std::chrono::steady_clock::time_point m_start;
    std::atomic<int> m_timeLimit{0};
    int m_copyCount = 0;

    KNestEngine& m_first;
    KNestEngine& m_second;
    KClock& m_clock;
    int m_attemptLimit = 0;
    int m_turn = 0;
    double m_best = 0;
    // Once an attempt is on the bed the single pass lays no more.
    std::atomic<bool> m_attemptLaid{false};
    // Once a worker ran out of memory nothing more is laid.
    std::atomic<bool> m_outOfMemory{false};
    std::unique_ptr<KMARunState> m_state;
    std::atomic<int> m_running{0};
    std::thread m_worker1;
    std::thread m_worker2;
};
