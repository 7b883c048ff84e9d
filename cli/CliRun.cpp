#include "cli/CliRun.h"

#include "app/RunOptionsFromSettings.h"
#include "cli/CliCommand.h"
#include "cli/CliMorph.h"
#include "cli/CliUndo.h"
#include "cli/RunChecks.h"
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
    writeAll(STDERR_FILENO, "quarvel-cli: " + message + "\n" + usageLine() +
                                "Try 'quarvel-cli --help' for more information.\n");
    return kExitUsage;
}

MorphSettings settingsFor(const CliCommand& command)
{
    MorphSettings settings;
    if (command.saved) {
        QSettingsStore store;
        settings = storedSettings(store);
    } else {
        settings = allOffSettings();
    }
    command.applyTo(settings);
    settings.StartDir = command.startDir;
    return settings;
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

    const MorphSettings settings = settingsFor(command);
    MorphSettings typed = allOffSettings();
    command.applyTo(typed);
    if (const std::optional<int> stop = checkBeforeRun(settings, typed, disk, STDERR_FILENO))
        return *stop;
    RunOptions options = runOptionsFrom(settings);
    options.jobs = command.jobs > 0 ? command.jobs : onlineCpuCount();
    if (!command.dryRun && !command.journal)
        return morph(options, disk, command.json);
    if (!command.dryRun) {
        RunJournal journal(stateFolder());
        JournalingFileSystem journaled(disk, journal);
        return morph(options, journaled, command.json);
    }
    DryRunFileSystem dryRun(disk);
    return morph(options, dryRun, command.json);
}

} // namespace quarvel::cli
