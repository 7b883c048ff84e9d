#pragma once

#include "engine/RunOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace quarvel::cli {

// The run options as the command line gave them, in its own terms: a text
// is set only when its option was given, a flag is on only when it was
// given (no option turns anything off). With --saved they go over the
// stored settings; without, over everything off.
struct CliRunOptions
{
    std::optional<RunMode> mode; // --names / --data
    std::optional<std::string> mask;
    std::optional<std::string> pattern;
    std::optional<std::string> replacement; // --rep
    // Every further --pattern and --rep, in order: the pairs are rules
    // applied after the first.
    std::vector<std::string> morePatterns;
    std::vector<std::string> moreReplacements;
    std::optional<std::string> copyTo;
    bool replace = false;
    bool prepend = false;
    bool append = false;
    bool matchCase = false;
    bool wholeWord = false;
    bool ignoreCrLf = false;
    bool crLfAsSpace = false;
    bool regex = false;
    bool unicodeCase = false;
    bool lowerFile = false;
    bool lowerExt = false;
    bool recurse = false;
    bool inPlace = false;
    bool interactive = false;
    bool includeVcs = false;
    bool includeBinary = false;
    std::vector<std::string> exclude;    // every --exclude, in order
    std::optional<std::string> sort;     // --sort natural|none
    std::optional<std::string> nameCase; // --name-case lower|upper|title
    std::optional<std::string> extCase;  // --ext-case lower|upper
    std::optional<std::string> renameTo; // --rename-to TEMPLATE
};

// What the command line asked for, before anything is done.
struct CliCommand
{
    enum class Action
    {
        Run,
        Help,
        Version,
        Undo,      // reverse the last run
        Apply,     // run the operations a plan keeps
        SaveSetup, // store the given options as a named setup, run nothing
        UsageError,
    };

    Action action = Action::Run;
    std::string error;     // the usage error's message
    std::string startDir;  // START_DIR as given
    bool saved = false;    // start from the settings store
    std::string setup;     // --setup NAME: start from that named setup
    std::string saveSetup; // --save-setup NAME
    bool dryRun = false;
    bool json = false;   // the records as JSON Lines instead of the log text
    bool journal = true; // write the undo journal (--no-journal turns it off)
    int jobs = 0;        // --jobs N; 0: as many as there are processors online
    bool diff =
        false;       // a unified diff of the changes on standard output, the log on standard error
    int context = 3; // --context N: unchanged lines around each change in the diff
    enum class Colour
    {
        Auto, // on a terminal, unless NO_COLOR is set
        Always,
        Never,
    };
    Colour colour = Colour::Auto;
    std::string plan; // --apply PLAN
    CliRunOptions run;
};

// Reads the arguments (argv without the program name). Option texts are
// taken byte for byte; an option's value is the next argument whatever it
// looks like, or the part after "=" in --option=value. "--" ends the
// options. --help and --version end the reading at once.
CliCommand parseCommandLine(const std::vector<std::string>& arguments);

// The arguments that make the same run again, without those that only
// shape a run's output or its pace (--dry-run, --json, --diff, --context,
// --color, --jobs, --no-journal): what a plan keeps.
std::vector<std::string> runArguments(const std::vector<std::string>& arguments);

} // namespace quarvel::cli
