#pragma once

#include <span>

#include "drafttools/base/ktoolfactory.h"

// The factories of the parallel line tools of this folder, by class name.
std::span<const KToolFactory> LineToolFactories();
