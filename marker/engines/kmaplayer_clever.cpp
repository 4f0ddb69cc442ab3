/*
 * Moves the chosen records into the run's clever engine, leaving the player without them.
 */
#include "marker/engines/kmaplayer_clever.h"

#include "marker/engines/kmamaker_clever.h"

KMAPlayer_Clever::~KMAPlayer_Clever() = default;

std::unique_ptr<KMAEngine> KMAPlayer_Clever::MakeEngine(KMARunState& state) {
    return std::make_unique<KMAMaker_Clever>(GetSink(), GetMaker(), state, std::move(m_records));
}
