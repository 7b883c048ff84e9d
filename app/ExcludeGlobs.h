#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarvel {

// The globs of the window's Exclude field: separated by ";", the spaces
// around each one dropped, empty ones left out ("build; *.min.js" gives
// "build" and "*.min.js"). Spaces inside a glob stay: file names hold them
// far more often than ";".
std::vector<std::string> excludeGlobs(std::string_view field);

} // namespace quarvel
