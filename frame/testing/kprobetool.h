#pragma once

// The probe tool lives with the view core's test helpers.
#include "core/testing/kprobetool.h"
