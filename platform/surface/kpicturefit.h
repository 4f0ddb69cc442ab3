#pragma once

#include "platform/surface/kdevicetypes.h"

// Where a width by height picture goes in an area, keeping its proportions:
// a picture wider than high takes the area's full width and is centred
// down, any other the full height, centred across (sizes truncated, the
// centring offset halved with truncation). The area itself for an empty
// picture.
KDeviceRect FitPicture(int width, int height, const KDeviceRect& area);
