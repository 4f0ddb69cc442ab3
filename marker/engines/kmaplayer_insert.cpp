#include "marker/engines/kmaplayer_insert.h"

#include "marker/engines/kmamaker_insert.h"

KMAPlayer_Insert::~KMAPlayer_Insert() = default;

// Builds the column and raster engine, passing the player type as its mode along with the stored
// settings.
std::unique_ptr<KMAEngine> KMAPlayer_Insert::MakeEngine(KMARunState& state) {
    return std::make_unique<KMAMaker_Insert>(GetSink(), GetMaker(), state, GetPlayerType(),
                                             m_settings);
}
