/*
 * Defines the out-of-line virtual destructor of the value-pair entry.
 */
#include "core/model/phrase/kwisedata.h"

KWiseData::~KWiseData() = default;
