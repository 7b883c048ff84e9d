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

} // namespace
} // namespace quarvel::test
