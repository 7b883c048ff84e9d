#pragma once

#include "engine/UndoJob.h"
#include "report/LineSink.h"

namespace quarvel {

// The undo's text log, written into a sink: one line per reversal ("Renamed ...", "Restored file
// ...", "Removed file ...", "Removed directory ...", or a failure line that
// names the path and why), then "Undid N of M operations.".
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
