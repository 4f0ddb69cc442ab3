#pragma once

#include "marker/engines/kmaplayer.h"

// The player of the column and raster modes 0, 1 and 2 (the player type).
class KMAPlayer_Insert : public KMAPlayer {
public:
    KMAPlayer_Insert(KMAutoMarkSink& sink, KMaker& maker, int mode) : KMAPlayer(sink, maker) {
        SetPlayerType(mode);
    }
    ~KMAPlayer_Insert() override;

protected:
    std::unique_ptr<KMAEngine> MakeEngine(KMARunState& state) override;
};
