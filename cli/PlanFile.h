#pragma once

#include "engine/RunPlan.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace quarvel::cli {

// A plan as --dry-run --json wrote it and the user may have edited it: the
// run's arguments (its first record) and the renames, copies and rewrites
// whose records remain.
struct PlanFile
{
    std::vector<std::string> arguments;
    std::shared_ptr<RunPlan> plan;
};

// Reads the plan at `path`; on failure, the message saying why.
std::variant<PlanFile, std::string> readPlanFile(const std::string& path);

// The plan's first record: the arguments that make the run again (those
// of the dry run without what only shapes its output).
std::string planRecord(const std::vector<std::string>& arguments);

} // namespace quarvel::cli
