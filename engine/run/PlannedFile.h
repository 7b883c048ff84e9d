#pragma once

#include "engine/Operation.h"
#include "engine/RunPlan.h"
#include "engine/run/RunContext.h"

#include <optional>
#include <string>

namespace quarvel {

// The operations a run's plan keeps for one file: its own (a rename, or a
// rewrite in place) and its copy, at least one of them.
struct PlannedFile
{
    const PlannedOperation* own = nullptr;
    const PlannedOperation* copy = nullptr;

    // The source as the plan found it.
    const SourceStamp& stamp() const { return (own != nullptr ? own : copy)->stamp; }
};

// What the run's plan keeps of `source`, whose own operation would leave it
// at `movedTo` (a copy's record names the file there, or at its source when
// it stays). Nothing when no operation of it is in the plan, or when the
// source changed since: each planned operation is then recorded as failed.
std::optional<PlannedFile> plannedFile(RunContext& run, OperationKind ownKind,
                                       OperationKind copyKind, const std::string& source,
                                       const std::string& movedTo);

} // namespace quarvel
