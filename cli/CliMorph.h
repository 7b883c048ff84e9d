#pragma once

#include "engine/RunCheck.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/FileSystem.h"

namespace quarvel::cli {

// One run through the engine with its records streamed to standard output:
// the log text, or with `json` one JSON object per record. Returns the exit
// status. With `journaled` (the journal in front of `fs`), a file whose old
// content would pass the bound on undo data is changed all the same, with a
// "Not kept for undo" record.
int morph(const CheckedRun& run, FileSystem& fs, bool json,
          JournalingFileSystem* journaled = nullptr);

} // namespace quarvel::cli
