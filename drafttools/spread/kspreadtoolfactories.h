#pragma once

#include <span>

#include "drafttools/base/ktoolfactory.h"

// The factories of the spreading, dart and pleat tools of this folder, by
// class name.
std::span<const KToolFactory> SpreadToolFactories();
