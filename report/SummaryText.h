#pragma once

#include "engine/RunObserver.h"

#include <string>

namespace quarvel {

// The summary box text for a finished run: the log's two summary lines
// joined by CR LF, plus a failure line when operations failed.
std::string summaryText(const std::string& processedLine, const std::string& morphedLine,
                        int failures);
std::string summaryText(const RunSummary& summary, const std::string& mask);

} // namespace quarvel
