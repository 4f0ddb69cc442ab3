/*
 * Runs the engines over one bed. Collect resets both engines to the bed's width, moves each piece
 * to the origin, expands its set counts into left copies and mirrored right copies, largest area
 * first, and copies the first engine into the second. Start takes an undo snapshot, clears the bed
 * and launches two workers. The single pass's placement hook lays each copy through the sink. The
 * attempts worker lays each better result and adds a dialog row. m_attemptLaid and m_outOfMemory,
 * read on the user-interface thread, keep the two streams apart. m_running counts live workers.
 */
#include "marker/engines/knesttask.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "core/model/geometry/kangles.h"
#include "core/model/registry/kundomanage.h"
#include "marker/engines/kmautomarksink.h"
#include "marker/engines/kmaworkerguard.h"
#include "marker/engines/knestengine.h"
#include "marker/engines/knestresultpresenter.h"
#include "marker/model/maker/kmaker.h"
#include "platform/system/kclock.h"
#include "platform/ui/kprompt.h"

namespace {

// The same value as the engine's default width.
constexpr int32_t kWidthWithoutBed = 900000;

// The sum is taken in 64 bits so it cannot overflow; division truncates toward zero, so Middle(-3,
// 0) is -1.
int32_t Middle(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) / 2); }

}  // namespace

KNestTask::KNestTask(KMAutoMarkSink& view, KMaker& maker, KMBed* bed, KNestEngine& first,
                     KNestEngine& second, KClock& clock)
    : m_view(view), m_maker(maker), m_bed(bed), m_first(first), m_second(second), m_clock(clock) {}

KNestTask::~KNestTask() { Stop(); }

int KNestTask::Collect() {
    const int32_t width = m_bed ? static_cast<int32_t>(std::llround(m_bed->GetMaterial().GetMatWidth() * 1000))
                                : kWidthWithoutBed;
    for (KNestEngine* engine : {&m_first, &m_second}) {
        engine->SetWidth(width);
        // Both engines are reset before the early return, so without a bed they hold no copies.
        engine->Reset();
    }
    m_copyCount = 0;
    m_records.clear();
    if (!m_bed) return 0;
    struct Note {
        KMMarkEnding* piece;
        int left;
        int right;
        double area;
    };
    std::vector<Note> notes;
    std::vector<KMMarkEnding*> pieces;
    m_bed->GetFMakerendingA(pieces);
    for (KMMarkEnding* piece : pieces) {
        KMOutline& outline = piece->GetOuterOutline();
        outline._InitRect();
        // Moving left and bottom to 0 changes the box, so the rectangle and area are rebuilt from
        // the moved outline.
        piece->_Move(-outline.m_left, -outline.m_bottom);
        outline._InitRect();
        outline._InitArea();
        const int sets = piece->GetPATCount();
        // Copy counts are the per-set counts times the sets: 2 left per set over 3 sets gives 6
        // left copies.
        notes.push_back({piece, piece->GetLDouble() * sets, piece->GetRDouble() * sets,
                         std::fabs(outline.m_area)});
    }
    // Largest first, exchanged when the earlier is strictly smaller.
    for (size_t a = 0; a + 1 < notes.size(); ++a) {
        for (size_t b = a + 1; b < notes.size(); ++b) {
            if (notes[a].area < notes[b].area) std::swap(notes[a], notes[b]);
        }
    }
    for (const Note& note : notes) {
        const KMOutline& outline = note.piece->GetOuterOutline();
        for (int i = 0; i < note.left; ++i, ++m_copyCount) m_first.AddCopy(outline, note.piece, 0);
        KMOutline mirrored = outline;
        // Mirrored once per piece about its box's vertical centre line; every right copy shares
        // this outline.
        mirrored._RevLR(Middle(outline.m_left, outline.m_right));
        for (int i = 0; i < note.right; ++i, ++m_copyCount) m_first.AddCopy(mirrored, note.piece, 1);
    }
    m_first.SortByArea();
    // The sorted copies before any placement.
    m_records = m_first.GetPieces();
    m_first.StartShelves();
    // Copied before either worker starts, so both engines begin from the same copies and shelves.
    m_second = m_first;
    return m_copyCount;
}

bool KNestTask::Start() {
    if (IsRunning()) return false;
    Join();
    if (KUndoManage* undo = m_maker.GetUndoManage()) undo->_AddTail();
    if (m_bed) m_maker.ClearBEDArrangeData(m_bed);
    m_view.Apply([] {});
    m_attempts = 0;
    m_best = 0;
    m_attemptLaid = false;
    m_outOfMemory = false;
    if (Collect() == 0) return false;
    m_start = m_clock.Now();
    m_state = std::make_unique<KMARunState>();
    auto message = [this](const std::string& text, const std::string& caption) {
        m_view.Apply([text, caption] { KPrompt::Message(text, caption); });
    };
    for (KNestEngine* engine : {&m_first, &m_second}) {
        engine->SetUsedLength(0);
        engine->SetRunState(m_state.get());
        engine->SetOnMessage(message);
    }
    m_first.SetOnPlaced([this](const KNestPiece& piece) {
        // The index is the piece's offset in the first engine's vector, so the hook must receive a
        // reference into that vector.
        const int i = static_cast<int>(&piece - m_first.GetPieces().data());
        m_view.Apply([this, i] {
            // Once an attempt lies on the bed, or memory ran out, later single-pass copies are
            // dropped.
            if (m_attemptLaid || m_outOfMemory) return;
            Lay(m_first, i);
            Refresh();
        });
    });
    m_second.SetOnPlaced({});
    m_view.Rearm();
    // Set before the threads start, so IsRunning is true at once; each worker decrements it when
    // it ends.
    m_running = 2;
    m_worker1 = std::thread([this] { SinglePass(); });
    m_worker2 = std::thread([this] { Attempts(); });
    return true;
}

