/*
 * Finds a source's own and copy operations in the run's plan and keeps them only while the file
 * still matches the state the plan stamped.
 */
#include "engine/run/PlannedFile.h"

namespace quarvel {

std::optional<PlannedFile> plannedFile(RunContext& run, OperationKind ownKind,
                                       OperationKind copyKind, const std::string& source,
                                       const std::string& movedTo)
{
    const RunPlan& plan = *run.options.plan;
    PlannedFile planned;
    planned.own = plan.find(ownKind, source);
    planned.copy = plan.find(copyKind, movedTo);
    // A copy's record may name the file where its own operation leaves it, so that path is tried
    // first.
    if (planned.copy == nullptr)
        planned.copy = plan.find(copyKind, source);
    if (planned.own == nullptr && planned.copy == nullptr)
        return std::nullopt;
    // The stamp comes from the own operation when present, otherwise from the copy.
    if (sameSource(planned.stamp(), run.fs.entryState(source)))
        return planned;
    if (planned.own != nullptr)
        run.record(ownKind, source, planned.own->target, changedSincePlan());
    if (planned.copy != nullptr)
        run.record(copyKind, source, planned.copy->target, changedSincePlan());
    return std::nullopt;
}

} // namespace quarvel
