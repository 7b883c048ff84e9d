// quarvel-cli --undo over the journal the command line writes: a run
// stopped half-way by SIGINT is undone for what it did; a file changed since
// gives a failure line and exit 1; --no-journal leaves nothing to undo.
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <signal.h>
#include <unistd.h>

namespace quarvel::test {
namespace {

// Lines of about 1.5 KB: the log is far larger than a pipe holds, and the
// renames of two jobs run only a bounded stretch ahead of the log, so a run
// whose output is not read cannot get to its end.
constexpr int kFiles = 1500;
const std::string kLevel = std::string(250, 'd') + "/";
const std::string kFolder = "src/" + kLevel + kLevel + kLevel;

std::string name(int i)
{
    return "FILE" + std::to_string(1000 + i) + ".TXT";
}

class CliUndoTest : public ::testing::Test
{
protected:
    CliProcess::Env env() const { return {{"XDG_STATE_HOME", state.path()}}; }
    CliResult undo(std::vector<std::string> extra = {}) const
    {
        extra.insert(extra.begin(), "--undo");
        return runCli(extra, {}, env());
    }

    TempDir dir;
    TempDir state;
};

TEST_F(CliUndoTest, RunStoppedHalfWayIsUndoneForWhatItDid)
{
    for (int i = 0; i < kFiles; ++i)
        dir.write(kFolder + name(i), "x");
    CliProcess process(
        {"--names", "--lower-file", "--in-place", "--recurse", "--jobs", "2", dir / "src"}, env());
    ASSERT_TRUE(process.readUntil([](auto& out, auto&) { return !out.empty(); }));
    process.sendSignal(SIGINT);
    EXPECT_EQ(process.finish().status, 130);
    ASSERT_LT(dir.list(kFolder).front(), "a"); // some names are still upper-case
    ASSERT_GT(dir.list(kFolder).back(), "a");  // and some lower-case

    const CliResult dry = undo({"--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    const CliResult done = undo();
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out, dry.out);
    std::vector<std::string> expected;
    for (int i = 0; i < kFiles; ++i)
        expected.push_back(name(i));
    EXPECT_EQ(dir.list(kFolder), expected);
    EXPECT_EQ(undo().status, 1); // nothing left to undo
}

TEST_F(CliUndoTest, ChangedFileFailsTheRestGoesOnAndNoJournalMeansNoUndo)
{
    dir.write("src/a.txt", "one alpha\n");
    dir.write("src/b.txt", "two alpha\n");
    const std::vector<std::string> run = {"--data", "--pattern", "alpha",      "--rep",
                                          "beta",   "--replace", "--in-place", dir / "src"};
    ASSERT_EQ(runCli(run, {}, env()).status, 0);
    dir.write("src/b.txt", "edited\n");
    const CliResult result = undo();
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("Failed to restore file " + dir / "src/b.txt" +
                              ": changed since the run\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Restored file " + dir / "src/a.txt\n"), std::string::npos);
    EXPECT_NE(result.out.find("Undid 1 of 2 operations.\n"), std::string::npos);
    EXPECT_EQ(dir.read("src/a.txt"), "one alpha\n");
    EXPECT_EQ(dir.read("src/b.txt"), "edited\n");

    std::vector<std::string> unjournaled = run;
    unjournaled.insert(unjournaled.begin(), "--no-journal");
    ::unlink((dir / "src/b.txt").c_str());
    const CliResult again = runCli(unjournaled, {}, env());
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(dir.read("src/a.txt"), "one beta\n");
    // The journal left is the earlier run's, with just b.txt: its name is free now.
    const CliResult last = undo();
    EXPECT_EQ(last.status, 0) << last.out;
    EXPECT_EQ(dir.read("src/b.txt"), "two alpha\n");
    EXPECT_EQ(dir.read("src/a.txt"), "one beta\n");
    EXPECT_EQ(undo({"--dry-run", "--json"}).status, 2);
}

// The journal of the last run, as the state folder's "last" link names it.
std::string journalOf(const TempDir& state)
{
    char target[256];
    const std::string link = state / "quarvel/last";
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    return length > 0 ? state / ("quarvel/" + std::string(target, length) + "/journal") : "";
}

struct DamageCase
{
    const char* what;
    bool cut;     // true: the file ends in line 2; false: line 2 holds a NUL byte
    int reversed; // of the four renames
    int linesInJournal;
};

class CliUndoDamagedJournal : public CliUndoTest, public ::testing::WithParamInterface<DamageCase>
{
};

// A journal cut in a line (as a full disk or a kill while writing leaves it)
// or damaged in one: the line is named, everything readable is reversed, the
// run fails, and the unreadable line stays in the journal.
TEST_P(CliUndoDamagedJournal, NamesTheLineReversesTheRestAndKeepsIt)
{
    for (const char* file : {"A.TXT", "B.TXT", "C.TXT", "D.TXT"})
        dir.write(std::string("src/") + file, "x");
    ASSERT_EQ(runCli({"--names", "--lower-file", "--in-place", dir / "src"}, {}, env()).status, 0);
    const std::string journal = journalOf(state);
    std::ifstream in(journal, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << journal;
    const std::size_t second = text.find('\n') + 1;
    if (GetParam().cut)
        text.resize(second + (text.find('\n', second) - second) / 2);
    else
        text[second + 3] = '\0';
    {
        std::FILE* file = std::fopen(journal.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    const CliResult result = undo();
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("line 2 of the undo journal cannot be read\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Undid " + std::to_string(GetParam().reversed) + " of " +
                              std::to_string(GetParam().linesInJournal) + " operations.\n"),
              std::string::npos)
        << result.out;
    const auto names = dir.list("src");
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& name) { return name < "a"; }),
              GetParam().reversed);
    // Kept for a later look: a second undo names it again.
    const CliResult again = undo();
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.out.find("line 1 of the undo journal cannot be read\n"), std::string::npos)
        << again.out;
}

