#pragma once

#include "plotserver/interfaces/iipolyline.h"
#include "plotserver/server/polylineobject.h"

// An open chain of points; the only object a plot file measures, transforms,
// writes and outputs. LineType 0 is solid, 1-3 are dash patterns.
class IPolyline : public PolylineObject<IIPolyline> {};
