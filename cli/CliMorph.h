#pragma once

#include "engine/RunCheck.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/FileSystem.h"
#include "report/DiffLines.h"

namespace quarvel::cli {

// One run through the engine with its records streamed to standard output:
// the log text, or with `json` one JSON object per record. Returns the exit
// status. With `journaled` (the journal in front of `fs`), a file whose old
// content would pass the bound on undo data is changed all the same, with a
// "Not kept for undo" record.
struct MorphOutputs
{
    bool json = false;
    // A unified diff of the changes on standard output; the log (or the
    // JSON lines) then goes to standard error.
    bool diff = false;
    DiffStyle diffStyle;
    // Written as the first JSON line (a plan's run record), if not empty.
    std::string planRecord;
};

int morph(const CheckedRun& run, FileSystem& fs, const MorphOutputs& outputs,
          JournalingFileSystem* journaled = nullptr);

} // namespace quarvel::cli
