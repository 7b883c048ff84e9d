// --diff: a dry run's diff, applied with GNU patch -p1 to a copy of the
// start folder, gives the real run's tree byte for byte, with options that
// change line structure; colour, binary files and interactive runs.
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace quarvel::test {
namespace {

namespace fs = std::filesystem;

// Maps each regular file's path, taken after the first folder.size() characters, to its bytes; a
// missing folder gives an empty map. Both sides of a comparison must spell the folder the same
// way, with or without a trailing slash.
std::map<std::string, std::string> filesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            const std::string relative = entry.path().string().substr(folder.size());
            std::ifstream in(entry.path(), std::ios::binary);
            files[relative] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

// Contents full of line ends of both kinds, matches next to them, files
// without a final line end and an empty one.
void writeTree(const TempDir& dir, const std::string& folder, unsigned seed)
{
    // A fixed seed gives identical trees under "run/" and "patched/", which the patch needs, since
    // it is made from one and applied to the other.
    std::mt19937 rng(seed);
    // "\n" appears twice, so bare line feeds are drawn twice as often as any other token.
    static const std::vector<std::string> tokens = {"cat", "Cat", "dog", "\r\n",  "\n",    "\n",
                                                    " ",   "x",   "\r",  "cat\n", "line\n"};
    for (int file = 0; file < 12; ++file) {
        std::string content;
        const int count = std::uniform_int_distribution<int>(0, 60)(rng);
        for (int i = 0; i < count; ++i)
            content +=
                tokens[std::uniform_int_distribution<std::size_t>(0, tokens.size() - 1)(rng)];
        // Files 0, 3, 6 and 9 go into Sub/. The upper-case names and ".TXT" give --lower-file and
        // --lower-ext something to rename.
        dir.write(folder + (file % 3 == 0 ? "Sub/" : "") + "F" + std::to_string(file) + ".TXT",
                  content);
    }
    dir.write(folder + "empty.TXT", "");
}

void applyPatch(const std::string& folder, const std::string& diff, const TempDir& dir)
{
    dir.write("diff.patch", diff);
    // -p1 strips the diff's a/ and b/ prefixes, -s keeps patch quiet, and 2>&1 folds its errors
    // into the captured output; std::system returns 0 only when patch succeeds.
    const std::string command =
        "patch -s -p1 -d '" + folder + "' -i '" + dir.path() + "diff.patch' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << diff;
}

struct DiffCase
{
    std::vector<std::string> options;
};

class CliDiffApplies : public ::testing::TestWithParam<DiffCase>
{
};

TEST_P(CliDiffApplies, PatchedCopyIsTheRealRunsTree)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        TempDir dir;
        writeTree(dir, "run/", seed);
        writeTree(dir, "patched/", seed);
        // The replacement holds a line end, so every match changes the line count and shifts later
        // hunk line numbers.
        std::vector<std::string> args = {"--data", "--pattern", "cat",       "--rep",
                                         "a\nb",   "--recurse", "--in-place"};
        args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
        std::vector<std::string> dry = args;
        // The dry run leaves "run" as written, so the real run at 364 starts from the same tree
        // the patch was applied to.
        dry.insert(dry.end(), {"--dry-run", "--diff", dir / "run"});
        const CliResult preview = runCli(dry);
        ASSERT_EQ(preview.status, 0) << preview.err;
        // The log must go to stderr so that stdout holds only the diff fed to patch.
        EXPECT_NE(preview.err.find("Processed"), std::string::npos) << "the log is on stderr";
        applyPatch(dir / "patched", preview.out, dir);
        args.push_back(dir / "run");
        ASSERT_EQ(runCli(args).status, 0);
        EXPECT_EQ(filesBelow(dir / "patched"), filesBelow(dir / "run")) << "seed " << seed << "\n"
                                                                        << preview.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    LineStructure, CliDiffApplies,
    ::testing::Values(
        DiffCase{{}}, DiffCase{{"--crlf-as-space", "--match-case"}}, DiffCase{{"--ignore-crlf"}},
        DiffCase{{"--prepend"}}, DiffCase{{"--append", "--context", "0"}},
        DiffCase{{"--prepend", "--append", "--lower-file", "--lower-ext"}},
        // Further rules, over the first's result: the diff is of the source.
        DiffCase{{"--regex", "--pattern", "c(at)?\\r?\\n", "--rep", "[$1]", "--context", "1"}},
        DiffCase{
            {"--pattern", "b\nx", "--rep", "", "--pattern", "dog", "--rep", "\r\n", "--prepend"}}),
    [](const ::testing::TestParamInfo<DiffCase>& info) {
        // Every character that is not a letter or digit becomes '_' and the index is appended, so
        // {"--ignore-crlf"} at index 2 is named "Options__ignore_crlf2".
        std::string name = "Options";
        for (const std::string& option : info.param.options) {
            for (const char c : option)
                name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name + std::to_string(info.index);
    });

// A file of several chunks, read ahead, with lines from empty to longer
// than any single read, changes sparse and dense, a last line without its
// line end: line numbers come from the counts taken as the stream reads.
TEST(CliDiff, LargeFileWithLongLinesPatchesExactly)
{
    TempDir dir;
    std::mt19937 rng(5);
    std::string content;
    // Lines are added until the content reaches 5 << 20 = 5242880 bytes.
    while (content.size() < (std::size_t{5} << 20)) {
        const int kind = std::uniform_int_distribution<int>(0, 99)(rng);
        // Kinds 0 and 1 (2%) give 200000-byte lines, kinds 2 to 9 give 3000 bytes, and any other
        // kind is its own length, 10 to 99.
        const std::size_t length = kind < 2    ? std::size_t{200000}
                                   : kind < 10 ? std::size_t{3000}
                                               : std::size_t(kind);
        std::string line(length, 'x');
        // Multiples of 7 get three "cat"s, other multiples of 13 one. Starts run up to length - 3,
        // so each fits, though two may overlap.
        const int matches = kind % 7 == 0 ? 3 : kind % 13 == 0 ? 1 : 0;
        for (int i = 0; i < matches; ++i)
            line.replace(std::uniform_int_distribution<std::size_t>(0, length - 3)(rng), 3, "cat");
        // Lines whose kind is a multiple of 5 end in CRLF, the rest in LF.
        content += line + (kind % 5 == 0 ? "\r\n" : "\n");
    }
    // The last line has a match and no line end.
    content += "cat at the end";
    dir.write("run/big.txt", content);
    dir.write("patched/big.txt", content);
    const CliResult preview = runCli({"--data", "--pattern", "cat", "--rep", "dog\n", "--in-place",
                                      "--dry-run", "--diff", dir / "run"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    applyPatch(dir / "patched", preview.out, dir);
    ASSERT_EQ(
        runCli({"--data", "--pattern", "cat", "--rep", "dog\n", "--in-place", dir / "run"}).status,
        0);
    // EXPECT_TRUE on == rather than EXPECT_EQ keeps a failure from printing megabytes of content.
    EXPECT_TRUE(dir.read("patched/big.txt") == dir.read("run/big.txt"));
}

TEST(CliDiff, CopiesDiffAgainstTheirSourcesAndRenamesGetHeaders)
{
    TempDir dir;
    writeTree(dir, "run/", 9);
    writeTree(dir, "patched/", 9);
    // A name with a space and capitals; 432 expects only the stem lowered under --lower-file, so
    // ".TXT" stays.
    dir.write("run/Sub/My Cat.TXT", "a cat\n");
    dir.write("patched/Sub/My Cat.TXT", "a cat\n");
    const CliResult preview =
        runCli({"--data", "--pattern", "cat", "--rep", "kitten", "--recurse", "--lower-file",
                "--copy-to", dir / "out", "--dry-run", "--diff", dir / "run"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    EXPECT_NE(preview.out.find("\ncopy from Sub/My Cat.TXT\ncopy to Sub/my cat.TXT\n"),
              std::string::npos)
        << preview.out;
    applyPatch(dir / "patched", preview.out, dir);
    ASSERT_EQ(runCli({"--data", "--pattern", "cat", "--rep", "kitten", "--recurse", "--lower-file",
                      "--copy-to", dir / "out", dir / "run"})
                  .status,
              0);
    // "patched" also keeps its unchanged originals, so only the files the run copied to "out" are
    // looked up in it.
    const auto patched = filesBelow(dir / "patched/");
    for (const auto& [relative, content] : filesBelow(dir / "out/")) {
        ASSERT_TRUE(patched.count(relative)) << relative << "\n" << preview.out;
        EXPECT_EQ(patched.at(relative), content) << relative;
    }

    // With --names and --lower-ext a pure rename gets a git rename header with similarity 100% and
    // no hunk.
    const CliResult names = runCli(
        {"--names", "--lower-file", "--recurse", "--in-place", "--dry-run", "--diff", dir / "run"});
    EXPECT_NE(names.out.find("diff --git a/Sub/My Cat.TXT b/Sub/my cat.txt\nsimilarity index 100%\n"
                             "rename from Sub/My Cat.TXT\nrename to Sub/my cat.txt\n"),
              std::string::npos)
        << names.out;
}

TEST(CliDiff, ColourMarksTheChangedBytesAndBinaryFilesAreNamed)
{
    TempDir dir;
    dir.write("run/a.txt", "one cat here\n");
    dir.write("run/b.bin", std::string("cat\0cat", 7));
    const std::vector<std::string> args = {
        "--data",     "--pattern",        "cat",       "--rep", "dog",
        "--in-place", "--include-binary", "--dry-run", "--diff"};
    std::vector<std::string> coloured = args;
    coloured.insert(coloured.end(), {"--color=always", dir / "run"});
    // NO_COLOR is set, yet --color=always still colours the output.
    const CliResult colour = runCli(coloured, {}, {{"NO_COLOR", "1"}});
    // Removed lines are red, added ones green, and the changed bytes are wrapped in reverse video
    // (7m ... 27m).
    EXPECT_NE(colour.out.find("\x1b[31m-one \x1b[7mcat\x1b[27m here\x1b[m\n"), std::string::npos)
        << colour.out;
    EXPECT_NE(colour.out.find("\x1b[32m+one \x1b[7mdog\x1b[27m here\x1b[m\n"), std::string::npos);
    // b.bin holds a NUL byte; with --include-binary it is processed, and the diff names it instead
    // of showing hunks.
    EXPECT_NE(colour.out.find("Binary files a/b.bin and b/b.bin differ\n"), std::string::npos);

    std::vector<std::string> automatic = args;
    automatic.push_back(dir / "run");
    // runCli's stdout is not a terminal, so without --color the diff has no escape codes.
    EXPECT_EQ(runCli(automatic).out.find('\x1b'), std::string::npos) << "not a terminal";
}

TEST(CliDiff, InteractiveRunShowsEachDiffBeforeItsQuestion)
{
    TempDir dir;
    dir.write("run/a.txt", "a cat\n");
    // The "n\n" on standard input refuses the one change asked about.
    const CliResult result = runCli({"--data", "--pattern", "cat", "--rep", "dog", "--in-place",
                                     "--interactive", "--diff", dir / "run"},
                                    "n\n");
    // In an interactive run both the hunk and the question are on stderr, so their positions can
    // be compared.
    const std::size_t hunk = result.err.find("-a cat\n+a dog\n");
    const std::size_t question = result.err.find("Morph file");
    ASSERT_NE(hunk, std::string::npos) << result.err;
    EXPECT_LT(hunk, question);
    EXPECT_EQ(result.out, "") << "a refused change is not in the diff";
    EXPECT_EQ(dir.read("run/a.txt"), "a cat\n");
}

} // namespace
} // namespace quarvel::test
