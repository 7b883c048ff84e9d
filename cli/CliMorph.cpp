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
#include "platform/WriteAll.h"
#include "report/DiffPrinter.h"
#include "report/JsonPrinter.h"
#include "report/LogWriter.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <signal.h>
#include <unistd.h>

namespace quarvel::cli {

namespace {

// Diff text into a LineOutput (standard output, written in blocks).
class OutputBytes : public ByteSink
{
public:
    explicit OutputBytes(LineOutput& output) : m_output(output) {}
    void write(std::string_view bytes) override { m_output.write(bytes); }

private:
    LineOutput& m_output;
};

// Diff text straight to a file descriptor (standard error, before a question).
class DescriptorBytes : public ByteSink
{
public:
    explicit DescriptorBytes(int fd) : m_fd(fd) {}
    void write(std::string_view bytes) override { (void)writeAll(m_fd, bytes); }

private:
    int m_fd;
};

// Where the run's records go: the text log or, with --json, the JSON lines,
// either printer writing into standard output and ending with its own closing
// lines; the progress line either way. On a terminal the log text's control
// characters are escaped; JSON lines escape their own and go out as they are.
class CliOutput
{
public:
    CliOutput(bool json, LineOutput& output, ProgressLine& progress, bool stdoutIsTerminal)
        : m_closingLines(output), m_progressObserver(progress),
          m_sink(output, stdoutIsTerminal && progress.enabled() ? &progress : nullptr,
                 stdoutIsTerminal && !json),
          m_logWriter(m_sink, stopSignalled), m_json(m_sink, stopSignalled)
    {
        m_observers.add(m_closingLines);
        m_observers.add(m_progressObserver);
        if (json)
            m_observers.add(m_json);
        else
            m_observers.add(m_logWriter);
    }

    RunObserver& observer() { return m_observers; }

private:
    // The closing lines go out as they come: nothing is left to collect them
    // with.
    class ClosingLines : public RunObserver
    {
    public:
        explicit ClosingLines(LineOutput& output) : m_output(output) {}
        void operationDone(const Operation&) override {}
        void runFinished(const RunSummary&) override { m_output.writeAtOnce(); }

    private:
        LineOutput& m_output;
    };

    ClosingLines m_closingLines;
    ProgressObserver m_progressObserver;
    OutputSink m_sink;
    LogWriter m_logWriter;
    JsonPrinter m_json;
    ObserverList m_observers;
};

} // namespace

int morph(const CheckedRun& run, FileSystem& fs, const MorphOutputs& outputs,
          JournalingFileSystem* journaled)
{
    ::signal(SIGPIPE, SIG_IGN); // a closed output shows up as a write error
    installStopSignalHandlers();
    // With a diff, standard output is the diff's and the log moves to
    // standard error.
    const int logFd = outputs.diff ? STDERR_FILENO : STDOUT_FILENO;
    const bool logIsTerminal = ::isatty(logFd) == 1;
    const bool stderrIsTerminal = ::isatty(STDERR_FILENO) == 1;

    LineOutput output(logFd);
    LineOutput diffOutput(STDOUT_FILENO);
    ProgressLine progress(STDERR_FILENO, stderrIsTerminal);
    if (logIsTerminal)
        progress.setBeforeDrawing([&output] { output.flush(); });
    AnswerReader answers(STDIN_FILENO, stopSignalWakeFd());
    const StopRequest stop = [&output, &diffOutput] {
        return stopSignalled() || output.error() != 0 || diffOutput.error() != 0;
    };
    CliConfirmer confirmer(output, progress, answers, STDERR_FILENO, stop);
    CliOutput records(outputs.json, output, progress, logIsTerminal);
    OutputBytes diffBytes(diffOutput);
    DiffPrinter diff(diffBytes, outputs.diffStyle);
    DescriptorBytes questionBytes(STDERR_FILENO);
    ObserverList observers{&records.observer()};
    if (outputs.diff) {
        observers.add(diff);
        // Each file's diff is shown before its question; on a terminal
        // that is where it stays (standard output would repeat it).
        confirmer.setBeforeQuestion([&](const ConfirmationQuestion& question) {
            diffOutput.flush();
            if (question.subject)
                diff.writePending(questionBytes, *question.subject);
        });
        diff.setShownAfterChanges(!(run.options.interactive && ::isatty(STDOUT_FILENO) == 1));
    }
    WithoutUndoData withoutUndoData(observers, nullptr);
    if (journaled != nullptr)
        journaled->setWithoutUndoData(&withoutUndoData);

    if (!outputs.planRecord.empty())
        output.writeLine(outputs.planRecord);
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
    if (progress.enabled() && !logIsTerminal && !run.options.interactive)
        ticker.emplace(progress);
    const RunSummary summary =
        runMorphJob(run, fs, confirmer, observers, stop, progress.enabled() ? &board : nullptr);
    ticker.reset();

    const bool interrupted = stopSignalled();
    diffOutput.close();
    output.close();
    if (reportLogWriteError(diffOutput.error()))
        return interrupted ? kExitInterrupted : kExitFailures;
    if (reportLogWriteError(output.error()))
        return interrupted ? kExitInterrupted : kExitFailures;
    if (interrupted)
        return kExitInterrupted;
    return summary.failures > 0 ? kExitFailures : kExitOk;
}

} // namespace quarvel::cli
