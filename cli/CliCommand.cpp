/*
 * Turns a list of command-line arguments into a CliCommand: one action with its settings, or a
 * usage error with its message. parseCommandLine hands the list to an ArgumentReader, which reads
 * it in order, writes options straight into the command and notes in flags which kinds it saw; run
 * options are found in a table of member pointers, so one lookup decides how a value is stored.
 * Once every argument is read, readAll picks the action and runs the checks that action needs.
 * runArguments filters the same list apart, keeping only what describes the run.
 */
#include "cli/CliCommand.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quarvel::cli {

namespace {

// An option that sets one field of the typed record: a flag, a text taken
// from the option's value, or a list the value is added to.
struct OptionInfo
{
    // Each table entry sets exactly one of the three member pointers, and that one says how the
    // option is stored.
    std::string_view name;
    bool CliRunOptions::*flag = nullptr;
    std::optional<std::string> CliRunOptions::*text = nullptr;
    std::vector<std::string> CliRunOptions::*list = nullptr;

    bool takesValue() const { return text != nullptr || list != nullptr; }
};

// Searched linearly by findRunOption; the options that take a fixed word, such as --sort, are
// stored here as plain text and checked against their words afterwards by badChoice.
constexpr std::array kRunOptions{
    OptionInfo{"--mask", nullptr, &CliRunOptions::mask},
    OptionInfo{"--pattern", nullptr, &CliRunOptions::pattern},
    OptionInfo{"--rep", nullptr, &CliRunOptions::replacement},
    OptionInfo{"--copy-to", nullptr, &CliRunOptions::copyTo},
    OptionInfo{"--replace", &CliRunOptions::replace},
    OptionInfo{"--prepend", &CliRunOptions::prepend},
    OptionInfo{"--append", &CliRunOptions::append},
    OptionInfo{"--match-case", &CliRunOptions::matchCase},
    OptionInfo{"--whole-word", &CliRunOptions::wholeWord},
    OptionInfo{"--ignore-crlf", &CliRunOptions::ignoreCrLf},
    OptionInfo{"--crlf-as-space", &CliRunOptions::crLfAsSpace},
    OptionInfo{"--regex", &CliRunOptions::regex},
    OptionInfo{"--unicode-case", &CliRunOptions::unicodeCase},
    OptionInfo{"--lower-file", &CliRunOptions::lowerFile},
    OptionInfo{"--lower-ext", &CliRunOptions::lowerExt},
    OptionInfo{"--recurse", &CliRunOptions::recurse},
    OptionInfo{"--in-place", &CliRunOptions::inPlace},
    OptionInfo{"--interactive", &CliRunOptions::interactive},
    OptionInfo{"--include-vcs", &CliRunOptions::includeVcs},
    OptionInfo{"--include-binary", &CliRunOptions::includeBinary},
    OptionInfo{"--exclude", nullptr, nullptr, &CliRunOptions::exclude},
    OptionInfo{"--sort", nullptr, &CliRunOptions::sort},
    OptionInfo{"--name-case", nullptr, &CliRunOptions::nameCase},
    OptionInfo{"--ext-case", nullptr, &CliRunOptions::extCase},
    OptionInfo{"--rename-to", nullptr, &CliRunOptions::renameTo},
};

// A --pattern or --rep given again starts or completes a further rule.
std::vector<std::string>* furtherList(const OptionInfo& option, CliRunOptions& run)
{
    // The first --pattern and --rep fill the main fields and later ones are queued: "--pattern a
    // --rep b --pattern c --rep d" gives pattern a, replacement b, morePatterns {c} and
    // moreReplacements {d}.
    if (option.text == &CliRunOptions::pattern && run.pattern)
        return &run.morePatterns;
    if (option.text == &CliRunOptions::replacement && run.replacement)
        return &run.moreReplacements;
    return nullptr;
}

// An option whose value is one of a few words.
struct ChoiceOption
{
    std::string_view name;
    std::optional<std::string> CliRunOptions::*text;
    std::string_view words; // the words it takes, separated by "|"
};

constexpr std::array kChoiceOptions{
    ChoiceOption{"--sort", &CliRunOptions::sort, "natural|none"},
    ChoiceOption{"--name-case", &CliRunOptions::nameCase, "lower|upper|title"},
    ChoiceOption{"--ext-case", &CliRunOptions::extCase, "lower|upper"},
};

// When no bar is left, substr(0, npos) takes the rest: for "lower|upper" and value "upper",
// "lower" fails, words becomes "upper", which matches. The match is exact and case-sensitive.
bool isOneOf(std::string_view value, std::string_view words)
{
    while (!words.empty()) {
        const std::size_t bar = words.find('|');
        if (words.substr(0, bar) == value)
            return true;
        words = bar == std::string_view::npos ? std::string_view() : words.substr(bar + 1);
    }
    return false;
}

// The message for the first choice given a word it does not take, or nothing.
std::optional<std::string> badChoice(const CliRunOptions& run)
{
    // Checked in table order, so the message names the earliest bad choice only.
    for (const ChoiceOption& choice : kChoiceOptions) {
        const std::optional<std::string>& value = run.*choice.text;
        if (value && !isOneOf(*value, choice.words))
            return std::string(choice.name) + " takes " + std::string(choice.words) + ", not '" +
                   *value + "'";
    }
    return std::nullopt;
}

const OptionInfo* findRunOption(std::string_view name)
{
    for (const OptionInfo& option : kRunOptions) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

constexpr int kMaxJobs = 256;
constexpr int kMaxContext = 1000000;

// A whole number from 0 to kMaxContext, or nothing.
std::optional<int> contextLines(const std::string& value)
{
    // Seven digits at most keeps the sum below int overflow before the range test; "0000005" gives
    // 5, while "1000001" passes the length test and fails the range.
    if (value.empty() || value.size() > 7)
        return std::nullopt;
    int count = 0;
    for (const char digit : value) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        count = count * 10 + (digit - '0');
    }
    return count <= kMaxContext ? std::optional<int>(count) : std::nullopt;
}

std::optional<CliCommand::Colour> colourChoice(const std::string& value)
{
    if (value == "auto")
        return CliCommand::Colour::Auto;
    if (value == "always")
        return CliCommand::Colour::Always;
    if (value == "never")
        return CliCommand::Colour::Never;
    return std::nullopt;
}

// The value of --jobs, or 0 when it is not a whole number from 1 to kMaxJobs.
int jobCount(const std::string& value)
{
    // Three digits at most keeps the sum below 1000; since 0 is also the failure value, "0" and
    // "000" are refused like "257" or "4x".
    if (value.empty() || value.size() > 3)
        return 0;
    int count = 0;
    for (const char digit : value) {
        if (digit < '0' || digit > '9')
            return 0;
        count = count * 10 + (digit - '0');
    }
    return count <= kMaxJobs ? count : 0;
}

CliCommand usageError(std::string message)
{
    CliCommand command;
    command.action = CliCommand::Action::UsageError;
    command.error = std::move(message);
    return command;
}

// Reads the arguments one by one into `command`; returns an error message,
// or nothing when they were all understood.
class ArgumentReader
{
public:
    // Keeps references only: the argument list and the command must outlive the reader.
    ArgumentReader(const std::vector<std::string>& arguments, CliCommand& command)
        : m_args(arguments), m_command(command)
    {
    }

