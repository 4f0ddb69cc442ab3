/*
 * Only the out-of-line destructor of the open marker line lives here.
 */
#include "marker/model/geometry/kmpolyline.h"

KMPolyline::~KMPolyline() = default;
