// A file of the tree with a second hard link outside it: the rewrite keeps
// the one inode, so both names show the new content (and keep the mode),
// and --undo brings the old content back to both. Without the journal the
// file is rewritten in its inode all the same.
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvel::test {
namespace {

ino_t inodeOf(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct LinkCase
{
    const char* what;
    bool lowerName; // the rewrite renames the file too
    bool journal;
};

class CliHardLink : public ::testing::TestWithParam<LinkCase>
{
protected:
    CliProcess::Env env() const { return {{"XDG_STATE_HOME", state.path()}}; }

    TempDir dir;
    TempDir state;
};

TEST_P(CliHardLink, RewriteKeepsTheInodeAndUndoBringsBothNamesBack)
{
    const LinkCase& c = GetParam();
    dir.write("src/Notes.TXT", "one alpha\n", 0640);
    ASSERT_EQ(::link((dir / "src/Notes.TXT").c_str(), (dir / "outside.txt").c_str()), 0);
    const ino_t inode = inodeOf(dir / "outside.txt");
    std::vector<std::string> run = {"--data", "--pattern", "alpha",     "--rep",
                                    "beta",   "--replace", "--in-place"};
    if (c.lowerName) {
        run.push_back("--lower-file");
        run.push_back("--lower-ext");
    }
    if (!c.journal)
        run.push_back("--no-journal");
    run.push_back(dir / "src");
    const CliResult result = runCli(run, {}, env());
    ASSERT_EQ(result.status, 0) << result.out << result.err;

    const std::string renamed = dir / (c.lowerName ? "src/notes.txt" : "src/Notes.TXT");
    EXPECT_EQ(inodeOf(renamed), inode);
    EXPECT_EQ(dir.read("outside.txt"), "one beta\n");
    EXPECT_EQ(dir.mode("outside.txt") & 07777, 0640u);
    EXPECT_EQ(dir.list("src").size(), 1u);
    if (!c.journal)
        return;
    const CliResult undone = runCli({"--undo"}, {}, env());
    EXPECT_EQ(undone.status, 0) << undone.out;
    EXPECT_NE(undone.out.find("Undid 1 of 1 operations."), std::string::npos) << undone.out;
    EXPECT_EQ(inodeOf(dir / "src/Notes.TXT"), inode);
    EXPECT_EQ(dir.read("src/Notes.TXT"), "one alpha\n");
    EXPECT_EQ(dir.read("outside.txt"), "one alpha\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, CliHardLink,
                         ::testing::Values(LinkCase{"SameName", false, true},
                                           LinkCase{"NewName", true, true},
                                           LinkCase{"NoJournal", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace quarvel::test
