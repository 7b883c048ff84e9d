#include "cli/CliRun.h"

#include "cli/CliCommand.h"
#include "cli/CliMorph.h"
#include "cli/CliUndo.h"
#include "cli/CommandRunOptions.h"
#include "cli/ErrorLine.h"
#include "cli/RunChecks.h"
#include "cli/StartingSettings.h"
#include "cli/UsageText.h"
#include "engine/dryrun/DryRunFileSystem.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/OnlineCpus.h"
#include "platform/PosixFileSystem.h"
#include "platform/SettingsModule.h"
#include "platform/StateFolder.h"
#include "platform/WriteAll.h"

#include <unistd.h>

namespace quarvel::cli {

namespace {

int usageError(const std::string& message)
{
    writeError(STDERR_FILENO, message);
    writeAll(STDERR_FILENO, usageLine() + "Try 'quarvel-cli --help' for more information.\n");
    return kExitUsage;
}

// The run the command asks for; the stored settings are read only for
// --saved, and only then is the library that reads them loaded. False when
// it cannot be (said on standard error).
bool commandOptions(const CliCommand& command, RunOptions& options)
{
    if (!command.saved) {
        options = runOptionsFor(command, nullptr);
        return true;
    }
    std::string error;
    const std::unique_ptr<SettingsStore> store = loadSettingsStore(error);
    if (!store) {
        writeError(STDERR_FILENO, "the stored settings (--saved) cannot be read: " + error);
        return false;
    }
    const MorphSettings stored = storedSettings(*store);
    options = runOptionsFor(command, &stored);
    return true;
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
    case CliCommand::Action::Run:
        break;
    }
    PosixFileSystem disk;
    if (command.startDir.empty() || !disk.folderExists(command.startDir))
        return usageError("START_DIR '" + command.startDir + "' is not an existing folder");

    RunOptions options;
    if (!commandOptions(command, options))
        return kExitFailures;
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
