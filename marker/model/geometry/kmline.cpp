#include "marker/model/geometry/kmline.h"

KMLine::~KMLine() = default;
