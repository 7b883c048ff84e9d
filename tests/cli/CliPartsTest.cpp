// The command line's parts in process: reading the arguments, reading
// answers, and timely output.
#include "cli/AnswerReader.h"
#include "cli/CliCommand.h"
#include "cli/CommandRunOptions.h"
#include "cli/LineOutput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace quarvel::test {
namespace {

using cli::CliCommand;
using cli::parseCommandLine;

TEST(CliCommandLine, OptionsSetTheirFieldsInOrderOverTheBase)
{
    const CliCommand command = parseCommandLine(
        {"--data", "--mask", "*.a", "--mask=*.b", "--copy-to", "/out", "--lower-ext", "/start"});
    ASSERT_EQ(command.action, CliCommand::Action::Run) << command.error;
    MorphSettings stored;
    stored.LowerExt = 0;
    stored.LowerFile = 1;
    stored.SearchMode = 1;
    stored.Pattern = "kept";
    for (const MorphSettings* base :
         std::initializer_list<const MorphSettings*>{&stored, nullptr}) {
        const RunOptions options = cli::runOptionsFor(command, base);
        EXPECT_EQ(options.selection.mask, "*.b");
        EXPECT_EQ(options.mode, RunMode::Data);
        EXPECT_EQ(options.outputs.copyFolder, "/out");
        EXPECT_TRUE(options.nameCase.lowerExtension);
        EXPECT_EQ(options.nameCase.lowerName, base != nullptr);
        EXPECT_EQ(options.pattern.text, base != nullptr ? "kept" : "");
        EXPECT_EQ(options.selection.startFolder, "/start");
    }
    EXPECT_FALSE(command.saved);
    EXPECT_FALSE(command.dryRun);
}

// --lower-file and --lower-ext lower-case whatever style is stored; a typed
// style goes over the stored one; the stored style applies to a stored tick.
TEST(CliCommandLine, CaseStylesTypedGoOverTheStoredOnes)
{
    MorphSettings stored;
    stored.LowerFile = 1;
    stored.LowerExt = 1;
    stored.LowerFileStyle = 2;
    stored.LowerExtStyle = 1;
    const auto options = [&stored](std::vector<std::string> args) {
        args.insert(args.begin(), "--saved");
        args.push_back("/start");
        return cli::runOptionsFor(parseCommandLine(args), &stored).nameCase;
    };
    EXPECT_EQ(options({}).nameStyle, CaseStyle::Title);
    EXPECT_EQ(options({}).extensionStyle, CaseStyle::Upper);
    EXPECT_EQ(options({"--lower-file", "--lower-ext"}).nameStyle, CaseStyle::Lower);
    EXPECT_EQ(options({"--lower-file", "--lower-ext"}).extensionStyle, CaseStyle::Lower);
    EXPECT_EQ(options({"--lower-file", "--name-case", "upper"}).nameStyle, CaseStyle::Upper);
    EXPECT_EQ(parseCommandLine({"--names", "--name-case", "camel", "/s"}).error,
              "--name-case takes lower|upper|title, not 'camel'");
}

// A stored literal rule that the run's expression makes meaningless is left
// out, as the window leaves it out; a typed one stays for the check to refuse.
TEST(CliCommandLine, StoredRulesGiveWayTypedRulesStay)
{
    MorphSettings stored;
    stored.WholeWord = 1;
    stored.IgnoreCR = 1;
    const RunOptions fromStore =
        cli::runOptionsFor(parseCommandLine({"--saved", "--regex", "/start"}), &stored);
    EXPECT_FALSE(fromStore.pattern.match.wholeWord);
    EXPECT_FALSE(fromStore.pattern.match.ignoreCrLf);
    const RunOptions typed = cli::runOptionsFor(
        parseCommandLine({"--data", "--regex", "--whole-word", "/start"}), nullptr);
    EXPECT_TRUE(typed.pattern.match.wholeWord);
}

TEST(CliCommandLine, SavedSettingsMayKeepTheirMode)
{
    const CliCommand command = parseCommandLine({"--saved", "--dry-run", "/start"});
    EXPECT_EQ(command.action, CliCommand::Action::Run) << command.error;
    EXPECT_TRUE(command.saved);
    EXPECT_TRUE(command.dryRun);
    EXPECT_FALSE(command.run.mode.has_value());
    // Both modes at once stay an error.
    EXPECT_EQ(parseCommandLine({"--saved", "--names", "--data", "/start"}).action,
              CliCommand::Action::UsageError);
}

TEST(CliAnswers, OneLetterEitherCaseWithBlanks)
{
    using cli::parseAnswer;
    EXPECT_EQ(parseAnswer("y"), ConfirmResult::Yes);
    EXPECT_EQ(parseAnswer(" A\r"), ConfirmResult::YesAll);
    EXPECT_EQ(parseAnswer("N"), ConfirmResult::No);
    EXPECT_EQ(parseAnswer("\tc "), ConfirmResult::CancelAll);
    for (const char* other : {"", " ", "yes", "yy", "x", "y n"})
        EXPECT_EQ(parseAnswer(other), std::nullopt) << other;
}

TEST(CliAnswers, ReaderGivesLinesThenTheEnd)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string input = "y\n\nlast";
    ASSERT_EQ(::write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(fds[1]);
    cli::AnswerReader reader(fds[0], -1);
    std::string line;
    using Outcome = cli::AnswerReader::Outcome;
    ASSERT_EQ(reader.readLine(line), Outcome::Line);
    EXPECT_EQ(line, "y");
    ASSERT_EQ(reader.readLine(line), Outcome::Line);
    EXPECT_EQ(line, "");
    ASSERT_EQ(reader.readLine(line), Outcome::Line);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(reader.readLine(line), Outcome::EndOfInput);
    EXPECT_EQ(reader.readLine(line), Outcome::EndOfInput);
    ::close(fds[0]);
}

// What the pipe holds, waiting up to `waitMs` for each piece until
// `wanted` bytes have come (lines collected may come in more than one
// write), then for nothing more.
std::string readAvailable(int fd, int waitMs, std::size_t wanted = 1)
{
    std::string text;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, text.size() < wanted ? waitMs : 0) > 0) {
        char buffer[65536];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

TEST(CliOutput, CollectedLinesAreWrittenWithinTheFlushInterval)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Room for the whole block, so writing it cannot wait for this reader.
    ASSERT_GT(::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20), 0);
    {
        cli::LineOutput output(fds[1]);
        // The first line goes out at once; the next ones collect and arrive
        // without a flush call.
        output.writeLine("first");
        EXPECT_EQ(readAvailable(fds[0], 0), "first\n");
        output.writeLine("second");
        output.writeLine("third");
        EXPECT_EQ(readAvailable(fds[0], 1000, 13), "second\nthird\n");
        // A full block goes out at once.
        const std::string big(cli::LineOutput::kBlockSize, 'x');
        output.writeLine(big);
        EXPECT_EQ(readAvailable(fds[0], 0).size(), big.size() + 1);
        output.writeLine("tail");
    }
    ::close(fds[1]);
    EXPECT_EQ(readAvailable(fds[0], 1000), "tail\n");
    ::close(fds[0]);
}

TEST(CliOutput, AClosedReaderIsReportedAndLaterLinesDropped)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    ::signal(SIGPIPE, SIG_IGN);
    cli::LineOutput output(fds[1]);
    output.writeLine("lost");
    output.flush();
    EXPECT_EQ(output.error(), EPIPE);
    output.writeLine("also lost");
    ::close(fds[1]);
}

} // namespace
} // namespace quarvel::test
