#pragma once

#include "engine/RunObserver.h"
#include "report/LineSink.h"

#include <string>

namespace quarvel {

// The run's text log, written line by line into a sink: every record
// becomes its log line (formed by LogEntry), and the end of the run adds the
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

} // namespace quarvel
