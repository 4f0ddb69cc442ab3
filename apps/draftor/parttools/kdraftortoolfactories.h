#pragma once

#include <span>

#include "drafttools/base/ktoolfactory.h"

// The program's own tools, found by class name like the tool folders'.
std::span<const KToolFactory> DraftorToolFactories();
