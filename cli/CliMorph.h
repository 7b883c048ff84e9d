#pragma once

#include "engine/RunCheck.h"
#include "platform/FileSystem.h"

namespace quarvel::cli {

// One run through the engine with its records streamed to standard output:
// the log text, or with `json` one JSON object per record. Returns the exit
// status.
int morph(const CheckedRun& run, FileSystem& fs, bool json);

} // namespace quarvel::cli
