#pragma once

#include "app/MorphSettings.h"
#include "cli/CliCommand.h"
#include "engine/RunOptions.h"

namespace quarvel::cli {

// The run a command asks for: the options it gave over `stored` (the
// window's stored settings, for --saved) or over everything off. A literal
// rule the stored settings hold is kept only where it applies to the run,
// as the window keeps it; a typed one is always kept, so that the run's
// check refuses what does not go together.
RunOptions runOptionsFor(const CliCommand& command, const MorphSettings* stored);

} // namespace quarvel::cli