INSTANTIATE_TEST_SUITE_P(Damage, CliUndoDamagedJournal,
                         ::testing::Values(DamageCase{"cut", true, 1, 2},
                                           DamageCase{"damaged", false, 3, 4}),
                         [](const auto& info) { return std::string(info.param.what); });

// A run killed between a change and its journal line (here: a line taken
// away) leaves old content no line records: the undo names it as a
// failure and keeps it, also on a second try, rather than dropping it.
TEST_F(CliUndoTest, OldContentNoLineRecordsIsNamedAndKept)
{
    dir.write("src/a.txt", "cat a");
    dir.write("src/b.txt", "cat b");
    ASSERT_EQ(runCli({"--data", "--pattern", "cat", "--rep", "dog", "--replace", "--in-place",
                      "--jobs", "1", dir / "src"},
                     {}, env())
                  .status,
              0);
    const std::string journal = journalOf(state);
    std::ifstream in(journal, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    text.erase(0, text.find('\n') + 1); // a's line: lower numbered than the one left
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << text;

    for (const char* undid : {"Undid 1 of 2 operations.\n", "Undid 0 of 1 operations.\n"}) {
        const CliResult result = undo();
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find("Failed to restore the old content kept at "), std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find(undid), std::string::npos) << result.out;
    }
    EXPECT_EQ(dir.read("src/b.txt"), "cat b");
    const std::string folder = journal.substr(0, journal.rfind('/') + 1);
    std::ifstream kept(folder + "kept-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "cat a");
}

// Old content gone from the journal since the run: the dry run says so as
// the undo does.
TEST_F(CliUndoTest, AMissingKeptContentFailsAlikeInTheDryRun)
{
    dir.write("src/a.txt", "cat a");
    ASSERT_EQ(runCli({"--data", "--pattern", "cat", "--rep", "dog", "--replace", "--in-place",
                      dir / "src"},
                     {}, env())
                  .status,
              0);
    const std::string journal = journalOf(state);
    ASSERT_EQ(::unlink((journal.substr(0, journal.rfind('/') + 1) + "kept-1").c_str()), 0);
    const CliResult dry = undo({"--dry-run"});
    const CliResult done = undo();
    EXPECT_EQ(done.status, 1);
    EXPECT_EQ(dry.status, 1);
    EXPECT_EQ(dry.out, done.out);
    EXPECT_NE(done.out.find("the old content kept for the undo is missing"), std::string::npos)
        << done.out;
}

// The state folder inside the tree a run walks (a run over the home folder
// with the default state folder): the runs leave the journals alone, and
// each undo brings back exactly what its run changed.
TEST(CliUndoOwnState, RunsOverTheStateFolderLeaveTheJournalsAlone)
{
    TempDir dir;
    const CliProcess::Env env = {{"XDG_STATE_HOME", dir / "state"}};
    dir.write("docs/a.txt", "first");
    dir.write("docs/b.txt", "path word here");
    const auto run = [&](std::vector<std::string> args) {
        // The tree named the long way round: the path holds the state
        // folder only once resolved.
        args.insert(args.end(), {"--in-place", "--recurse", dir / "docs/.."});
        const CliResult result = runCli(args, {}, env);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out.find("/state/"), std::string::npos) << result.out;
    };
    run({"--data", "--pattern", "first", "--rep", "second", "--replace"});
    run({"--data", "--pattern", "word", "--rep", "XX", "--replace"});
    EXPECT_EQ(dir.read("docs/b.txt"), "path XX here");
    EXPECT_EQ(runCli({"--undo"}, {}, env).status, 0);
    EXPECT_EQ(dir.read("docs/b.txt"), "path word here");
    EXPECT_EQ(dir.read("docs/a.txt"), "second"); // the first run's, not undone

    run({"--names", "--name-case", "upper"});
    EXPECT_EQ(dir.list("docs"), (std::vector<std::string>{"A.txt", "B.txt"}));
    EXPECT_EQ(runCli({"--undo"}, {}, env).status, 0);
    EXPECT_EQ(dir.list("docs"), (std::vector<std::string>{"a.txt", "b.txt"}));
}

} // namespace
} // namespace quarvel::test
