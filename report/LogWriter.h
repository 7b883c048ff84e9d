#pragma once

#include "engine/RunObserver.h"
#include "report/LineSink.h"

#include <string>

namespace quarvel {

// The run's text log, written line by line into a sink: every record
// becomes the line the log has always shown, and the end of the run adds the
// two summary lines.
class LogWriter : public RunObserver
{
public:
    explicit LogWriter(LineSink& log) : m_log(log) {}

    void runStarted(const RunOptions& options) override;
    void operationDone(const Operation& operation) override;
    void runFinished(const RunSummary& summary) override;

private:
    LineSink& m_log;
    std::string m_mask;
    bool m_replacesInNames = false;
};

// The summary lines of a run: "Processed N files (<mask>)." and
// "Morphed M unique file." / "...files.".
std::string processedLine(const RunSummary& summary, const std::string& mask);
std::string morphedLine(const RunSummary& summary);

// The summary box text for a finished run: the two summary lines joined by
// CR LF, plus a failure line when operations failed.
std::string summaryText(const std::string& processedLine, const std::string& morphedLine,
                        int failures);
std::string summaryText(const RunSummary& summary, const std::string& mask);

} // namespace quarvel
