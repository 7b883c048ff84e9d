/*
 * Gives the compile error of the run's pattern when that pattern is searched as a regular
 * expression, and nothing when it is not or when it compiles.
 */
#include "app/PatternCheck.h"

#include "app/RunOptionsFromSettings.h"
#include "engine/match/PatternRegex.h"

namespace quarvel {

std::optional<std::string> expressionError(const MorphSettings& settings)
{
    const RunOptions options = runOptionsFrom(settings);
    if (!searchesByRegex(options.pattern, options.mode))
        return std::nullopt;
    std::string error;
    if (compilePattern(options.pattern, error))
        return std::nullopt;
    return error;
}

} // namespace quarvel
