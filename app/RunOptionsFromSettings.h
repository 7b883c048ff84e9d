#pragma once

#include "app/MorphSettings.h"
#include "engine/RunOptions.h"

namespace quarvel {

// The run the stored settings describe: a flag is on when it is not 0, the
// output folder counts only while "Copy updated files to" is on, and the
// literal rules only where they apply (the window greys the others out).
// Mask, Pattern and Exclude must hold their working values (not the joined
// histories).
RunOptions runOptionsFrom(const MorphSettings& settings);

// The literal rules as the settings hold them, whether they apply or not.
MatchOptions literalRules(const MorphSettings& settings);

} // namespace quarvel
