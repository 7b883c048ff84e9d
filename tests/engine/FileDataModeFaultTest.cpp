/*
 * Runs file-data mode, which turns "cat" into "dog", against failures. Some are injected by
 * FaultFileSystem; others come from real conditions: an immutable file, a full tmpfs, special
 * files and a file too large for memory. Each test checks that a failure becomes one log line
 * naming the file and the error, and that the original stays as it was. It also checks that the
 * other files are still done and that only successful writes count as morphed. runSorted is used
 * where several files must log in name order.
 */
#include "tests/engine/FileDataModeFixture.h"
#include "tests/support/FaultFileSystem.h"
#include "tests/support/TmpfsMount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace quarvel::test {
namespace {

using Lines = std::vector<std::string>;

// Sets or clears the immutable attribute (chattr +i); false when the file
// system or the user's rights do not allow it.
bool setImmutable(const std::string& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    // The flags are read first, so that only the immutable bit is changed when they are written
    // back.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

TEST_F(FileDataTest, WriteFailureMidwayDoesNotStopTheFolder)
{
    for (const char* name : {"a", "b", "c", "d"})
        dir.write(std::string("src/") + name, "cat");
    FaultFileSystem faulty(fs);
    // Only the second rewrite fails, which is the one for b. So a, c and d are updated, 3 files
    // are morphed and 1 fails.
    faulty.failNth(FsOperation::Rewrite, 2, EIO);
    runSorted(faulty);
    EXPECT_EQ(operationLines(), (Lines{"Updated file " + src("a") + " (1 changes)",
                                       "Failed to update file " + src("b") + ": Input/output error",
                                       "Updated file " + src("c") + " (1 changes)",
                                       "Updated file " + src("d") + " (1 changes)"}));
    EXPECT_EQ(dir.read("src/b"), "cat");
    EXPECT_EQ(dir.read("src/d"), "dog");
    EXPECT_EQ(summaryMorphed(), "Morphed 3 unique files.");
    EXPECT_EQ(state.failures, 1);
}

TEST_F(FileDataTest, ImmutableFileStaysAsItWasAndItsCopyIsWritten)
{
    settings.Copy = 1;
    dir.makeDir("out");
    dir.write("src/ro.txt", "cat");
    if (!setImmutable(src("ro.txt"), true))
        GTEST_SKIP() << "chattr +i not possible here";
    run();
    // Cleared before the checks: Linux refuses to unlink an immutable file, so the folder could
    // not be removed otherwise.
    setImmutable(src("ro.txt"), false);
    EXPECT_EQ(dir.read("src/ro.txt"), "cat");
    EXPECT_EQ(dir.read("out/ro.txt"), "dog");
    EXPECT_EQ(operationLines(),
              (Lines{"Failed to update file " + src("ro.txt") + ": Operation not permitted",
                     "Created file " + out("ro.txt") + " (1 changes)"}));
    EXPECT_EQ(dir.list("src"), Lines{"ro.txt"}) << "temporary file left behind";
    EXPECT_EQ(summaryMorphed(), "Morphed 1 unique file.");
}

TEST_F(FileDataTest, FailedCopyIsLoggedAndNotCounted)
{
    settings.Copy = 1;
    dir.makeDir("out");
    dir.write("src/a", "cat");
    FaultFileSystem faulty(fs);
    // Both the in-place rewrite and the copy's write fail with ENOSPC, so nothing counts as
    // morphed and out stays empty.
    faulty.failWhen = [](FsOperation op, const std::string&) {
        return op == FsOperation::Rewrite || op == FsOperation::WriteCopy ? Status::error(ENOSPC)
                                                                          : Status::ok();
    };
    run(faulty);
    EXPECT_EQ(operationLines(),
              (Lines{"Failed to update file " + src("a") + ": No space left on device",
                     "Failed to create file " + out("a") + ": No space left on device"}));
    EXPECT_EQ(summaryMorphed(), "Morphed 0 unique files.");
    EXPECT_EQ(dir.list("out"), Lines{});
}

TEST_F(FileDataTest, FullFileSystemKeepsEveryOriginal)
{
    // A 1 MiB tmpfs over src holds three 300 KiB files, 900 KiB in all. That leaves about 124 KiB,
    // too little for a new 300 KiB content but enough for "dog".
    test::TmpfsMount tmpfs(src(""), "size=1m");
    if (!tmpfs.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    // Three large files leave too little room for a second copy of any of
    // them; the small one still fits.
    std::string large(300 * 1024, 'x');
    // One "cat" at offset 1000 gives each large file exactly one change.
    large.replace(1000, 3, "cat");
    for (const char* name : {"l1", "l2", "l3"})
        dir.write(std::string("src/") + name, large);
    dir.write("src/small", "cat");
    runSorted();
    Lines expected;
    for (const char* name : {"l1", "l2", "l3"}) {
        EXPECT_TRUE(dir.read(std::string("src/") + name) == large) << name;
        expected.push_back("Failed to update file " + src(name) + ": No space left on device");
    }
    expected.push_back("Updated file " + src("small") + " (1 changes)");
    EXPECT_EQ(operationLines(), expected);
    EXPECT_EQ(dir.read("src/small"), "dog");
    // No temporary file is left on the full file system.
    EXPECT_EQ(dir.list("src"), (Lines{"l1", "l2", "l3", "small"}));
    EXPECT_EQ(state.failures, 3);
}

TEST_F(FileDataTest, UnreadableFileIsAFailureLine)
{
    dir.write("src/a", "cat");
    dir.write("src/b", "cat");
    FaultFileSystem faulty(fs);
    // Only the first read fails, the one for a. It still counts as processed, so filesProcessed is
    // 2.
    faulty.failNth(FsOperation::Read, 1, EACCES);
    runSorted(faulty);
    EXPECT_EQ(operationLines(), (Lines{"Failed to read file " + src("a") + ": Permission denied",
                                       "Updated file " + src("b") + " (1 changes)"}));
    EXPECT_EQ(state.filesProcessed, 2);
}

TEST_F(FileDataTest, SpecialFilesAreCountedButNeverOpened)
{
    ASSERT_EQ(::mkfifo(src("fifo").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, src("sock").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // mknod usually needs privilege, so the device may be missing, and the expected lines and
    // count follow whether it was made.
    const bool device = ::mknod(src("zero").c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
    dir.write("src/zzz", "cat");
    runSorted();
    ::close(sock);
    Lines expected = {"Skipped special file " + src("fifo"), "Skipped special file " + src("sock")};
    if (device)
        expected.push_back("Skipped special file " + src("zero"));
    expected.push_back("Updated file " + src("zzz") + " (1 changes)");
    EXPECT_EQ(operationLines(), expected);
    // Special files are counted as processed but are never failures.
    EXPECT_EQ(state.filesProcessed, device ? 4 : 3);
    EXPECT_EQ(state.failures, 0);
}

TEST_F(FileDataTest, FileSwappedForAFifoAfterTheListingIsSkipped)
{
    dir.write("src/a", "cat");
    FaultFileSystem faulty(fs);
    // On the read of a, the file is replaced by a FIFO at the same path before the read goes on.
    // The engine then skips it as special, not as a failure.
    faulty.failWhen = [this](FsOperation op, const std::string& path) {
        if (op == FsOperation::Read) {
            ::unlink(path.c_str());
            ::mkfifo(path.c_str(), 0644);
        }
        return Status::ok();
    };
    run(faulty);
    EXPECT_EQ(operationLines(), Lines{"Skipped special file " + src("a")});
    EXPECT_EQ(state.failures, 0);
}

TEST_F(FileDataTest, FileTooLargeToHoldIsLeftUntouched)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator aborts instead of refusing";
#endif
    // A sparse file far larger than this machine's memory.
    const int fd = ::open(src("huge").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // 4 shifted left by 40 is 4 TiB; ftruncate makes it sparse, with no blocks written.
    const bool sized = ::ftruncate(fd, off_t{4} << 40) == 0;
    ::close(fd);
    if (!sized)
        GTEST_SKIP() << "no sparse file of 4 TiB here";
    dir.write("src/small", "cat");
    // A file system that holds whole contents in memory (the real one
    // streams them in constant memory).
    FaultFileSystem wholeContents(fs);
    runSorted(wholeContents);
    // The allocation failure is logged as a read failure with ENOMEM, and small is still updated
    // after it.
    EXPECT_EQ(operationLines(),
              (Lines{"Failed to read file " + src("huge") + ": Cannot allocate memory",
                     "Updated file " + src("small") + " (1 changes)"}));
    struct stat st;
    ASSERT_EQ(::stat(src("huge").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, off_t{4} << 40);
    // Zero blocks show that nothing was written into the sparse file.
    EXPECT_EQ(st.st_blocks, 0);
}

} // namespace
} // namespace quarvel::test
