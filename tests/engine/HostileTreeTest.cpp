// Runs of both modes over trees that fight back: special files, entries that
// change between the listing and the operation, paths beyond PATH_MAX, names
// too long for any folder, hard links.
#include "tests/support/EngineFixture.h"
#include "tests/support/SortedListingFileSystem.h"

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace quarvel::test {
namespace {

using Lines = std::vector<std::string>;

// Values stored into settings.SearchMode: kData for file-data mode, kNames for file-name mode.
enum Mode
{
    kData = 0,
    kNames = 1
};

// Adds path helpers, a mode setup and hooks that change the tree mid-run to the shared engine
// fixture.
class HostileTree : public ::testing::Test, protected EngineFixture
{
protected:
    // The helpers join paths by plain concatenation, so they depend on StartDir and CopyDir ending
    // in a separator.
    std::string src(const std::string& relative = "") const { return settings.StartDir + relative; }
    std::string out(const std::string& relative = "") const { return settings.CopyDir + relative; }

    // File-name mode lower-casing names, or file-data mode replacing "cat"
    // by "dog"; both in place and as copies.
    void setMode(Mode mode)
    {
        settings.SearchMode = mode;
        settings.Rename = 1;
        settings.Copy = 1;
        if (mode == kNames) {
            settings.LowerFile = 1;
            settings.LowerExt = 1;
        } else {
            settings.Pattern = "cat";
            settings.RepPattern = "dog";
        }
    }

    void runSorted()
    {
        // Wraps the fixture's file system so folders are listed in sorted order, which fixes the
        // order of the operation lines.
        SortedListingFileSystem sorted(fs);
        run(sorted);
    }

    // Changes the tree right after `folder`, a folder without subfolders, was
    // listed: the walk hands that listing to the mode, which lists it no more.
    void afterListing(const std::string& folder, std::function<void()> change)
    {
        // The hook is called at every fault point; the mutable counter makes `change` run only on
        // the first listing of `folder`, and returning ok lets every operation go on as usual.
        fs.setFaultHook(
            [folder, change, listings = 0](FaultPoint point, const std::string& path) mutable {
                if (point == FaultPoint::Listed && path == folder && ++listings == 1)
                    change();
                return Status::ok();
            });
    }

    // Replaces the regular file at `path` by a fifo with the same name.
    static void swapForFifo(const std::string& path)
    {
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
};

// A bound socket at `path` for the life of the object.
struct BoundSocket
{
    explicit BoundSocket(const std::string& path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying at most one byte less than sun_path keeps the zeroed last byte as the
        // terminator; a longer path would be cut short.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // `bound` records whether bind succeeded, which the test asserts, since a failed bind
        // would leave no socket entry in the tree.
        bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() { ::close(fd); }
    int fd;
    bool bound = false;
};

TEST_F(HostileTree, SpecialFilesAreRenamedButNeverCopiedOrOpened)
{
    // Creating a character device needs root, so the test is skipped otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    ASSERT_EQ(::mkfifo(src("FIFO").c_str(), 0644), 0);
    const BoundSocket socket(src("SOCK"));
    ASSERT_TRUE(socket.bound);
    // Reads like /dev/zero: endless, were it ever opened.
    ASSERT_EQ(::mknod(src("ZERO").c_str(), S_IFCHR | 0644, makedev(1, 5)), 0);
    dir.write("src/TEXT", "cat");
    setMode(kNames);
    runSorted();

    // Each special file is renamed, then skipped when it would be copied; only "text" is copied,
    // and "out" is created just before that first copy.
    EXPECT_EQ(operationLines(), (Lines{
                                    "Renamed " + src("FIFO") + " --> " + src("fifo"),
                                    "Skipped special file " + src("fifo"),
                                    "Renamed " + src("SOCK") + " --> " + src("sock"),
                                    "Skipped special file " + src("sock"),
                                    "Renamed " + src("TEXT") + " --> " + src("text"),
                                    "Created directory " + out(),
                                    "Copied " + src("text") + " --> " + out("text"),
                                    "Renamed " + src("ZERO") + " --> " + src("zero"),
                                    "Skipped special file " + src("zero"),
                                }));
    EXPECT_EQ(dir.list("out"), Lines{"text"});
    // All four entries count as processed files, though only one is copied.
    EXPECT_EQ(state.filesProcessed, 4);
    EXPECT_EQ(state.failures, 0);
}

TEST_F(HostileTree, FileSwappedForAFifoBeforeItIsOpenedIsSkipped)
{
    for (Mode mode : {kData, kNames}) {
        SCOPED_TRACE(mode);
        dir.write("src/A.TXT", "cat");
        dir.makeDir("out");
        // Swapped in the file-system layer itself, just before the open.
        fs.setFaultHook([](FaultPoint point, const std::string& path) {
            if (point == FaultPoint::Open)
                swapForFifo(path);
            return Status::ok();
        });
        setMode(mode);
        run();

        // In data mode the open comes first, so nothing is renamed; in name mode the rename comes
        // first and the open only at the copy.
        const Lines expected = mode == kData
                                   ? Lines{"Skipped special file " + src("A.TXT")}
                                   : Lines{"Renamed " + src("A.TXT") + " --> " + src("a.txt"),
                                           "Skipped special file " + src("a.txt")};
        EXPECT_EQ(operationLines(), expected);
        EXPECT_EQ(state.failures, 0);
        EXPECT_EQ(dir.list("out"), Lines{});
        // Removing the fifo lets the next mode start from a fresh "A.TXT".
        ASSERT_EQ(::unlink(src(mode == kData ? "A.TXT" : "a.txt").c_str()), 0);
    }
}

TEST_F(HostileTree, FileDataEntriesChangedAfterTheListingFailAndTheRunGoesOn)
{
    for (const char* name : {"deleted", "folder", "link", "pipe", "plain"})
        dir.write(std::string("src/") + name, "cat");
    dir.write("outside", "cat");
    // Each listed file is changed in a different way after the listing: deleted, replaced by a
    // folder, by a link to a file outside the tree, or by a fifo.
    afterListing(src(), [this] {
        ASSERT_EQ(::unlink(src("deleted").c_str()), 0);
        ASSERT_EQ(::unlink(src("folder").c_str()), 0);
        ASSERT_EQ(::mkdir(src("folder").c_str(), 0755), 0);
        ASSERT_EQ(::unlink(src("link").c_str()), 0);
        ASSERT_EQ(::symlink((dir / "outside").c_str(), src("link").c_str()), 0);
        swapForFifo(src("pipe"));
    });
    setMode(kData);
    // Copy is turned off so only in-place rewriting is checked.
    settings.Copy = 0;
    runSorted();

    EXPECT_EQ(operationLines(),
              (Lines{
                  "Failed to read file " + src("deleted") + ": No such file or directory",
                  "Failed to read file " + src("folder") + ": Is a directory",
                  "Skipped symbolic link " + src("link"),
                  "Skipped special file " + src("pipe"),
                  "Updated file " + src("plain") + " (1 changes)",
              }));
    EXPECT_EQ(state.filesProcessed, 5);
    // Only the two read errors count as failures; the skipped link and fifo do not.
    EXPECT_EQ(state.failures, 2);
    // The link now points outside the tree, and that file keeps "cat".
    EXPECT_EQ(dir.read("outside"), "cat");
    EXPECT_EQ(dir.list("src/folder"), Lines{});
    EXPECT_EQ(dir.list("src"), (Lines{"folder", "link", "pipe", "plain"}));
}

TEST_F(HostileTree, FileNameEntriesChangedAfterTheListingFailAndTheRunGoesOn)
{
    for (const char* name : {"DELETED", "FOLDER", "PLAIN"})
        dir.write(std::string("src/") + name, "content");
    dir.makeDir("out");
    afterListing(src(), [this] {
        // Both the rename and the copy fail for each changed entry, so two entries give four
        // failures.
        ASSERT_EQ(::unlink(src("DELETED").c_str()), 0);
        ASSERT_EQ(::unlink(src("FOLDER").c_str()), 0);
        ASSERT_EQ(::mkdir(src("FOLDER").c_str(), 0755), 0);
    });
    setMode(kNames);
    runSorted();

    const std::string gone = ": No such file or directory";
    EXPECT_EQ(
        operationLines(),
        (Lines{
            "Failed to rename " + src("DELETED") + " --> " + src("deleted") + gone,
            "Failed to copy " + src("DELETED") + " --> " + out("deleted") + gone,
            "Failed to rename " + src("FOLDER") + " --> " + src("folder") + ": Is a directory",
            "Failed to copy " + src("FOLDER") + " --> " + out("folder") + ": Is a directory",
            "Renamed " + src("PLAIN") + " --> " + src("plain"),
            "Copied " + src("plain") + " --> " + out("plain"),
        }));
    // The folder that took a listed file's place keeps its name.
    EXPECT_EQ(dir.list("src"), (Lines{"FOLDER", "plain"}));
    EXPECT_EQ(dir.list("out"), Lines{"plain"});
    EXPECT_EQ(state.failures, 4);
}

TEST_F(HostileTree, NewNameOfMoreThan255BytesIsTooLong)
{
    dir.write("src/ax", "a");
    dir.write("src/bx", "b");
    dir.makeDir("out");
    settings.SearchMode = kNames;
    settings.Rename = 1;
    settings.Copy = 1;
    settings.Replace = 1;
    settings.Pattern = "x";
    // Replacing "x" leaves the first letter, so "ax" becomes "a" followed by 255 bytes.
    settings.RepPattern = std::string(255, 'y'); // "a" + 255 bytes: one too many
    settings.Mask = "a*";
    // The mask selects only "ax", so "bx" stays for the second run.
    runSorted();
    const std::string tooLong = src("a") + std::string(255, 'y');
    EXPECT_EQ(operationLines(),
              (Lines{
                  "Failed to rename " + src("ax") + " --> " + tooLong + ": File name too long",
                  "Failed to copy " + src("ax") + " --> " + out("a") + std::string(255, 'y') +
                      ": File name too long",
              }));
    EXPECT_EQ(dir.read("src/ax"), "a");

    // 255 bytes is still a name.
    settings.Mask = "b*";
    settings.RepPattern = std::string(254, 'y');
    // "b" plus 254 bytes is exactly 255 bytes, the longest name allowed; the copy then uses that
    // new name.
    runSorted();
    const std::string longest = "b" + std::string(254, 'y');
    EXPECT_EQ(operationLines(), (Lines{
                                    "Renamed " + src("bx") + " --> " + src(longest),
                                    "Copied " + src(longest) + " --> " + out(longest),
                                }));
    EXPECT_EQ(dir.read("out/" + longest), "b");
}

TEST_F(HostileTree, InPlaceRewriteGivesEveryLinkTheNewContent)
{
    dir.write("src/a.txt", "cat");
    // A hard link shares the inode, and the mask leaves "a.bak" itself unselected.
    ASSERT_EQ(::link(src("a.txt").c_str(), src("a.bak").c_str()), 0);
    setMode(kData);
    settings.Copy = 0;
    settings.Mask = "*.txt";
    runSorted();
    EXPECT_EQ(operationLines(), Lines{"Updated file " + src("a.txt") + " (1 changes)"});
    EXPECT_EQ(dir.read("src/a.txt"), "dog");
    EXPECT_EQ(dir.read("src/a.bak"), "dog"); // the same inode
    struct stat st;
    ASSERT_EQ(::stat(src("a.bak").c_str(), &st), 0);
    // A link count of 2 shows the rewrite kept the inode instead of putting a new file at "a.txt".
    EXPECT_EQ(st.st_nlink, 2u);
}

// A tree whose deepest folder lies more than 4096 bytes below the start
// folder, made and read through folder descriptors only.
class LongPathRun : public HostileTree
{
protected:
    // Each level is a 200-byte name plus a slash, so 24 levels give 4824 bytes, beyond the
    // 4096-byte PATH_MAX.
    static constexpr int kLevels = 24;

    void SetUp() override
    {
        dir.makeDir("out");
        // Each level is made and opened relative to the previous folder's descriptor, since a full
        // path this long cannot be passed to mkdir or open.
        int fd = ::open(src().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < kLevels; ++i) {
            const std::string name = std::string(199, 'L') + std::to_string(i % 10);
            ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
            const int child = ::openat(fd, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = child;
            ASSERT_GE(fd, 0);
            m_relative += name + "/";
        }
        // The deepest folder's descriptor stays open until TearDown.
        m_deepFd = fd;
        // The sum 4096 + 200 requires the tree to go beyond PATH_MAX by more than one level.
        ASSERT_GT(src(m_relative).size(), 4096u + 200u);
        const int file = ::openat(fd, "DEEP.TXT", O_WRONLY | O_CREAT | O_CLOEXEC, 0640);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::write(file, "a cat", 5), 5);
        ::close(file);
    }
    void TearDown() override { ::close(m_deepFd); }

    // The content of `name` in `folder` + the deep chain, or "<missing>".
    std::string readBelow(const std::string& folder, const std::string& name) const
    {
        // Walks m_relative one name at a time with openat; since m_relative ends in "/", each find
        // hits a slash and the loop ends when start reaches its size. A failure at any level ends
        // the walk and gives "<missing>".
        int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        std::size_t start = 0;
        while (fd >= 0 && start < m_relative.size()) {
            const std::size_t end = m_relative.find('/', start);
            const int child = ::openat(fd, m_relative.substr(start, end - start).c_str(),
                                       O_PATH | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = child;
            start = end + 1;
        }
        const int file = fd < 0 ? -1 : ::openat(fd, name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        if (file < 0)
            return "<missing>";
        char buffer[64];
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        ::close(file);
        // At most 64 bytes are read, enough for the short contents checked here; a failed read
        // gives an empty string.
        return std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    }

    std::string m_relative;
    int m_deepFd = -1;
};

TEST_F(LongPathRun, FileDataRewritesAndCopiesBelowPathMax)
{
    setMode(kData);
    run();
    // One "Created directory" line covers the whole chain of output folders.
    EXPECT_EQ(operationLines(), (Lines{
                                    "Updated file " + src(m_relative + "DEEP.TXT") + " (1 changes)",
                                    "Created directory " + out(m_relative),
                                    "Created file " + out(m_relative + "DEEP.TXT") + " (1 changes)",
                                }));
    EXPECT_EQ(state.failures, 0);
    EXPECT_EQ(readBelow(src(), "DEEP.TXT"), "a dog");
    EXPECT_EQ(readBelow(out(), "DEEP.TXT"), "a dog");
}

TEST_F(LongPathRun, FileNameRenamesAndCopiesBelowPathMax)
{
    setMode(kNames);
    run();
    EXPECT_EQ(
        operationLines(),
        (Lines{
            "Renamed " + src(m_relative + "DEEP.TXT") + " --> " + src(m_relative + "deep.txt"),
            "Created directory " + out(m_relative),
            "Copied " + src(m_relative + "deep.txt") + " --> " + out(m_relative + "deep.txt"),
        }));
    EXPECT_EQ(state.failures, 0);
    // The rename leaves the content as it was; only the name changes.
    EXPECT_EQ(readBelow(src(), "deep.txt"), "a cat");
    EXPECT_EQ(readBelow(src(), "DEEP.TXT"), "<missing>");
    EXPECT_EQ(readBelow(out(), "deep.txt"), "a cat");
}

} // namespace
} // namespace quarvel::test
