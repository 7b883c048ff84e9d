// What quarvel-cli says before a run: an output folder that cannot be made
// stops it, a missing one is made; a run that cannot change anything says
// which option is missing.
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

TEST(CliRunChecks, AnOutputFolderWithoutItsParentStopsTheRunAndTheDryRun)
{
    TempDir dir;
    dir.write("src/Cat.TXT", "cat");
    // `out` itself does not exist, so `out/a`, the parent of the requested folder, is missing too.
    const std::string out = dir / "out/a/b";
    for (const bool dryRun : {false, true}) {
        std::vector<std::string> args = {"--names", "--lower-file", "--copy-to", out, dir / "src"};
        if (dryRun)
            args.insert(args.begin(), "--dry-run");
        const CliResult result = runCli(args);
        // Nothing reaches standard output: the run stops before any file line is printed.
        EXPECT_EQ(result.status, 2) << dryRun;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "quarvel-cli: the output folder '" + out +
                                  "/' (--copy-to) cannot be created: the folder above it does "
                                  "not exist\n");
    }
    // Neither run made any folder, and the source name stays unlowered.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"src"});
    EXPECT_EQ(dir.list("src"), std::vector<std::string>{"Cat.TXT"});
}

// A missing output folder whose parent exists is made with the first copy,
// as one more level: one question when asked, one line naming the folder
// the copy goes to.
struct MissingOutputCase
{
    // Options put in front of the others; `front()` is read below, so each case gives at least
    // one.
    std::vector<std::string> extra;
    // Fed to the program's standard input as its answers.
    std::string answers;
    // Whether the "Created directory" and "Copied" lines are expected.
    bool created;
};

class CliMissingOutputFolder : public ::testing::TestWithParam<MissingOutputCase>
{
};

TEST_P(CliMissingOutputFolder, IsCreatedAsOneMoreLevel)
{
    TempDir dir;
    // With `--recurse` the file lies one level down, so the copy needs `out/sub/` while `out`
    // itself is missing.
    dir.write("src/sub/Cat.TXT", "cat");
    std::vector<std::string> args = {"--names",   "--lower-file", "--recurse",
                                     "--copy-to", dir / "out",    dir / "src"};
    args.insert(args.begin(), GetParam().extra.begin(), GetParam().extra.end());
    const CliResult result = runCli(args, GetParam().answers);
    EXPECT_EQ(result.status, 0) << result.err;
    // The line names `out/sub/`, the folder the copy goes to, rather than `out/`.
    const std::string wanted = dir / "out/sub/";
    const std::vector<std::string> created = {"Created directory " + wanted,
                                              "Copied " + dir / "src/sub/Cat.TXT" + " --> " +
                                                  wanted + "cat.txt"};
    const std::vector<std::string> lines = result.outLines();
    // The last two lines, the closing summary, are left out so only the operations are compared.
    const std::vector<std::string> operations(lines.begin(), lines.end() - 2);
    EXPECT_EQ(operations, GetParam().created ? created : std::vector<std::string>{});
    const bool dryRun = GetParam().extra.front() == "--dry-run";
    // A dry run prints the same lines but leaves no file behind.
    EXPECT_EQ(dir.exists("out/sub/cat.txt"), GetParam().created && !dryRun);
    if (!GetParam().answers.empty()) {
        EXPECT_NE(result.err.find("Create Directory"), std::string::npos) << result.err;
    }
}

// The third case answers yes twice; the fourth declines the first question, after which neither
// line appears.
INSTANTIATE_TEST_SUITE_P(Runs, CliMissingOutputFolder,
                         ::testing::Values(MissingOutputCase{{"--no-journal"}, "", true},
                                           MissingOutputCase{{"--dry-run"}, "", true},
                                           MissingOutputCase{{"--interactive"}, "y\ny\n", true},
                                           MissingOutputCase{{"--interactive"}, "n\n", false}));

struct NoChangeCase
{
    // Options given before the source folder.
    std::vector<std::string> options;
    std::string missing; // the line on standard error, empty when none
};

class CliNothingWillChange : public ::testing::TestWithParam<NoChangeCase>
{
};

