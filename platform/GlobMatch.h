#pragma once

#include <string>

namespace quarvel {

// Shell glob matching as fnmatch(3) does it with FNM_PATHNAME: `*` matches
// any run of characters and `?` one character, neither of them a "/";
// `[...]` is a bracket expression and a backslash takes the next character
// literally. Letter case counts, and a leading dot needs no dot in the glob.
// Unlike maskMatches, a glob never matches a name with more dots than it
// says: "*.*" does not match "README".
bool globMatches(const std::string& glob, const std::string& path);

} // namespace quarvel
