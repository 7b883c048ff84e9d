/*
 * runStarted stores the mask and whether refused copies read "create". operationDone and
 * runFinished use these values, so runStarted has to come first in a run.
 */
#include "report/LogWriter.h"

#include "report/LogEntry.h"

namespace quarvel {

void LogWriter::runStarted(const RunOptions& options)
{
    m_mask = options.selection.mask;
    m_replacesInNames = options.mode == RunMode::Names && replacesInNames(options);
}

void LogWriter::operationDone(const Operation& operation)
{
    addOperationEntry(m_log, operation, m_replacesInNames);
}

void LogWriter::runFinished(const RunSummary& summary)
{
    AddLogEntry(m_log, LogEntryKind::Plain, processedLine(summary, m_mask));
    AddLogEntry(m_log, LogEntryKind::Plain, morphedLine(summary));
    // An empty m_signalled, as in the window, skips the check, so no "Interrupted" line is
    // written.
    if (m_signalled && runInterrupted(summary, m_signalled))
        AddLogEntry(m_log, LogEntryKind::Plain, interruptedLine());
}

} // namespace quarvel
