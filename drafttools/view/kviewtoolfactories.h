#pragma once

#include <span>

#include "drafttools/base/ktoolfactory.h"

// The factories of the view tools of this folder (moving pieces on the
// sheet, box zoom), by class name.
std::span<const KToolFactory> ViewToolFactories();
