#pragma once

#include "engine/RunObserver.h"
#include "report/LineSink.h"
#include "report/RunInterrupted.h"

#include <string>
#include <utility>

namespace quarvel {

// The run's text log, written line by line into a sink: every record
// becomes its log line (formed by LogEntry), and the end of the run adds the
// two summary lines. Given `signalled` (the command line's), an interrupted
// run's log ends with "Interrupted"; the window's log has no such line.
class LogWriter : public RunObserver
{
public:
    explicit LogWriter(LineSink& log, StopSignalled signalled = {})
        : m_log(log), m_signalled(std::move(signalled))
    {
    }

    void runStarted(const RunOptions& options) override;
    void operationDone(const Operation& operation) override;
    void runFinished(const RunSummary& summary) override;

private:
    LineSink& m_log;
    const StopSignalled m_signalled;
    std::string m_mask;
    bool m_replacesInNames = false;
};

} // namespace quarvel
