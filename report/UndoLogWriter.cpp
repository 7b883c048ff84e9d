/*
 * Turns each reported undo step into a log entry, and the finish into a plain "Undid" line.
 */
#include "report/UndoLogWriter.h"

#include "report/LogEntry.h"

namespace quarvel {

void UndoLogWriter::stepDone(const UndoStep& step)
{
    addUndoEntry(m_log, step);
}

void UndoLogWriter::undoFinished(const UndoSummary& summary)
{
    AddLogEntry(m_log, LogEntryKind::Plain, undidLine(summary));
}

} // namespace quarvel
