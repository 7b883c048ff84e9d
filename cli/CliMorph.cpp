#include "cli/CliMorph.h"

#include "cli/AnswerReader.h"
#include "cli/CliConfirmer.h"
#include "cli/CliRun.h"
#include "cli/LineOutput.h"
#include "cli/OutputSink.h"
#include "cli/ProgressLine.h"
#include "cli/ProgressObserver.h"
#include "engine/MorphJob.h"
#include "platform/StopSignal.h"
#include "platform/WriteAll.h"
#include "report/JsonPrinter.h"
#include "report/LogWriter.h"

#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace quarvel::cli {

namespace {

// Where the run's records go: the text log or, with --json, the JSON lines,
// either printer writing into standard output and ending with its own closing
// lines; the progress line either way.
class CliOutput
{
public:
    CliOutput(bool json, LineOutput& output, ProgressLine& progress, bool sharesTerminal)
        : m_progressObserver(progress), m_sink(output, sharesTerminal ? &progress : nullptr),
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

    LineOutput output(STDOUT_FILENO, stdoutIsTerminal);
    ProgressLine progress(STDERR_FILENO, stderrIsTerminal);
    AnswerReader answers(STDIN_FILENO, stopSignalWakeFd());
    const StopRequest stop = [&output] { return stopSignalled() || output.error() != 0; };
    CliConfirmer confirmer(output, progress, answers, STDERR_FILENO, stop);
    CliOutput records(json, output, progress, stdoutIsTerminal && stderrIsTerminal);
    WithoutUndoData withoutUndoData(records.observer(), nullptr);
    if (journaled != nullptr)
        journaled->setWithoutUndoData(&withoutUndoData);

    const RunSummary summary = runMorphJob(run, fs, confirmer, records.observer(), stop);

    const bool interrupted = stopSignalled();
    output.close();
    if (const int error = output.error()) {
        writeAll(STDERR_FILENO,
                 std::string("quarvel-cli: cannot write the log to standard output: ") +
                     std::strerror(error) + "\n");
        return interrupted ? kExitInterrupted : kExitFailures;
    }
    if (interrupted)
        return kExitInterrupted;
    return summary.failures > 0 ? kExitFailures : kExitOk;
}

} // namespace quarvel::cli
