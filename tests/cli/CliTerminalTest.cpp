// File names on a terminal: the log, the questions, the progress line and
// the error messages show a name's control characters escaped; piped, the
// bytes go out exactly.
#include "tests/cli/CliProcess.h"
#include "tests/cli/PseudoTerminal.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

// Names that retitle the terminal, clear it, split a line and start a
// C1 control sequence.
const std::string kNames[] = {"Title\x1b]0;pwned\x07.TXT", "Clear\x1b[2J.TXT", "New\nLine.TXT",
                              "Csi\xC2\x9B"
                              "31m.TXT"};

std::string treeOfNames(const TempDir& dir)
{
    for (const std::string& name : kNames)
        dir.write("src/" + name, "");
    return dir / "src";
}

void eraseAll(std::string& text, const std::string& what, std::size_t keep = 0)
{
    for (std::size_t at; (at = text.find(what)) != std::string::npos;)
        text.erase(at, what.size() - keep);
}

enum class Streams
{
    Output,
    OutputAndErrors,
};

// Runs quarvel-cli with standard output (and standard error) on a terminal.
// What the terminal got, without the progress line's erasing and with the
// CR the terminal puts before each LF taken out.
std::string onTerminal(const std::vector<std::string>& args, Streams streams,
                       const std::string& input = {})
{
    PseudoTerminal terminal;
    EXPECT_TRUE(terminal.ok());
    const int errors = streams == Streams::OutputAndErrors ? terminal.slave() : -1;
    CliProcess process(args, {}, errors, terminal.slave());
    terminal.closeSlave();
    process.write(input);
    process.finish();
    std::string screen = terminal.readAll();
    eraseAll(screen, "\r\x1b[K");
    eraseAll(screen, "\r\n", 1);
    return screen;
}

// The first byte other than LF that a terminal would act on; npos when
// there is none.
std::size_t firstControl(const std::string& screen)
{
    for (std::size_t at = 0; at < screen.size(); ++at) {
        const auto byte = static_cast<unsigned char>(screen[at]);
        const bool c1 = byte == 0xC2 && at + 1 < screen.size() &&
                        static_cast<unsigned char>(screen[at + 1]) <= 0x9F;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1)
            return at;
    }
    return std::string::npos;
}

TEST(CliTerminal, NamesShowEscapedInTheLogAndTheQuestion)
{
    TempDir dir;
    const std::string src = treeOfNames(dir);
    const std::string screen =
        onTerminal({"--names", "--lower-file", "--in-place", "--interactive", src},
                   Streams::OutputAndErrors, "a\n");
    EXPECT_EQ(firstControl(screen), std::string::npos) << screen;
    EXPECT_NE(screen.find("Morph file\n" + src + "/"), std::string::npos) << screen;
    for (const char* shown : {"Title\\x1b]0;pwned\\x07.TXT --> ", "/title\\x1b]0;pwned\\x07.txt\n",
                              "/clear\\x1b[2j.txt\n", "/new\\nline.txt\n", "/csi\\u{9b}31m.txt\n"})
        EXPECT_NE(screen.find(shown), std::string::npos) << shown << "\n" << screen;
    EXPECT_NE(screen.find("Morphed 4 unique files.\n"), std::string::npos) << screen;
}

TEST(CliTerminal, AnErrorNamingAPathShowsItEscaped)
{
    TempDir dir;
    const std::string screen =
        onTerminal({"--names", "--lower-file", dir / "no\x1b[2Jsuch"}, Streams::OutputAndErrors);
    EXPECT_EQ(firstControl(screen), std::string::npos) << screen;
    EXPECT_NE(screen.find("START_DIR '" + dir / "no\\x1b[2Jsuch' is not an existing folder"),
              std::string::npos)
        << screen;
}

TEST(CliTerminal, PipedLogAndJsonOnATerminalAreExact)
{
    TempDir dir;
    const std::vector<std::string> args = {"--dry-run", "--names", "--lower-file", "--in-place",
                                           treeOfNames(dir)};
    const CliResult piped = runCli(args);
    for (const std::string& name : kNames)
        EXPECT_NE(piped.out.find("/" + name + " --> "), std::string::npos) << piped.out;
    EXPECT_NE(piped.out.find("/new\nline.txt\n"), std::string::npos) << piped.out;

    std::vector<std::string> json = args;
    json.insert(json.begin(), "--json");
    const std::string screen = onTerminal(json, Streams::Output);
    EXPECT_EQ(screen, runCli(json).out);
    EXPECT_EQ(firstControl(screen), std::string::npos) << screen;
}

} // namespace
} // namespace quarvel::test
