#pragma once

#include "apps/traceboard/port/cdigitizerportowner.h"

// Posts tasks to the application's event loop: they run on the GUI thread in
// the order posted, and the poster never waits for them.
CGuiPoster TraceboardGuiPoster();
