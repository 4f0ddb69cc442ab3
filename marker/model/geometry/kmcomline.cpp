/*
 * Out-of-line destructor for KMComline, a KMLineBase over KIComline.
 */
#include "marker/model/geometry/kmcomline.h"

KMComline::~KMComline() = default;