    std::optional<std::string> readAll();

private:
    std::optional<std::string> readOption(const std::string& argument);
    std::optional<std::string> readPositional(const std::string& argument);
    std::optional<std::string> checkUndo();
    std::optional<std::string> readDiffOption(const std::string& name, const std::string& argument,
                                              std::size_t equals);
    std::optional<std::string> checkChoicesAndRules() const;
    std::optional<std::string> checkSaveSetup();

    const std::vector<std::string>& m_args;
    CliCommand& m_command;
    std::size_t m_next = 0;
    // Both modes are recorded apart because run.mode keeps only the last one given.
    bool m_haveNames = false;
    bool m_haveData = false;
    bool m_haveStartDir = false;
    bool m_undo = false;
    bool m_apply = false;
    bool m_runOptions = false; // an option of the run itself (what a plan holds)
    bool m_setup = false;
    bool m_saveSetup = false;
    bool m_runOnly = false;      // an option that only a run takes (--dry-run, --json, --undo)
    bool m_otherOptions = false; // an option that --undo does not take
    bool m_stop = false;         // --help or --version: nothing more is read
};

// Chooses the action by precedence: help or version, then --save-setup, --undo, --apply, and a
// plain run last; each branch checks only what its action allows.
std::optional<std::string> ArgumentReader::readAll()
{
    bool optionsEnded = false;
    while (m_next < m_args.size() && !m_stop) {
        const std::string& argument = m_args[m_next++];
        std::optional<std::string> error;
        // Only the first "--" ends the options; after it every argument, even "-x" or another
        // "--", is positional, and a lone "-" is positional too, being one character.
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (!optionsEnded && argument.size() > 1 && argument.front() == '-')
            error = readOption(argument);
        else
            error = readPositional(argument);
        if (error)
            return error;
    }
    // Help and version skip every later check and leave the rest unread, so "--help --bogus" is
    // Help while "--bogus --help" fails at the unknown option.
    if (m_stop)
        return std::nullopt;
    if (m_saveSetup)
        return checkSaveSetup();
    if (m_undo)
        return checkUndo();
    if (m_apply) {
        if (m_runOptions || m_haveStartDir)
            return "--apply takes the run's options and START_DIR from the plan; give only "
                   "--dry-run, --json, --diff, --context, --color, --jobs or --no-journal";
        m_command.action = CliCommand::Action::Apply;
        return std::nullopt;
    }
    if (std::optional<std::string> bad = checkChoicesAndRules())
        return bad;
    if (m_haveNames && m_haveData)
        return "--names and --data cannot be used together";
    if (m_setup && m_command.saved)
        return "--saved and --setup cannot be used together";
    if (!m_command.run.mode && !m_command.saved && !m_setup)
        return "one of --names or --data is required";
    if (!m_haveStartDir)
        return "missing START_DIR";
    return std::nullopt;
}

std::optional<std::string> ArgumentReader::readOption(const std::string& argument)
{
    // The name ends at the first "=": "--mask=a=b" gives name "--mask" and value "a=b".
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (name == "--help" || name == "--version") {
        if (equals != std::string::npos)
            return "option " + name + " takes no value";
        m_command.action =
            name == "--help" ? CliCommand::Action::Help : CliCommand::Action::Version;
        m_stop = true;
        return std::nullopt;
    }
    if (name == "--apply") {
        // A separate value is taken as it is, even when it starts with "-", so "--apply --json"
        // reads "--json" as the plan.
        if (equals != std::string::npos)
            m_command.plan = argument.substr(equals + 1);
        else if (m_next < m_args.size())
            m_command.plan = m_args[m_next++];
        else
            return "option --apply needs a value";
        m_apply = true;
        return std::nullopt;
    }
    if (name == "--diff" || name == "--context" || name == "--color") {
        // These count as other options, so --undo refuses them, but not as run options, so --apply
        // accepts them.
        m_otherOptions = true;
        return readDiffOption(name, argument, equals);
    }
    const OptionInfo* option = findRunOption(name);
    const bool isMode = name == "--names" || name == "--data";
    const bool isSaved = name == "--saved";
    const bool isDryRun = name == "--dry-run";
    const bool isJson = name == "--json";
    const bool isUndo = name == "--undo";
    const bool isNoJournal = name == "--no-journal";
    const bool isJobs = name == "--jobs";
    const bool isSetup = name == "--setup";
    const bool isSaveSetup = name == "--save-setup";
    if (option == nullptr && !isMode && !isSaved && !isDryRun && !isJson && !isUndo &&
        !isNoJournal && !isJobs && !isSetup && !isSaveSetup)
        return "unknown option " + name;
    const bool takesValue =
        isJobs || isSetup || isSaveSetup || (option != nullptr && option->takesValue());
    if (!takesValue && equals != std::string::npos)
        return "option " + name + " takes no value";
    std::string value;
    // As with --apply, a separate value is taken whatever it holds, so "--pattern -x" stores "-x".
    if (takesValue) {
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        else if (m_next < m_args.size())
            value = m_args[m_next++];
        else
            return "option " + name + " needs a value";
    }
    if (isJobs) {
        // jobCount returns 0 for anything out of range, which is how the failure is detected.
        m_command.jobs = jobCount(value);
        if (m_command.jobs == 0)
            return "--jobs takes a whole number from 1 to " + std::to_string(kMaxJobs) + ", not '" +
                   value + "'";
    }
    if (isSetup) {
        m_setup = true;
        m_command.setup = value;
    }
    if (isSaveSetup) {
        m_saveSetup = true;
        m_command.saveSetup = value;
    }
    m_runOnly = m_runOnly || isDryRun || isJson || isUndo || isNoJournal || isJobs;
    if (isMode) {
        m_haveNames = m_haveNames || name == "--names";
        m_haveData = m_haveData || name == "--data";
        // A repeated mode keeps the last one, while both flags stay set so readAll can report
        // --names with --data.
        m_command.run.mode = name == "--names" ? RunMode::Names : RunMode::Data;
    }
    m_command.saved = m_command.saved || isSaved;
    m_command.dryRun = m_command.dryRun || isDryRun;
    m_command.json = m_command.json || isJson;
    // Once cleared by --no-journal, journal is never set back.
    m_command.journal = m_command.journal && !isNoJournal;
    m_undo = m_undo || isUndo;
    // Every option except --undo and --dry-run counts here, including --saved and --jobs, so
    // checkUndo refuses all of them.
    m_otherOptions = m_otherOptions || (!isUndo && !isDryRun);
    m_runOptions = m_runOptions || option != nullptr || isMode || isSaved;
    // Flags can only be turned on; giving one twice changes nothing.
    if (option != nullptr && option->flag != nullptr)
        m_command.run.*option->flag = true;
    // A repeated text option other than --pattern or --rep overwrites, so the last --mask wins.
    if (option != nullptr && option->text != nullptr) {
        if (std::vector<std::string>* further = furtherList(*option, m_command.run))
            further->push_back(value);
        else
            m_command.run.*option->text = value;
    }
    // List options such as --exclude gather every value in the order given.
    if (option != nullptr && option->list != nullptr)
        (m_command.run.*option->list).push_back(value);
    return std::nullopt;
}

// --diff; --context N (or =N); --color alone (always) or --color=WHEN.
std::optional<std::string> ArgumentReader::readDiffOption(const std::string& name,
                                                          const std::string& argument,
                                                          std::size_t equals)
{
    const bool hasValue = equals != std::string::npos;
    const std::string value = hasValue ? argument.substr(equals + 1) : std::string();
    if (name == "--diff") {
        if (hasValue)
            return "option --diff takes no value";
        m_command.diff = true;
        return std::nullopt;
    }
    if (name == "--color") {
        // --color alone means always and never takes the next argument, unlike --context below.
        const auto colour = hasValue ? colourChoice(value) : CliCommand::Colour::Always;
        if (!colour)
            return "--color takes auto, always or never, not '" + value + "'";
        m_command.colour = *colour;
        return std::nullopt;
    }
    // "--context=" gives an empty text, which contextLines refuses.
    std::string count = value;
    if (!hasValue) {
        if (m_next >= m_args.size())
            return "option --context needs a value";
        count = m_args[m_next++];
    }
    const std::optional<int> lines = contextLines(count);
    if (!lines)
        return "--context takes a whole number from 0 to " + std::to_string(kMaxContext) +
               ", not '" + count + "'";
    m_command.context = *lines;
    return std::nullopt;
}

// --undo reverses the last run and takes --dry-run only.
std::optional<std::string> ArgumentReader::checkUndo()
{
    if (m_otherOptions || m_haveStartDir)
        return "--undo takes no other option than --dry-run, and no START_DIR";
    m_command.action = CliCommand::Action::Undo;
    return std::nullopt;
}

// A style or order word is one of its choices; every further --pattern
// has its --rep.
std::optional<std::string> ArgumentReader::checkChoicesAndRules() const
{
    if (std::optional<std::string> bad = badChoice(m_command.run))
        return bad;
    if (m_command.run.morePatterns.size() != m_command.run.moreReplacements.size())
        return "each further --pattern needs a --rep of its own (the pairs are rules applied in "
               "order)";
    return std::nullopt;
}

// --save-setup stores the options and runs nothing: it needs no START_DIR
// (one given is stored too) and takes none of the options of a run alone.
std::optional<std::string> ArgumentReader::checkSaveSetup()
{
    // Tested before the choice and mode checks, so "--save-setup X --json" reports this message
    // first.
    if (m_runOnly)
        return "--save-setup stores options and runs nothing: it takes no --dry-run, --json, "
               "--no-journal, --jobs or --undo";
    if (std::optional<std::string> bad = checkChoicesAndRules())
        return bad;
    if (m_setup && m_command.saved)
        return "--saved and --setup cannot be used together";
    if (m_haveNames && m_haveData)
        return "--names and --data cannot be used together";
    if (!m_command.run.mode && !m_command.saved && !m_setup)
        return "one of --names or --data is required";
    m_command.action = CliCommand::Action::SaveSetup;
    return std::nullopt;
}

std::optional<std::string> ArgumentReader::readPositional(const std::string& argument)
{
    // A second positional, including one after "--", is refused here.
    if (m_haveStartDir)
        return "unexpected argument " + argument + " (only one START_DIR is taken)";
    m_haveStartDir = true;
    m_command.startDir = argument;
    return std::nullopt;
}

} // namespace

