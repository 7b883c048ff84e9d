/*
 * Turns the engine's run check into command-line messages on errorFd, and decides whether the run
 * may start.
 */
#include "cli/RunChecks.h"

#include "cli/CliRun.h"
#include "cli/ErrorLine.h"

namespace quarvel::cli {

std::string refusalMessage(const RunRefusal& refusal)
{
    switch (refusal.reason) {
    case RunRefusal::Reason::PatternConflict:
        // A pattern conflict's detail is already the whole message, so it is passed through
        // unchanged.
        return refusal.detail;
    case RunRefusal::Reason::BadExpression:
        return "bad regular expression in --pattern or --rep: " + refusal.detail;
    case RunRefusal::Reason::BadTemplate:
        return "bad --rename-to template: " + refusal.detail;
    case RunRefusal::Reason::InStateFolder:
        return "START_DIR lies in the state folder '" + refusal.detail +
               "', which holds the undo journal";
    case RunRefusal::Reason::NoOutputParent:
        // Breaking to the return below also gives the function a value for any reason outside
        // these cases.
        break;
    }
    return "the output folder '" + refusal.detail +
           "' (--copy-to) cannot be created: the folder above it does not exist";
}

std::string nothingChangesMessage(NothingChanges reason)
{
    const std::string prefix = "nothing will change: ";
    switch (reason) {
    case NothingChanges::NoOutput:
        return prefix + "neither --in-place nor --copy-to is given";
    case NothingChanges::NamesKeepTheirs:
        return prefix + "file-name mode without --replace (with a --pattern), --rename-to, " +
               "--lower-file or --lower-ext";
    case NothingChanges::AddingUnderReplace:
        return prefix + "file-data mode without --pattern (--prepend and --append add nothing " +
               "with --replace)";
    case NothingChanges::DataWithoutPattern:
        break;
    }
    return prefix + "file-data mode without --pattern, --prepend or --append";
}

std::variant<CheckedRun, int> checkBeforeRun(RunOptions options, FileSystem& fs, int errorFd)
{
    auto checked = checkRun(std::move(options), fs);
    if (const auto* refusal = std::get_if<RunRefusal>(&checked)) {
        writeError(errorFd, refusalMessage(*refusal));
        // A refused run stops here with the usage exit status, after its one line.
        return kExitUsage;
    }
    CheckedRun& run = std::get<CheckedRun>(checked);
    // A run that can change nothing is only reported, not stopped; for example, without --in-place
    // or --copy-to it prints "nothing will change: neither --in-place nor --copy-to is given" and
    // still runs.
    if (const auto reason = nothingChanges(run.options))
        writeError(errorFd, nothingChangesMessage(*reason));
    return std::move(run);
}

} // namespace quarvel::cli
