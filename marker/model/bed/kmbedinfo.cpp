#include "marker/model/bed/kmbedinfo.h"

KMBedInfo::~KMBedInfo() = default;
