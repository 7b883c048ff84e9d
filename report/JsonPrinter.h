#pragma once

#include "engine/RunObserver.h"
#include "report/LineSink.h"
#include "report/RunInterrupted.h"

#include <utility>

namespace quarvel {

// The run's records as JSON lines written into a sink: one object per
// record, then the summary object when the run ends (see JsonRecord).
class JsonPrinter : public RunObserver
{
public:
    explicit JsonPrinter(LineSink& sink, StopSignalled signalled = {})
        : m_sink(sink), m_signalled(std::move(signalled))
    {
    }

    void operationDone(const Operation& operation) override;
    void runFinished(const RunSummary& summary) override;

private:
    LineSink& m_sink;
    const StopSignalled m_signalled;
};

} // namespace quarvel
