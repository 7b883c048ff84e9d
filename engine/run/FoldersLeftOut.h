#pragma once

#include "engine/RunOptions.h"

#include <string>
#include <vector>

namespace quarvel {

// The folders below the start folder that a run never enters, as paths
// relative to it ending with the separator: its own output folder (it is
// being written), and the program's state folder (the undo journals: a run
// over the home folder would otherwise rewrite or rename the journal it is
// writing, and the undo data of the run before). `resolvedStart` and
// `resolvedState` are the two folders as resolvedFolder gives them.
std::vector<std::string> foldersLeftOut(const RunOptions& options, const std::string& resolvedStart,
                                        const std::string& resolvedState);

} // namespace quarvel
