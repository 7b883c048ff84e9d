#pragma once

#include "engine/Confirmation.h"
#include "engine/RunCheck.h"
#include "engine/RunObserver.h"
#include "engine/StopRequest.h"
#include "platform/FileSystem.h"

namespace quarvel {

class ProgressBoard;

// One morph run: walks the selected files, carries out every operation the
// options ask for, hands each record to `observer` as it happens and asks
// `confirmer` before each one in an interactive run. `stop` is asked between
// operations. The run was checked by checkRun and is only read here.
// Ends with one flush per written file system, so that the results are on
// disk when the summary is handed on.
RunSummary runMorphJob(const CheckedRun& run, FileSystem& fs, Confirmer& confirmer,
                       RunObserver& observer, const StopRequest& stop = {},
                       ProgressBoard* board = nullptr);

} // namespace quarvel
