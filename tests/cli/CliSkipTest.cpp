// What a run leaves alone by default: version-control folders and .git
// files (both modes), binary files (file-data mode), and what --exclude
// names; and the options that take each back.
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace quarvel::test {
namespace {

namespace fs = std::filesystem;

// Every entry below `root`: its relative path, with the content of a file
// and the target of a link, so two snapshots differ when anything changed.
std::map<std::string, std::string> snapshot(const std::string& root)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::string& value = entries[fs::relative(entry.path(), root).string()];
        if (entry.is_symlink()) {
            value = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            value.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            value = "folder";
        }
    }
    return entries;
}

int git(const std::string& repo, const std::string& arguments)
{
    const std::string command = "git -C '" + repo +
                                "' -c user.name=Test -c user.email=test@example.invalid " +
                                arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

bool hasLine(const CliResult& result, const std::string& line)
{
    const std::vector<std::string> lines = result.outLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A git checkout with a linked worktree inside it (whose .git is a file
// naming "master"): a replace of "master" and a lower-casing run leave both
// repositories byte for byte as they were and morph the work trees only.
TEST(CliSkip, AGitCheckoutSurvivesADataAndANamesRun)
{
    TempDir dir;
    const std::string repo = dir / "repo";
    dir.write("repo/Notes.TXT", "branch master\n");
    ASSERT_EQ(git(repo, "init -q -b master"), 0);
    ASSERT_EQ(git(repo, "add Notes.TXT"), 0);
    ASSERT_EQ(git(repo, "commit -qm 'master notes'"), 0);
    ASSERT_EQ(git(repo, "worktree add -q --detach on-master"), 0);
    const auto before = snapshot(repo + "/.git");
    const std::string link = dir.read("repo/on-master/.git");

    const CliResult data =
        runCli({"--data", "--pattern", "master", "--rep", "trunk", "--replace", "--match-case",
                "--recurse", "--in-place", "--no-journal", repo});
    const CliResult names = runCli({"--names", "--lower-file", "--lower-ext", "--recurse",
                                    "--in-place", "--no-journal", repo});

    EXPECT_EQ(data.status, 0) << data.out;
    EXPECT_EQ(names.status, 0) << names.out;
    for (const CliResult* run : {&data, &names}) {
        EXPECT_TRUE(hasLine(*run, "Skipped version-control folder " + repo + "/.git/")) << run->out;
        EXPECT_TRUE(hasLine(*run, "Skipped version-control file " + repo + "/on-master/.git"));
    }
    EXPECT_TRUE(snapshot(repo + "/.git") == before) << "the repository changed";
    EXPECT_EQ(dir.read("repo/on-master/.git"), link);
    EXPECT_EQ(dir.read("repo/notes.txt"), "branch trunk\n");
    EXPECT_EQ(dir.read("repo/on-master/notes.txt"), "branch trunk\n");
    EXPECT_EQ(git(repo, "fsck --full --strict"), 0);
    EXPECT_EQ(git(repo, "status"), 0);
    EXPECT_EQ(git(repo + "/on-master", "status"), 0);
}

// Git's rule: a NUL byte in the first 8 KiB makes a file binary. A binary
// file is left byte for byte alone (processed, not morphed) unless
// --include-binary; one whose first NUL comes later is text.
struct BinaryCase
{
    std::size_t nulAt;
    bool includeBinary;
    bool rewritten;
};

class CliBinary : public ::testing::TestWithParam<BinaryCase>
{
};

TEST_P(CliBinary, ANulInTheFirst8KiBLeavesTheFileAlone)
{
    const BinaryCase& c = GetParam();
    TempDir dir;
    std::string content(12000, 'x');
    content.replace(10, 3, "cat");
    content[c.nulAt] = '\0';
    dir.write("src/f.dat", content);
    // --prepend: the text put in front waits for the first read too, so a
    // binary file has neither a staged file nor an output folder made.
    std::vector<std::string> args = {"--data",    "--pattern",    "cat",        "--rep",
                                     "dog",       "--prepend",    "--in-place", "--copy-to",
                                     dir / "out", "--no-journal", dir / "src"};
    if (c.includeBinary)
        args.insert(args.begin(), "--include-binary");

    const CliResult result = runCli(args);

    EXPECT_EQ(result.status, 0) << result.err;
    std::string expected = content;
    if (c.rewritten)
        expected = "dog" + expected.replace(10, 3, "dog");
    EXPECT_TRUE(dir.read("src/f.dat") == expected); // (12,000 bytes: not printed)
    EXPECT_EQ(dir.list("src"), std::vector<std::string>{"f.dat"});
    EXPECT_EQ(dir.exists("out/f.dat"), c.rewritten);
    EXPECT_EQ(dir.exists("out"), c.rewritten);
    EXPECT_EQ(hasLine(result, "Skipped binary file " + dir / "src/f.dat"), !c.rewritten);
    EXPECT_TRUE(hasLine(result, "Processed 1 files (*.*)."));
    EXPECT_TRUE(
        hasLine(result, c.rewritten ? "Morphed 1 unique file." : "Morphed 0 unique files."));
}

INSTANTIATE_TEST_SUITE_P(Cases, CliBinary,
                         ::testing::Values(BinaryCase{100, false, false},
                                           BinaryCase{8191, false, false},
                                           BinaryCase{8192, false, true},
                                           BinaryCase{100, true, true}));

// --exclude: a glob without "/" against names, with "/" against the path
// below the start folder (a leading "/" anchors it); repeatable. An
// excluded folder gets a line, a file none; neither counts as processed.
struct ExcludeCase
{
    std::vector<std::string> globs;
    std::vector<std::string> leftAlone;
    std::vector<std::string> folderLines;
};

class CliExclude : public ::testing::TestWithParam<ExcludeCase>
{
};

TEST_P(CliExclude, GlobsLeaveTheirEntriesAlone)
{
    const ExcludeCase& c = GetParam();
    const std::vector<std::string> files = {"keep.txt",  "build/x.txt", "a/build/y.txt",
                                            "gen/w.txt", "a/gen/z.txt", "notes.log"};
    TempDir dir;
    for (const std::string& file : files)
        dir.write("src/" + file, "cat");
    const std::string src = dir / "src/";
    std::vector<std::string> args = {"--data",    "--pattern", "cat",        "--rep",        "dog",
                                     "--replace", "--recurse", "--in-place", "--no-journal", src};
    for (const std::string& glob : c.globs)
        args.insert(args.begin(), {"--exclude", glob});

    const CliResult result = runCli(args);

    EXPECT_EQ(result.status, 0) << result.err;
    for (const std::string& file : files) {
        const bool alone = std::count(c.leftAlone.begin(), c.leftAlone.end(), file) > 0;
        EXPECT_EQ(dir.read("src/" + file), alone ? "cat" : "dog") << file;
    }
    std::vector<std::string> skipped, expected;
    for (const std::string& line : result.outLines()) {
        if (line.starts_with("Skipped"))
            skipped.push_back(line);
    }
    for (const std::string& folder : c.folderLines)
        expected.push_back("Skipped excluded folder " + src + folder);
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ(skipped, expected) << result.out;
    const std::string processed =
        "Processed " + std::to_string(files.size() - c.leftAlone.size()) + " files (*.*).";
    EXPECT_TRUE(hasLine(result, processed)) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliExclude,
    ::testing::Values(
        ExcludeCase{{"build"}, {"build/x.txt", "a/build/y.txt"}, {"a/build/", "build/"}},
        ExcludeCase{{"a/build"}, {"a/build/y.txt"}, {"a/build/"}},
        ExcludeCase{{"*.log", "/gen"}, {"notes.log", "gen/w.txt"}, {"gen/"}}));

// --json names the three kinds of skip; a folder's path ends with "/".
TEST(CliSkip, JsonRecordsNameTheSkips)
{
    TempDir dir;
    dir.write("src/.git/HEAD", "cat");
    dir.write("src/gen/a.txt", "cat");
    dir.write("src/b.bin", std::string("cat\0", 4));
    const std::string src = dir / "src/";

    const CliResult result = runCli({"--data", "--json", "--pattern", "cat", "--in-place",
                                     "--recurse", "--exclude", "gen", "--no-journal", src});

    EXPECT_EQ(result.status, 0) << result.err;
    for (const std::string& record :
         {"\"kind\":\"skip_vcs\",\"source\":{\"text\":\"" + src + ".git/\"}",
          "\"kind\":\"skip_excluded\",\"source\":{\"text\":\"" + src + "gen/\"}",
          "\"kind\":\"skip_binary\",\"source\":{\"text\":\"" + src + "b.bin\"}"})
        EXPECT_NE(result.out.find(record + ",\"status\":\"done\"}"), std::string::npos) << record;
}

} // namespace
} // namespace quarvel::test
