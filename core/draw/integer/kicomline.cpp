/*
 * Defines only KIComline's defaulted destructor, out of line.
 */
#include "core/draw/integer/kicomline.h"

#include "core/draw/integer/kichain.h"

KIComline::~KIComline() = default;

