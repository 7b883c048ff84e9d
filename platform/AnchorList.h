#pragma once

#include "platform/Status.h"

#include <string>
#include <vector>

namespace quarvel {

// The folders a run was anchored in (FileSystem::anchorFolders), kept in a
// file of its undo journal's folder, so that the undo reaches the journal's
// paths through the same folders. One path after the other, each ended by
// a NUL byte (the one byte no path holds).
Status writeAnchorList(const std::string& journalFolder, const std::vector<std::string>& folders);

// ENOENT when the journal has no such file (it was written before runs kept
// one).
Status readAnchorList(const std::string& journalFolder, std::vector<std::string>& folders);

} // namespace quarvel