// Keeps the arguments that describe the run and drops output and execution options with any
// separate value they take: {"--data", "--jobs", "4", "--dry-run", "--pattern", "-x", "dir"}
// becomes {"--data", "--pattern", "-x", "dir"}. Nothing is validated, and unknown options are kept
// as they stand.
std::vector<std::string> runArguments(const std::vector<std::string>& arguments)
{
    std::vector<std::string> kept;
    bool optionsEnded = false;
    for (std::size_t next = 0; next < arguments.size(); ++next) {
        const std::string& argument = arguments[next];
        const std::string name = argument.substr(0, argument.find('='));
        // optionsEnded changes only after this test, so "--" itself counts as an option, matches
        // nothing and is kept, and everything after it is kept verbatim.
        const bool option = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        optionsEnded = optionsEnded || argument == "--";
        const OptionInfo* info = option ? findRunOption(name) : nullptr;
        const bool separateValue = argument.find('=') == std::string::npos;
        if (option && (name == "--jobs" || name == "--context")) {
            // Only a value given apart is skipped; "--jobs=4" is a single argument.
            next += separateValue ? 1 : 0;
            continue;
        }
        if (option && (name == "--dry-run" || name == "--json" || name == "--diff" ||
                       name == "--color" || name == "--no-journal"))
            continue;
        kept.push_back(argument);
        // A run option's separate value is copied with it and skipped, so a value such as "-x" is
        // never read as an option; such an option at the very end is kept alone.
        if (info != nullptr && info->takesValue() && separateValue && next + 1 < arguments.size())
            kept.push_back(arguments[++next]);
    }
    return kept;
}

// Any reader error replaces the partly filled command with a fresh UsageError one, so nothing read
// before the error is returned.
CliCommand parseCommandLine(const std::vector<std::string>& arguments)
{
    CliCommand command;
    ArgumentReader reader(arguments, command);
    if (std::optional<std::string> error = reader.readAll())
        return usageError(std::move(*error));
    return command;
}

} // namespace quarvel::cli
