#pragma once

#include "marker/engines/kmaplayer.h"
#include "marker/model/layer/kmlayer.h"

// The player of reference marking: its worker runs the clever engine over
// the records chosen before the run.
class KMAPlayer_Clever : public KMAPlayer {
public:
    KMAPlayer_Clever(KMAutoMarkSink& sink, KMaker& maker, KMLayer::CleverData records)
        : KMAPlayer(sink, maker), m_records(std::move(records)) {}
    ~KMAPlayer_Clever() override;

protected:
    std::unique_ptr<KMAEngine> MakeEngine(KMARunState& state) override;

private:
    KMLayer::CleverData m_records;
};
