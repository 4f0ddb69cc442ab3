#pragma once

#include "marker/engines/kmamaker_insert.h"
#include "marker/engines/kmaplayer.h"

// The player of the column and raster modes 0, 1 and 2 (the player type),
// its engine tuned by the settings.
class KMAPlayer_Insert : public KMAPlayer {
public:
    KMAPlayer_Insert(KMAutoMarkSink& sink, KMaker& maker, int mode,
                     KMAMaker_Insert::Settings settings = {})
        : KMAPlayer(sink, maker), m_settings(settings) {
        SetPlayerType(mode);
    }
    ~KMAPlayer_Insert() override;

protected:
    std::unique_ptr<KMAEngine> MakeEngine(KMARunState& state) override;

private:
    KMAMaker_Insert::Settings m_settings;
};
