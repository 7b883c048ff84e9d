// The lines each printer writes when a run ends: the window's log never
// says "Interrupted"; the command line's printers report a run the engine
// saw stopped, or one whose stop signal came after its last check.
#include "report/JsonPrinter.h"
#include "report/LogWriter.h"
#include "report/OperationLog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quarvel {
namespace {

struct RunEnd
{
    bool stopped;     // the engine saw the stop request
    int signalled;    // -1: no hook (the window), else what the hook answers
    bool interrupted; // what the printers report
};

StopSignalled hookFor(const RunEnd& end)
{
    if (end.signalled < 0)
        return {};
    return [answer = end.signalled == 1] { return answer; };
}

std::vector<std::string> endLines(RunObserver& printer, const OperationLog& log, bool stopped)
{
    RunOptions options;
    options.selection.mask = "*.txt";
    RunSummary summary;
    summary.filesProcessed = 3;
    summary.filesMorphed = 1;
    summary.interrupted = stopped;
    printer.runStarted(options);
    printer.runFinished(summary);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < log.size(); ++i)
        lines.emplace_back(log.line(i));
    return lines;
}

class RunEndLines : public ::testing::TestWithParam<RunEnd>
{
};

TEST_P(RunEndLines, TextLogSaysInterruptedOnlyOnTheCommandLineAndJsonInItsSummary)
{
    const RunEnd end = GetParam();
    OperationLog text;
    LogWriter writer(text, hookFor(end));
    std::vector<std::string> expected = {"Processed 3 files (*.txt).", "Morphed 1 unique file."};
    if (end.interrupted && end.signalled >= 0)
        expected.emplace_back("Interrupted");
    EXPECT_EQ(endLines(writer, text, end.stopped), expected);

    OperationLog json;
    JsonPrinter printer(json, hookFor(end));
    EXPECT_EQ(endLines(printer, json, end.stopped),
              std::vector<std::string>{
                  std::string("{\"type\":\"summary\",\"files_processed\":3,\"files_morphed\":1,"
                              "\"failures\":0,\"interrupted\":") +
                  (end.interrupted ? "true" : "false") + "}"});
}

INSTANTIATE_TEST_SUITE_P(Stops, RunEndLines,
                         ::testing::Values(RunEnd{false, -1, false}, RunEnd{true, -1, true},
                                           RunEnd{false, 0, false}, RunEnd{true, 0, true},
                                           RunEnd{false, 1, true}));

} // namespace
} // namespace quarvel
