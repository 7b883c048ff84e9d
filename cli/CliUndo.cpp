/*
 * Reverses the last journaled run from the state folder, writing the undo log to standard output
 * through a LineOutput, and maps the outcome to an exit status.
 */
#include "cli/CliUndo.h"

#include "cli/CliRun.h"
#include "cli/ErrorLine.h"
#include "cli/LineOutput.h"
#include "cli/OutputSink.h"
#include "engine/UndoJob.h"
#include "platform/PosixFileSystem.h"
#include "platform/StateFolder.h"
#include "report/UndoLogWriter.h"

#include <cerrno>
#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace quarvel::cli {

namespace {

int cannotUndo(const Status& status)
{
    // ENOENT and EBUSY get their own messages; any other code shows the journal's error text, and
    // every case exits as a failure.
    std::string message;
    if (status.code() == ENOENT)
        message += "there is no run to undo";
    else if (status.code() == EBUSY)
        message += "the last run is still under way";
    else
        message += "cannot read the undo journal: " + status.message();
    writeError(STDERR_FILENO, message);
    return kExitFailures;
}

} // namespace

// SIGPIPE is ignored so a closed standard output shows up as a write error in output.error()
// instead of ending the process.
int undoLastRun(bool dryRun)
{
    ::signal(SIGPIPE, SIG_IGN);
    const bool stdoutIsTerminal = ::isatty(STDOUT_FILENO) == 1;
    LineOutput output(STDOUT_FILENO);
    OutputSink sink(output, nullptr, stdoutIsTerminal); // an undo shows no progress line
    UndoLogWriter writer(sink);
    PosixFileSystem disk;
    UndoSummary summary;
    const Status undone = runUndo(stateFolder(), disk, dryRun, writer, summary);
    // Closing first writes every pending line and fixes the error; a journal that cannot be read
    // is reported before a write error.
    output.close();
    if (!undone)
        return cannotUndo(undone);
    if (reportLogWriteError(output.error()))
        return kExitFailures;
    return summary.failures > 0 ? kExitFailures : kExitOk;
}

} // namespace quarvel::cli
