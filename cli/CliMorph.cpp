#include "cli/CliMorph.h"

#include "cli/AnswerReader.h"
#include "cli/CliConfirmer.h"
#include "cli/CliRun.h"
#include "cli/ErrorLine.h"
#include "cli/LineOutput.h"
#include "cli/OutputSink.h"
#include "cli/ProgressLine.h"
#include "cli/ProgressObserver.h"
#include "engine/MorphJob.h"
#include "engine/ProgressBoard.h"
#include "platform/StopSignal.h"
#include "report/JsonPrinter.h"
#include "report/LogWriter.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <signal.h>
#include <unistd.h>

namespace quarvel::cli {

namespace {

// Where the run's records go: the text log or, with --json, the JSON lines,
// either printer writing into standard output and ending with its own closing
// lines; the progress line either way. On a terminal the log text's control
// characters are escaped; JSON lines escape their own and go out as they are.
class CliOutput
{
public:
    CliOutput(bool json, LineOutput& output, ProgressLine& progress, bool stdoutIsTerminal)
        : m_progressObserver(progress),
          m_sink(output, stdoutIsTerminal && progress.enabled() ? &progress : nullptr,
                 stdoutIsTerminal && !json),
          m_logWriter(m_sink, stopSignalled), m_json(m_sink, stopSignalled)
    {
        m_observers.add(m_progressObserver);
        if (json)
            m_observers.add(m_json);
        else
            m_observers.add(m_logWriter);
    }

    RunObserver& observer() { return m_observers; }

private:
    ProgressObserver m_progressObserver;
    OutputSink m_sink;
    LogWriter m_logWriter;
    JsonPrinter m_json;
    ObserverList m_observers;
};

} // namespace

int morph(const CheckedRun& run, FileSystem& fs, bool json, JournalingFileSystem* journaled)
{
    ::signal(SIGPIPE, SIG_IGN); // a closed output shows up as a write error
    installStopSignalHandlers();
    const bool stdoutIsTerminal = ::isatty(STDOUT_FILENO) == 1;
    const bool stderrIsTerminal = ::isatty(STDERR_FILENO) == 1;

    LineOutput output(STDOUT_FILENO);
    ProgressLine progress(STDERR_FILENO, stderrIsTerminal);
    if (stdoutIsTerminal)
        progress.setBeforeDrawing([&output] { output.flush(); });
    AnswerReader answers(STDIN_FILENO, stopSignalWakeFd());
    const StopRequest stop = [&output] { return stopSignalled() || output.error() != 0; };
    CliConfirmer confirmer(output, progress, answers, STDERR_FILENO, stop);
    CliOutput records(json, output, progress, stdoutIsTerminal);
    WithoutUndoData withoutUndoData(records.observer(), nullptr);
    if (journaled != nullptr)
        journaled->setWithoutUndoData(&withoutUndoData);

    // On a terminal the progress line reads the run's board, and the files of
    // the tree are counted ahead for it unless QUARVEL_COUNT_AHEAD=0 (for
    // measuring what the count costs).
    const char* countAhead = std::getenv("QUARVEL_COUNT_AHEAD");
    ProgressBoard board(countAhead == nullptr || std::strcmp(countAhead, "0") != 0);
    if (progress.enabled())
        progress.setBoard(&board, run.options.selection.startFolder);
    // While the run reads one large file on a worker, the line still moves;
    // not where the log or the questions share the terminal.
    std::optional<ProgressTicker> ticker;
    if (progress.enabled() && !stdoutIsTerminal && !run.options.interactive)
        ticker.emplace(progress);
    const RunSummary summary = runMorphJob(run, fs, confirmer, records.observer(), stop,
                                           progress.enabled() ? &board : nullptr);
    ticker.reset();

    const bool interrupted = stopSignalled();
    output.close();
    if (reportLogWriteError(output.error()))
        return interrupted ? kExitInterrupted : kExitFailures;
    if (interrupted)
        return kExitInterrupted;
    return summary.failures > 0 ? kExitFailures : kExitOk;
}

} // namespace quarvel::cli
