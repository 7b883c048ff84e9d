/*
 * Matches with the C library's fnmatch, true only when it returns zero.
 */
#include "platform/GlobMatch.h"

#include <fnmatch.h>

namespace quarvel {

bool globMatches(const std::string& glob, const std::string& path)
{
    return ::fnmatch(glob.c_str(), path.c_str(), FNM_PATHNAME) == 0;
}

} // namespace quarvel
