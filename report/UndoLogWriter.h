#pragma once

#include "engine/UndoJob.h"
#include "report/LineSink.h"

namespace quarvel {

// The undo's text log, written into a sink: one line per reversal, then
// "Undid N of M operations." (the lines are formed by LogEntry).
class UndoLogWriter : public UndoObserver
{
public:
    explicit UndoLogWriter(LineSink& log) : m_log(log) {}

    void stepDone(const UndoStep& step) override;
    void undoFinished(const UndoSummary& summary) override;

private:
    LineSink& m_log;
};

} // namespace quarvel
