#pragma once

#include <memory>
#include <string>
#include <vector>

#include "marker/engines/kmaengine.h"
#include "marker/engines/kmapiece.h"
#include "marker/model/layer/kmlayer.h"

class KMARunState;
class KMAutoMarkSink;
class KMaker;

// Reference marking: repeats a stored marker. Each placement record is
// served by the copy the selected bed still needs of the same hand whose
// outer outline's area is nearest the recorded piece's, laid where the
// record says. A record turned a half turn is sent with the turn; one turned
// by any other angle than none or a half turn cannot be repeated and is
// skipped.
class KMAMaker_Clever : public KMAEngine {
public:
    static constexpr const char* kFilter = "排料文件(*.KMD)|*.KMD|All Files (*.*)|*.*||";
    static constexpr const char* kExtension = "KMD";

    KMAMaker_Clever(KMAutoMarkSink& sink, KMaker& maker, KMARunState& state,
                    KMLayer::CleverData records);

    // The records of a marker file; false (and none) when it cannot be read
    // or is not a marker file.
    static bool LoadRecords(const std::string& path, KMLayer::CleverData& records);
    // Asks for a marker file (on the user-interface thread, before a run)
    // and reads its records; false when cancelled or unreadable.
    static bool ChooseRecords(KMLayer::CleverData& records);

    // Nothing is sent without copies or records; else one placement per
    // served record, then the end record. A stop ends it between records,
    // without the end record.
    void Run() override;

    // The copy that serves the record, null when none does.
    KMAPiece* FindPiece(const KMCleverData& record);
    void CollectPieces();
    const std::vector<std::unique_ptr<KMAPiece>>& GetPieces() const { return m_pieces; }

private:
    KMAutoMarkSink& m_sink;
    KMaker& m_maker;
    KMARunState& m_state;
    KMLayer::CleverData m_records;
    std::vector<std::unique_ptr<KMAPiece>> m_pieces;
};
