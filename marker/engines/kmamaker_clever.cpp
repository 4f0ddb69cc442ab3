/*
 * Lays the selected bed's pieces where a list of placement records says. The records are loaded
 * from a file through KMLayer, and each record is matched to an unplaced copy of the same hand
 * with the nearest area. Each match is reported to the sink along with progress. The run checks
 * the state before each record, and after a finished pass it clears its pieces and records.
 */
#include "marker/engines/kmamaker_clever.h"

#include <cmath>
#include <limits>

#include "core/model/geometry/kangles.h"
#include "marker/engines/kmarunstate.h"
#include "marker/engines/kmautomarkinfo.h"
#include "marker/engines/kmautomarksink.h"
#include "marker/model/maker/kmaker.h"
#include "platform/file/kfile.h"
#include "platform/ui/kfilechooser.h"

namespace {

constexpr double kTurnTolerance = 1e-6;

// 1 for a half turn, 0 for none (or a whole turn), -1 for a turn the
// placement records cannot carry.
int HalfTurns(double rotation) {
    // A rotation within 1e-6 of pi is a half turn, and one within 1e-6 of 0 or 2 pi is none. A
    // quarter turn gives -1, so its record is skipped.
    if (std::fabs(rotation - kPi) < kTurnTolerance) return 1;
    if (std::fabs(rotation) < kTurnTolerance || std::fabs(rotation - 2 * kPi) < kTurnTolerance) {
        return 0;
    }
    return -1;
}

}  // namespace

KMAMaker_Clever::KMAMaker_Clever(KMAutoMarkSink& sink, KMaker& maker, KMARunState& state,
                                 KMLayer::CleverData records)
    : m_sink(sink), m_maker(maker), m_state(state), m_records(std::move(records)) {}

bool KMAMaker_Clever::LoadRecords(const std::string& path, KMLayer::CleverData& records) {
    records.clear();
    KFile file;
    if (!file.Open(path)) return false;
    KMLayer scratch;
    if (!scratch.LoadMINFO(&file, records)) {
        // The records are cleared again so a failed load never leaves part of them behind.
        records.clear();
        return false;
    }
    return true;
}

bool KMAMaker_Clever::ChooseRecords(KMLayer::CleverData& records) {
    records.clear();
    std::string path;
    // A cancelled chooser leaves the records empty.
    return KFileChooser::Open(kFilter, kExtension, path) && LoadRecords(path, records);
}

void KMAMaker_Clever::CollectPieces() {
    m_pieces.clear();
    const KMBed* bed = m_maker.GetLayer() ? m_maker.GetLayer()->GetSelBed() : nullptr;
    if (!bed) return;
    // No growth and no turn: the records hold where the pieces themselves lay.
    KMAPiece::ForEachCopyNeeded(*bed, [this](KMMarkEnding* piece, bool left) {
        m_pieces.push_back(KMAPiece::Make(piece, left, 0, false));
    });
}

KMAPiece* KMAMaker_Clever::FindPiece(const KMCleverData& record) {
    KMAPiece* best = nullptr;
    double bestDifference = std::numeric_limits<double>::infinity();
    for (const auto& copy : m_pieces) {
        // A copy serves a record of its own hand.
        if (copy->placed || copy->left != (record.left ? 1 : 0)) continue;
        // A record without an area takes the first free copy of its hand. Otherwise the smallest
        // relative difference wins, with earlier copies winning ties: a record of 1000 against
        // copies of 950 and 1040 gives 0.05 and 0.04, so the second copy is chosen.
        if (record.area == 0) return copy.get();
        const double difference = std::fabs(copy->m_area - record.area) / record.area;
        if (difference < bestDifference) {
            best = copy.get();
            bestDifference = difference;
        }
    }
    return best;
}

void KMAMaker_Clever::Run() {
    CollectPieces();
    if (m_pieces.empty() || m_records.empty()) return;
    const int total = static_cast<int>(m_pieces.size());
    int placed = 0;
    for (const KMCleverData& record : m_records) {
        if (m_state.ShouldStop()) return;
        const int turns = HalfTurns(record.rotation);
        if (turns < 0) continue;
        KMAPiece* copy = FindPiece(record);
        if (!copy) continue;
        copy->placed = true;
        m_sink.OnAutoMarkUpdate({record.x, record.y, copy->piece, record.left ? 1 : 0, turns});
        m_sink.OnProgress(++placed, total);
    }
    // Clearing here means a second Run sends nothing. The end marker is sent only when no stop was
    // requested.
    m_pieces.clear();
    m_records.clear();
    if (!m_state.StopRequested()) m_sink.OnAutoMarkUpdate(KMAutoMarkInfo::End());
}
