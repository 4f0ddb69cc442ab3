#pragma once

#include <span>

#include "drafttools/base/ktoolfactory.h"

// The factories of the tools of the digitized layer of this folder, by class name.
std::span<const KToolFactory> DigitizedToolFactories();