bool KNestTask::TimeUp() const {
    const auto used = std::chrono::duration_cast<std::chrono::minutes>(m_clock.Now() - m_start);
    // Whole minutes must exceed the limit: with a limit of 5, 5 min 59 s is not yet up and 6 min
    // is.
    return used.count() > m_timeLimit.load();
}

void KNestTask::SinglePass() {
    if (!KMAWorkerGuard::Run([this] {
            if (!TimeUp()) m_first.Run(0, m_turn, 1);
        })) {
        EndOutOfMemory();
    }
    // Without a dialog nobody watches the attempts: the run ends here.
    if (!m_dialog) m_state->RequestStop();
    --m_running;
}

void KNestTask::Attempts() {
    if (!KMAWorkerGuard::Run([this] { AttemptsUntilDone(); })) EndOutOfMemory();
    --m_running;
}

void KNestTask::EndOutOfMemory() {
    m_state->RequestStop();
    // Both workers may run out: the bed is put back and the user told once.
    if (m_outOfMemory.exchange(true)) return;
    KMAWorkerGuard::PutBack(m_view, [this] {
        if (!m_bed) return;
        m_maker.ClearBEDArrangeData(m_bed);
        Refresh();
    });
}

void KNestTask::AttemptsUntilDone() {
    while (!m_state->ShouldStop() && !TimeUp()) {
        if (m_attemptLimit > 0 && m_attempts.load() >= m_attemptLimit) break;
        // Seeds cycle through the tables: attempt 137 uses seed 37.
        const int seed = m_attempts.load() % KNestEngine::kSeeds;
        m_second.ResetPlacement();
        m_second.Run(seed, m_turn, 2);
        // A stopped attempt is neither counted nor shown.
        if (m_state->StopRequested()) break;
        const double utilisation = m_second.GetResult(seed);
        // m_best is touched only on this worker; whether a result is better is decided here,
        // before it is posted.
        const bool better = utilisation > m_best;
        if (better) m_best = utilisation;
        const int number = ++m_attempts;
        // 2,500,000 length units become 2.5 metres.
        const double metres = static_cast<double>(m_second.GetUsedLength()) * 1e-6;
        m_view.Apply([this, number, metres, utilisation, better] {
            if (better && !m_outOfMemory) {
                // The attempt replaces whatever the run laid before.
                m_attemptLaid = true;
                LayResult(m_second);
            }
            if (m_dialog) m_dialog->AddRow(number, metres, utilisation);
        });
    }
}

void KNestTask::LayResult(const KNestEngine& engine) {
    if (!m_bed) return;
    // The bed is emptied first, so only the engine's placed copies remain.
    m_maker.ClearBEDArrangeData(m_bed);
    for (int i = 0; i < engine.GetCount(); ++i) {
        if (engine.GetPieces()[i].IsPlaced()) Lay(engine, i);
    }
    Refresh();
}

void KNestTask::Lay(const KNestEngine& engine, int i) {
    if (!m_bed) return;
    const KNestPiece& record = engine.GetPieces()[i];
    // A fresh copy of the source piece gets the record's mirror and half turn replayed, then is
    // zeroed and moved by the engine's offset.
    auto copy = std::make_unique<KMMarkEnding>(*record.piece);
    KMOutline& outer = copy->GetOuterOutline();
    outer._InitRect();
    // The same mirror and turn, about the same centres, as the engine's
    // outline had, so the laid outline is the one tested.
    if (record.right) {
        copy->_RevLR(Middle(outer.m_left, outer.m_right));
        outer._InitRect();
    }
    if (record.turn) {
        copy->_Rotate(Middle(outer.m_left, outer.m_right), Middle(outer.m_top, outer.m_bottom),
                      kPi);
    }
    // LayOffset expects the piece with its left edge at 0 and top at 0.
    copy->_Zero();
    int32_t dx = 0, dy = 0;
    engine.LayOffset(i, dx, dy);
    copy->_Move(dx, dy);
    auto group = std::make_unique<KMArrange>();
    group->SetSrcMarkEnding(record.piece);
    group->Add(std::move(copy));
    group->SetPATLeft(true);
    // A right copy is a left one mirrored left to right: its state says so,
    // so rebuilding it from the source gives the same outline.
    if (record.right) group->UpdateStateUD();
    if (record.turn) group->UpdateStateRotate(kPi);
    group->_InitRect();
    group->_InitArea();
    m_bed->AddArrange(std::move(group));
}

void KNestTask::Refresh() {
    // Reached only with a bed: without one Collect returns 0 and no run starts, and the other
    // callers check for the bed first.
    m_bed->FillSuitN();
    m_bed->FillArrangeInfo();
}

void KNestTask::Pause() {
    if (m_state) m_state->Pause();
}

void KNestTask::Continue() {
    if (m_state) m_state->Resume();
}

void KNestTask::Stop() {
    if (m_state) m_state->RequestStop();
    if (m_worker1.joinable() || m_worker2.joinable()) m_view.Release();
    Join();
}

void KNestTask::Wait() { Join(); }

void KNestTask::Join() {
    // Both workers are joined before a new run or destruction, since the task is their one joining
    // owner.
    if (m_worker1.joinable()) m_worker1.join();
    if (m_worker2.joinable()) m_worker2.join();
}
