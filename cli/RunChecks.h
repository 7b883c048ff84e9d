#pragma once

#include "engine/RunCheck.h"

#include <optional>
#include <string>
#include <variant>

namespace quarvel {
class FileSystem;
}

namespace quarvel::cli {

// The message for a run the engine's check refuses, in the command line's
// words.
std::string refusalMessage(const RunRefusal& refusal);

// The line saying which option is missing for the run to change anything.
std::string nothingChangesMessage(NothingChanges reason);

// The engine's check with its messages on `errorFd`: the checked run, or
// the exit status when the run must not start. A run that cannot change
// anything still starts, after one line naming the missing option.
std::variant<CheckedRun, int> checkBeforeRun(RunOptions options, FileSystem& fs, int errorFd);

} // namespace quarvel::cli
