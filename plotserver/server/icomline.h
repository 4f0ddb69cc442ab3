#pragma once

#include "plotserver/interfaces/iicomline.h"
#include "plotserver/server/polylineobject.h"

// A compound line: the points read as separate strokes 2k, 2k+1. Not a
// polyline to a plot file.
class IComline : public PolylineObject<IIComline> {};
