/*
 * Turns the parsed command line into an exit status. runCli dispatches on the command's action,
 * and a run goes through runCommand. runCommand checks the start folder and builds the run
 * options, reading the settings store only for --saved or --setup. It lets checkBeforeRun stop the
 * run, then hands the checked run to morph over one of three file systems. --apply reads a plan
 * file, parses its kept arguments as a fresh command and lays this command's output options over
 * them before taking the same path.
 */
#include "cli/CliRun.h"

#include "cli/CliCommand.h"
#include "cli/CliMorph.h"
#include "cli/CliUndo.h"
#include "cli/CommandRunOptions.h"
#include "cli/ErrorLine.h"
#include "cli/PlanFile.h"
#include "cli/RunChecks.h"
#include "cli/SetupCommand.h"
#include "cli/StartingSettings.h"
#include "cli/UsageText.h"
#include "engine/dryrun/DryRunFileSystem.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/OnlineCpus.h"
#include "platform/PosixFileSystem.h"
#include "platform/SettingsModule.h"
#include "platform/StateFolder.h"
#include "platform/WriteAll.h"

#include <cstdlib>
#include <unistd.h>

namespace quarvel::cli {

namespace {

// Writes the message and then the usage line with a pointer to --help, both on standard error;
// callers return its kExitUsage as their own status.
int usageError(const std::string& message)
{
    writeError(STDERR_FILENO, message);
    writeAll(STDERR_FILENO, usageLine() + "Try 'quarvel-cli --help' for more information.\n");
    return kExitUsage;
}

// The run the command asks for, in `options`; the stored settings are read
// only for --saved and --setup, and only then is the library that reads
// them loaded. An exit status other than kExitOk when they cannot be had
// (said on standard error).
int commandOptions(const CliCommand& command, RunOptions& options)
{
    // Neither --saved nor --setup: the typed options go over everything off, and the settings
    // library is never loaded.
    if (!command.saved && command.setup.empty()) {
        options = runOptionsFor(command, nullptr);
        return kExitOk;
    }
    std::string error;
    const std::unique_ptr<SettingsStore> store = loadSettingsStore(error);
    if (!store) {
        writeError(STDERR_FILENO, std::string("the stored settings (") +
                                      (command.saved ? "--saved" : "--setup") +
                                      ") cannot be read: " + error);
        return kExitFailures;
    }
    // With --saved the store's settings are taken even when --setup is also given; finding nothing
    // is a usage error, not a failure.
    const std::optional<MorphSettings> stored =
        command.saved ? storedSettings(*store) : setupSettings(*store, command.setup);
    if (!stored)
        return usageError("there is no setup named '" + command.setup + "'");
    options = runOptionsFor(command, &*stored);
    return kExitOk;
}

// Colour for the diff: asked for, or on a terminal unless NO_COLOR is set
// (an empty NO_COLOR counts as unset).
bool diffInColour(CliCommand::Colour colour)
{
    // An explicit --color always or never decides alone; only Auto looks at the terminal and
    // NO_COLOR, so NO_COLOR="" on a terminal still gives colour.
    if (colour != CliCommand::Colour::Auto)
        return colour == CliCommand::Colour::Always;
    const char* noColour = std::getenv("NO_COLOR");
    return ::isatty(STDOUT_FILENO) == 1 && (noColour == nullptr || *noColour == '\0');
}

MorphOutputs morphOutputs(const CliCommand& command, const std::vector<std::string>& arguments)
{
    MorphOutputs outputs;
    outputs.json = command.json;
    outputs.diff = command.diff;
    // The && short-circuits, so without --diff colour is off and the terminal is never asked.
    outputs.diffStyle.colour = command.diff && diffInColour(command.colour);
    outputs.diffStyle.context = command.context;
    // Only a dry run with --json records a plan; its first JSON line keeps the arguments that
    // repeat the run, without the output-only ones.
    if (command.dryRun && command.json)
        outputs.planRecord = planRecord(runArguments(arguments));
    return outputs;
}

// The run `command` asks for (given `arguments`), with only the operations
// of `plan` when one is given.
int runCommand(const CliCommand& command, const std::vector<std::string>& arguments,
               std::shared_ptr<const RunPlan> plan)
{
    PosixFileSystem disk;
    // An empty START_DIR is refused before the disk is asked.
    if (command.startDir.empty() || !disk.folderExists(command.startDir))
        return usageError("START_DIR '" + command.startDir + "' is not an existing folder");

    RunOptions options;
    if (const int status = commandOptions(command, options); status != kExitOk)
        return status;
    // --jobs 0 or any negative value falls back to the online processor count.
    options.threads = command.jobs > 0 ? command.jobs : onlineCpuCount();
    // Sources are stamped under the same condition that makes morphOutputs write the plan record.
    options.stampSources = command.dryRun && command.json;
    options.plan = std::move(plan);
    // The result is either an exit status to return at once or the checked run.
    auto checked = checkBeforeRun(std::move(options), disk, STDERR_FILENO);
    if (const int* stop = std::get_if<int>(&checked))
        return *stop;
    const CheckedRun& run = std::get<CheckedRun>(checked);
    const MorphOutputs outputs = morphOutputs(command, arguments);
    // A dry run takes precedence over --no-journal. Otherwise the journaling layer, whose journal
    // lives in the state folder, is also passed to morph so over-large undo data can be reported
    // rather than kept.
    if (!command.dryRun && !command.journal)
        return morph(run, disk, outputs);
    if (!command.dryRun) {
        RunJournal journal(stateFolder());
        JournalingFileSystem journaled(disk, journal);
        return morph(run, journaled, outputs, &journaled);
    }
    DryRunFileSystem dryRun(disk);
    return morph(run, dryRun, outputs);
}

// --apply PLAN: the plan's run, with the output options of this command.
int applyPlan(const CliCommand& command)
{
    // A plan that cannot be read is a usage exit, with the reader's message as the only line.
    auto read = readPlanFile(command.plan);
    if (const std::string* error = std::get_if<std::string>(&read)) {
        writeError(STDERR_FILENO, *error);
        return kExitUsage;
    }
    PlanFile& file = std::get<PlanFile>(read);
    // The plan's kept arguments are parsed as a new command; anything but a run, such as help or a
    // usage error, is refused with the parser's message.
    CliCommand planned = parseCommandLine(file.arguments);
    if (planned.action != CliCommand::Action::Run)
        return usageError("the plan's run record is not a run: " + planned.error);
    // Only output and pace options come from this command; everything that shapes the operations
    // is the plan's, and file.arguments are passed on so a dry run with --json records the same
    // run again.
    planned.dryRun = command.dryRun;
    planned.json = command.json;
    planned.diff = command.diff;
    planned.context = command.context;
    planned.colour = command.colour;
    planned.jobs = command.jobs;
    planned.journal = command.journal;
    return runCommand(planned, file.arguments, std::move(file.plan));
}

} // namespace

int runCli(const std::vector<std::string>& arguments)
{
    // Help and version go to standard output and succeed; every other action but Run is handed off
    // whole, and a plain run has no plan.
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
    case CliCommand::Action::Apply:
        return applyPlan(command);
    case CliCommand::Action::SaveSetup:
        return saveSetupCommand(command);
    case CliCommand::Action::Run:
        break;
    }
    return runCommand(command, arguments, nullptr);
}

} // namespace quarvel::cli
