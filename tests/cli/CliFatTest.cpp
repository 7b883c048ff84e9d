// Lower-casing names on a FAT file system (an image mounted through FUSE with
// fusefat, whose names ignore letter case): every file is renamed, one log
// line apiece, and --undo brings the old names back; a content rewritten
// under such a name too (a file system without owners or permission bits
// of its own). Skipped where FUSE,
// fusefat or mkfs.fat is missing or the mount is refused.
#include "tests/cli/CliProcess.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvel::test {
namespace {

bool commandExists(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

dev_t deviceOf(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_dev : 0;
}

// A small FAT image mounted at `mount` for as long as the object lives;
// `reason` says why it could not be.
class FatMount
{
public:
    explicit FatMount(const TempDir& dir) : m_image(dir / "fat.img"), m_mount(dir / "mnt")
    {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            reason = "no usable /dev/fuse";
            return;
        }
        if (!commandExists("fusefat") || !commandExists("mkfs.fat")) {
            reason = "fusefat or mkfs.fat is not installed (scripts/setup-deps)";
            return;
        }
        ::mkdir(m_mount.c_str(), 0700);
        // use_ino: the inode numbers are fusefat's own, the same for every
        // letter case of a name. entry_timeout=0: the kernel keeps a FUSE
        // file system's names case by case, so a name looked up in one case
        // would otherwise still be found for a second after the file moved.
        const std::string made = "mkfs.fat -C " + m_image + " 2048 >/dev/null 2>&1 && fusefat -o " +
                                 "rw+,use_ino,entry_timeout=0 " + m_image + " " + m_mount +
                                 " >/dev/null 2>&1";
        if (std::system(made.c_str()) != 0 || deviceOf(m_mount) == deviceOf(dir.path()))
            reason = "mounting the FAT image through FUSE was refused";
        else
            mounted = true;
    }
    ~FatMount()
    {
        if (mounted && std::system(("fusermount -u " + m_mount + " >/dev/null 2>&1").c_str()) != 0)
            ADD_FAILURE() << "could not unmount " << m_mount;
    }

    bool mounted = false;
    std::string reason;

private:
    std::string m_image;
    std::string m_mount;
};

// A FAT image mounted for each test, its own state folder for the journal.
class CliFat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fat.mounted)
            GTEST_SKIP() << fat.reason;
    }

    TempDir dir;
    TempDir state;
    FatMount fat{dir};
    const CliProcess::Env env = {{"XDG_STATE_HOME", state.path()}};
};

// Dates a file back to 2001, so that a rename that stamps its time is seen.
void dateBack(const std::string& path)
{
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST_F(CliFat, CaseOnlyRenamesWorkAndAreUndone)
{
    dir.write("mnt/A.TXT", "first");
    dir.write("mnt/B.TXT", "second");
    dateBack(dir / "mnt/A.TXT");
    dateBack(dir / "mnt/B.TXT");
    const CliResult run =
        runCli({"--names", "--lower-file", "--lower-ext", "--in-place", dir / "mnt"}, {}, env);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Renamed " + dir / "mnt/A.TXT --> " + dir / "mnt/a.txt\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(dir.list("mnt"), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(dir.read("mnt/a.txt"), "first");

    // A rename stamps a FAT file's time (fusefat's does): the run records
    // the file as its move left it, and the undo's second move, out of the
    // temporary name, is checked against the undo's own first move. The
    // dry run counts its moves as made: it says what the undo then does.
    ::sleep(2); // past FAT's two-second stamps
    const CliResult dry = runCli({"--undo", "--dry-run"}, {}, env);
    const CliResult undone = runCli({"--undo"}, {}, env);
    EXPECT_EQ(undone.status, 0) << undone.out;
    EXPECT_EQ(dry.out, undone.out);
    EXPECT_EQ(dir.list("mnt"), (std::vector<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(dir.read("mnt/B.TXT"), "second");
}

TEST_F(CliFat, ContentRewrittenUnderACaseOnlyNewNameIsUndone)
{
    dir.write("mnt/A.TXT", "old text");
    const CliResult run = runCli({"--data", "--pattern", "old", "--rep", "new", "--lower-file",
                                  "--lower-ext", "--in-place", dir / "mnt"},
                                 {}, env);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The old content is kept in the undo data folder at the top of the image.
    const std::string undoData = ".quarvel-" + std::to_string(::geteuid());
    EXPECT_EQ(dir.list("mnt"), (std::vector<std::string>{undoData, "a.txt"}));
    EXPECT_EQ(dir.read("mnt/a.txt"), "new text");

    // The undo's move back under the old name stamps the file anew: the
    // rewrite's reversal checks it against that move, not the run's record.
    ::sleep(2);
    const CliResult undone = runCli({"--undo"}, {}, env);
    EXPECT_EQ(undone.status, 0) << undone.out;
    EXPECT_EQ(dir.list("mnt"), (std::vector<std::string>{undoData, "A.TXT"}));
    EXPECT_EQ(dir.read("mnt/A.TXT"), "old text");
}

} // namespace
} // namespace quarvel::test
