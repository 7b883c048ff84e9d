// Several --pattern/--rep rules in one run, held to sed -e ... -e ... on a
// copy of a real text tree (this project's engine sources) with files
// larger than one stream chunk added.
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace quarvel::test {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Every file below `root`, relative path to content.
std::map<std::string, std::string> contents(const TempDir& dir, const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir / root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), dir / root)] =
                dir.read(fs::relative(entry.path(), dir.path()));
    }
    return files;
}

struct CliRules : ::testing::Test
{
    void SetUp() override
    {
        fs::copy(std::string(QUARVEL_SOURCE_TREE) + "/engine", dir / "ours",
                 fs::copy_options::recursive);
        // Larger than a stream chunk (2 MiB) and than what is kept in
        // memory as first read (4 MiB), matches across every boundary.
        original = dir.read("ours/data/FileDataMode.cpp");
        std::string big;
        while (big.size() < (std::size_t{5} << 20))
            big += original;
        dir.write("ours/big/five.txt", big);
        dir.write("ours/big/three.txt", big.substr(0, std::size_t{3} << 20));
        fs::copy(dir / "ours", dir / "sed", fs::copy_options::recursive);
    }

    void expectSameAsSed(const std::vector<std::string>& rules, const std::string& sedScript,
                         bool regex)
    {
        std::vector<std::string> args{"--data", "--recurse", "--in-place", "--replace",
                                      "--match-case"};
        if (regex)
            args.push_back("--regex");
        args.insert(args.end(), rules.begin(), rules.end());
        args.push_back(dir / "ours");
        const CliResult result = runCli(args);
        EXPECT_EQ(result.status, 0) << result.err;
        const std::string sed = "LC_ALL=C find '" + dir / "sed" + "' -type f -exec sed -i " +
                                (regex ? "-E " : "") + sedScript + " {} +";
        ASSERT_EQ(std::system(sed.c_str()), 0);
        const auto ours = contents(dir, "ours");
        const auto theirs = contents(dir, "sed");
        ASSERT_EQ(ours.size(), theirs.size());
        for (const auto& [path, content] : theirs)
            EXPECT_TRUE(ours.at(path) == content) << path;
        EXPECT_TRUE(ours.at("data/FileDataMode.cpp") != original) << "the rules changed nothing";
    }

    TempDir dir;
    std::string original;
};

TEST_F(CliRules, LiteralRulesApplyInOrderLikeSed)
{
    // The second rule rewrites what the first made; the third then matches
    // text the second made.
    expectSameAsSed({"--pattern", "Status", "--rep", "Outcome", "--pattern", "Outcome", "--rep",
                     "Result", "--pattern", "Result::", "--rep", "R::"},
                    "-e 's/Status/Outcome/g' -e 's/Outcome/Result/g' -e 's/Result::/R::/g'", false);
}

TEST_F(CliRules, ExpressionRulesApplyInOrderLikeSed)
{
    expectSameAsSed({"--pattern", "([a-z]+)_([a-z]+)", "--rep", "$2-$1", "--pattern", "const ",
                     "--rep", "", "--pattern", "([0-9]+)", "--rep", "<$1>"},
                    "-e 's/([a-z]+)_([a-z]+)/\\2-\\1/g' -e 's/const //g' -e 's/([0-9]+)/<\\1>/g'",
                    true);
}

TEST(CliRulesCount, ChangesCountEveryRulesReplacementsAndNamesTakeEachRulesFirstMatch)
{
    TempDir dir;
    dir.write("src/a.txt", "cat dog cat");
    dir.write("src/b.txt", "dog");
    const CliResult data = runCli({"--data", "--in-place", "--replace", "--pattern", "cat", "--rep",
                                   "dog", "--pattern", "dog", "--rep", "bird", dir / "src"});
    EXPECT_EQ(data.status, 0) << data.err;
    EXPECT_EQ(data.outLines()[0], "Updated file " + dir / "src/a.txt (5 changes)");
    EXPECT_EQ(data.outLines()[1], "Updated file " + dir / "src/b.txt (1 changes)");
    EXPECT_EQ(dir.read("src/a.txt"), "bird bird bird");

    dir.write("names/bird bird.txt", "");
    dir.write("names/b.txt", "");
    const CliResult names = runCli({"--names", "--in-place", "--replace", "--pattern", "bird",
                                    "--rep", "cat", "--pattern", "a", "--rep", "A", dir / "names"});
    EXPECT_EQ(names.status, 0) << names.err;
    EXPECT_EQ(dir.list("names"), (Lines{"b.txt", "cAt bird.txt"}));

    const CliResult unpaired =
        runCli({"--names", "--pattern", "a", "--pattern", "b", "--rep", "c", dir / "src"});
    EXPECT_EQ(unpaired.status, 2);
    EXPECT_NE(unpaired.err.find("each further --pattern needs a --rep"), std::string::npos);
}

TEST(CliRulesCount, ALaterRuleAloneOrAnEarlierOneAloneChangesLargeFilesWhole)
{
    // 5 MiB: more than is kept as first read, so the second rule reads the
    // file again; matches on both sides of every chunk boundary.
    TempDir dir;
    std::string big(std::size_t{5} << 20, 'x');
    for (std::size_t at = (std::size_t{1} << 21) - 2; at < big.size(); at += std::size_t{1} << 21)
        big.replace(at, 3, "dog");
    dir.write("src/a.txt", big);
    dir.write("src/b.txt", big);
    std::string expected = big;
    for (std::size_t at = expected.find("dog"); at != std::string::npos;
         at = expected.find("dog", at))
        expected.replace(at, 3, "cat");
    const CliResult result =
        runCli({"--data", "--in-place", "--replace", "--match-case", "--mask", "a.txt", "--pattern",
                "bird", "--rep", "fish", "--pattern", "dog", "--rep", "cat", dir / "src"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(dir.read("src/a.txt") == expected);
    // The first rule changes, the last finds nothing: the result is still written.
    const CliResult first =
        runCli({"--data", "--in-place", "--replace", "--match-case", "--mask", "b.txt", "--pattern",
                "dog", "--rep", "cat", "--pattern", "bird", "--rep", "fish", dir / "src"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.outLines()[0], "Updated file " + dir / "src/b.txt (2 changes)");
    EXPECT_TRUE(dir.read("src/b.txt") == expected);
}

} // namespace
} // namespace quarvel::test