TEST_P(CliNothingWillChange, SaysWhichOptionIsMissingAndStillRuns)
{
    TempDir dir;
    dir.write("src/Cat.TXT", "cat");
    std::vector<std::string> args = GetParam().options;
    args.push_back(dir / "src");
    const CliResult result = runCli(args);
    // Status 0 even with the warning: the run still goes ahead.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, GetParam().missing.empty()
                              ? std::string()
                              : "quarvel-cli: nothing will change: " + GetParam().missing + "\n");
    // Example: `--names --in-place --lower-ext` turns `Cat.TXT` into `Cat.txt`, so the summary
    // counts one file. Every warned case counts none.
    EXPECT_EQ(result.outLines().back(),
              "Morphed " +
                  std::string(GetParam().missing.empty() ? "1 unique file." : "0 unique files."));
}

// The first five cases each lack something and get a warning; the last three change the file and
// get none.
INSTANTIATE_TEST_SUITE_P(
    Options, CliNothingWillChange,
    ::testing::Values(
        NoChangeCase{{"--names", "--lower-file"}, "neither --in-place nor --copy-to is given"},
        NoChangeCase{{"--data", "--pattern", "cat", "--rep", "dog"},
                     "neither --in-place nor --copy-to is given"},
        NoChangeCase{{"--names", "--in-place", "--replace", "--rep", "x"},
                     "file-name mode without --replace (with a --pattern), --rename-to, "
                     "--lower-file or --lower-ext"},
        NoChangeCase{{"--data", "--in-place", "--rep", "x"},
                     "file-data mode without --pattern, --prepend or --append"},
        NoChangeCase{{"--data", "--in-place", "--replace", "--append", "--rep", "x"},
                     "file-data mode without --pattern (--prepend and --append add nothing with "
                     "--replace)"},
        NoChangeCase{{"--names", "--in-place", "--lower-ext"}, ""},
        NoChangeCase{{"--data", "--in-place", "--append", "--rep", "x"}, ""},
        NoChangeCase{{"--data", "--in-place", "--pattern", "cat", "--rep", "dog"}, ""}));

} // namespace
} // namespace quarvel::test

namespace quarvel::test {
namespace {

// An expression PCRE2 refuses, or a literal rule beside --regex, stops the
// run (and the dry run) before any file is touched.
TEST(CliRunChecks, ABadExpressionOrALiteralRuleStopsTheRun)
{
    TempDir dir;
    dir.write("src/a.txt", "cat");
    const struct
    {
        std::vector<std::string> options;
        std::string error;
    } cases[] = {
        {{"--pattern", "ca(t"},
         "bad regular expression in --pattern or --rep: missing closing parenthesis at offset 4"},
        {{"--pattern", "(c)at", "--rep", "$2"},
         "bad regular expression in --pattern or --rep: the replacement refers to group '2', "
         "which the expression does not have"},
        {{"--pattern", "cat", "--whole-word"},
         "--regex cannot be used with --whole-word (write \\b or a look-around)"},
        {{"--pattern", "cat", "--ignore-crlf"},
         "--regex cannot be used with --ignore-crlf or --crlf-as-space (write [\\r\\n]* or \\s+)"},
    };
    for (const auto& c : cases) {
        // When `dryRun` is `--in-place`, the option simply appears twice. The other pass checks
        // that the dry run stops with the same message.
        for (const char* dryRun : {"--in-place", "--dry-run"}) {
            std::vector<std::string> args = {"--data", "--regex", "--in-place", dryRun};
            args.insert(args.end(), c.options.begin(), c.options.end());
            args.push_back(dir / "src");
            const CliResult result = runCli(args);
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.err, "quarvel-cli: " + c.error + "\n");
        }
    }
    // This run omits `--regex`, yet it is still a usage error.
    const CliResult crlf = runCli({"--data", "--unicode-case", "--crlf-as-space", "--pattern", "é",
                                   "--in-place", dir / "src"});
    EXPECT_EQ(crlf.status, 2);
    // After every stopped run, the file still holds its original text.
    EXPECT_EQ(dir.read("src/a.txt"), "cat");
}

} // namespace
} // namespace quarvel::test
