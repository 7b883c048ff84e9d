/*
 * Builds the summary box text from the two summary lines, taken from LogEntry when a RunSummary is
 * given.
 */
#include "report/SummaryText.h"

#include "report/LogEntry.h"

namespace quarvel {

std::string summaryText(const std::string& processedLine, const std::string& morphedLine,
                        int failures)
{
    std::string text = processedLine + "\r\n" + morphedLine;
    // No failure line for zero or fewer; 1 gives "1 operation failed; see the log." and 2 gives "2
    // operations failed; see the log."
    if (failures > 0) {
        text += "\r\n" + std::to_string(failures) + " operation" + (failures == 1 ? "" : "s") +
                " failed; see the log.";
    }
    return text;
}

std::string summaryText(const RunSummary& summary, const std::string& mask)
{
    return summaryText(processedLine(summary, mask), morphedLine(summary), summary.failures);
}

} // namespace quarvel
