#pragma once

#include <cstdint>
#include <string>

namespace quarvel {

// True when the file system holding `path`, on `device`, may stamp a file's
// modification time when the file is renamed, so that what a rename left is
// only known by looking. The kernel's own file systems leave the time alone;
// a FUSE file system may not (fusefat stamps it). The answer for the last
// device asked about is kept for each thread: a run asks for every rename.
bool renameMayStampTime(std::uint64_t device, const std::string& path);

} // namespace quarvel
