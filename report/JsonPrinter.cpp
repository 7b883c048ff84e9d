/*
 * Writes each finished record as one JSON line, then a summary line that also carries
 * runInterrupted's answer for the summary and the stop signal.
 */
#include "report/JsonPrinter.h"

#include "report/JsonRecord.h"

namespace quarvel {

void JsonPrinter::operationDone(const Operation& operation)
{
    m_sink.writeLine(operationJson(operation));
}

void JsonPrinter::runFinished(const RunSummary& summary)
{
    m_sink.writeLine(summaryJson(summary, runInterrupted(summary, m_signalled)));
}

} // namespace quarvel
