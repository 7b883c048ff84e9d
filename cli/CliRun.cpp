#include "cli/CliRun.h"

#include "cli/CliCommand.h"
#include "cli/CliMorph.h"
#include "cli/CliUndo.h"
#include "cli/CommandRunOptions.h"
#include "cli/ErrorLine.h"
#include "cli/RunChecks.h"
#include "cli/SetupCommand.h"
#include "cli/StartingSettings.h"
#include "cli/UsageText.h"
#include "engine/dryrun/DryRunFileSystem.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/OnlineCpus.h"
#include "platform/PosixFileSystem.h"
#include "platform/StateFolder.h"
#include "platform/WriteAll.h"
#include "platform/qt/QSettingsStore.h"

#include <unistd.h>

namespace quarvel::cli {

namespace {

int usageError(const std::string& message)
{
    writeError(STDERR_FILENO, message);
    writeAll(STDERR_FILENO, usageLine() + "Try 'quarvel-cli --help' for more information.\n");
    return kExitUsage;
}

// The run the command asks for; the settings store is read only for --saved
// and --setup. Nothing when the named setup does not exist.
std::optional<RunOptions> commandOptions(const CliCommand& command)
{
    if (!command.saved && command.setup.empty())
        return runOptionsFor(command, nullptr);
    QSettingsStore store;
    const std::optional<MorphSettings> stored =
        command.saved ? storedSettings(store) : setupSettings(store, command.setup);
    if (!stored)
        return std::nullopt;
    return runOptionsFor(command, &*stored);
}

} // namespace

int runCli(const std::vector<std::string>& arguments)
{
    const CliCommand command = parseCommandLine(arguments);
    switch (command.action) {
    case CliCommand::Action::Help:
        writeAll(STDOUT_FILENO, helpText());
        return kExitOk;
    case CliCommand::Action::Version:
        writeAll(STDOUT_FILENO, versionText());
        return kExitOk;
    case CliCommand::Action::UsageError:
        return usageError(command.error);
    case CliCommand::Action::Undo:
        return undoLastRun(command.dryRun);
    case CliCommand::Action::SaveSetup:
        return saveSetupCommand(command);
    case CliCommand::Action::Run:
        break;
    }
    PosixFileSystem disk;
    if (command.startDir.empty() || !disk.folderExists(command.startDir))
        return usageError("START_DIR '" + command.startDir + "' is not an existing folder");

    std::optional<RunOptions> commanded = commandOptions(command);
    if (!commanded)
        return usageError("there is no setup named '" + command.setup + "'");
    RunOptions options = std::move(*commanded);
    options.threads = command.jobs > 0 ? command.jobs : onlineCpuCount();
    auto checked = checkBeforeRun(std::move(options), disk, STDERR_FILENO);
    if (const int* stop = std::get_if<int>(&checked))
        return *stop;
    const CheckedRun& run = std::get<CheckedRun>(checked);
    if (!command.dryRun && !command.journal)
        return morph(run, disk, command.json);
    if (!command.dryRun) {
        RunJournal journal(stateFolder());
        JournalingFileSystem journaled(disk, journal);
        return morph(run, journaled, command.json, &journaled);
    }
    DryRunFileSystem dryRun(disk);
    return morph(run, dryRun, command.json);
}

} // namespace quarvel::cli
