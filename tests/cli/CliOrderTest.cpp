// Each folder's files and subfolders in natural order, whatever the file
// system's own order: in the log, the JSON records, the dry run and runs on
// several threads alike.
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

using Lines = std::vector<std::string>;

struct CliOrder : ::testing::Test
{
    void SetUp() override
    {
        for (const char* name : {"img10", "img2", "IMG3", "img1", "img02"}) {
            dir.write(std::string("src/") + name + ".TXT", "");
            dir.write(std::string("src/d10/") + name + ".TXT", "");
        }
        dir.write("src/d9/a.TXT", "");
    }

    // The paths the log names, below src/.
    Lines renamed(std::vector<std::string> args)
    {
        args.insert(args.end(), {"--names", "--lower-ext", "--recurse", "--in-place", dir / "src"});
        const CliResult result = runCli(args);
        EXPECT_EQ(result.status, 0) << result.err;
        Lines paths;
        const std::string src = dir / "src/";
        for (const std::string& line : result.outLines()) {
            const std::size_t at = line.find(src);
            if (at != std::string::npos)
                paths.push_back(
                    line.substr(at + src.size(), line.find_first_of(" \"", at) - at - src.size()));
        }
        return paths;
    }

    TempDir dir;
};

const Lines kNatural = {"d9/a.TXT",     "d10/IMG3.TXT",  "d10/img1.TXT", "d10/img02.TXT",
                        "d10/img2.TXT", "d10/img10.TXT", "IMG3.TXT",     "img1.TXT",
                        "img02.TXT",    "img2.TXT",      "img10.TXT"};

TEST_F(CliOrder, TheLogTheJsonTheDryRunAndParallelRunsFollowNaturalOrder)
{
    EXPECT_EQ(renamed({"--dry-run"}), kNatural);
    EXPECT_EQ(renamed({"--dry-run", "--json"}), kNatural);
    EXPECT_EQ(renamed({"--jobs", "4"}), kNatural);
}

TEST_F(CliOrder, SortNoneIsTakenAndAnOrderItDoesNotKnowIsRefused)
{
    Lines unsorted = renamed({"--sort", "none", "--dry-run"});
    std::sort(unsorted.begin(), unsorted.end());
    Lines expected = kNatural;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unsorted, expected);
    const CliResult bad = runCli({"--names", "--lower-ext", "--sort", "abc", dir / "src"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--sort takes natural|none, not 'abc'"), std::string::npos);
}

// Without a template only the files that lead to a line are put in order,
// by the names they have: which of two files wanting the same new name gets
// it must not depend on the names left as they are, on their new names or
// on the threads. A template numbers every file, in the same order.
TEST_F(CliOrder, RenamesAmongUnchangedNamesAndTemplateCountersFollowNaturalOrder)
{
    int runs = 0;
    const auto run = [&](const std::vector<std::string>& names, std::vector<std::string> args) {
        const std::string folder = "mix" + std::to_string(++runs) + "/";
        for (const std::string& name : names)
            dir.write(folder + name, "");
        dir.makeDir(folder + "e10");
        dir.makeDir(folder + "e9");
        args.insert(args.end(), {"--names", "--in-place", "--no-journal", "--recurse", "--exclude",
                                 "e*/", dir / folder});
        const CliResult result = runCli(args);
        Lines lines;
        for (std::string line : result.outLines()) {
            for (std::size_t at; (at = line.find(dir / folder)) != std::string::npos;)
                line.erase(at, (dir / folder).size());
            lines.push_back(line);
        }
        return lines;
    };
    const Lines mixed = {"b1.TXT", "a2.txt", "B1.txt", "a1.TXT", "c1.txt", "x10.TXT", "x9.txt"};
    for (const char* jobs : {"1", "4"}) {
        const Lines lines = run(mixed, {"--lower-file", "--lower-ext", "--jobs", jobs});
        ASSERT_GE(lines.size(), 6u) << jobs;
        EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 6),
                  (Lines{"Renamed B1.txt --> b1.txt", "Renamed a1.TXT --> a1.txt",
                         "Failed to rename b1.TXT --> b1.txt: File exists",
                         "Renamed x10.TXT --> x10.txt"}))
            << jobs;
        EXPECT_NE(lines.front().find("e9/"), std::string::npos) << jobs;
        EXPECT_NE(lines[1].find("e10/"), std::string::npos) << jobs;
        EXPECT_EQ(lines[6], "Processed 7 files (*.*).") << jobs;
    }
    for (const char* jobs : {"1", "4"}) {
        const Lines lines = run({"b.txt", "a10.txt", "A.txt", "a9.txt"},
                                {"--rename-to", "{n}-{name}.{ext}", "--jobs", jobs});
        ASSERT_GE(lines.size(), 6u) << jobs;
        EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 6),
                  (Lines{"Renamed A.txt --> 1-A.txt", "Renamed a9.txt --> 2-a9.txt",
                         "Renamed a10.txt --> 3-a10.txt", "Renamed b.txt --> 4-b.txt"}))
            << jobs;
    }
}

} // namespace
} // namespace quarvel::test
