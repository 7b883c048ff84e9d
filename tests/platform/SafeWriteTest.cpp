/*
 * Exercises rewriteFile and writeCopy of PosixFileSystem, with each case run once per
 * temporary-file kind. A fault hook makes a chosen step return ENOSPC. The cases then check that
 * the original content and mode survive and that no temporary file is left. Other cases check that
 * owner and mode are kept and that copies are narrowed. They also check that links, fifos, folders
 * and existing names are refused, that names over 255 bytes are rejected and that temporaries stay
 * out of listings.
 */
#include "platform/PosixFileSystem.h"
#include "platform/TemporaryName.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TmpfsMount.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvel {
namespace {

using test::TempDir;
using Names = std::vector<std::string>;

// Every case runs with O_TMPFILE temporary files and with named ones.
class SafeWrite : public ::testing::TestWithParam<bool>
{
protected:
    // The parameter is applied in the fixture constructor, so it holds before any test body writes
    // a file.
    SafeWrite() { fs.setAnonymousTemporaryFiles(GetParam()); }

    // Makes every call at `point` fail with ENOSPC.
    void failAt(FaultPoint failing)
    {
        // The point is captured by value, so the hook stays valid after failAt returns. Every
        // other fault point gets an ok status and proceeds normally.
        fs.setFaultHook([failing](FaultPoint point, const std::string&) {
            return point == failing ? Status::error(ENOSPC) : Status::ok();
        });
    }

    // Members are built in order and destroyed in reverse, so the 022 umask is set before the
    // folder and file system exist and stays in force until they are gone.
    test::ScopedUmask umask{022};
    TempDir dir;
    PosixFileSystem fs;
};

// The name generator turns the true and false runs into readable suffixes "Anonymous" and "Named".
INSTANTIATE_TEST_SUITE_P(TemporaryFiles, SafeWrite, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Anonymous" : "Named"; });

TEST_P(SafeWrite, RewriteInPlaceKeepsModeAndLeavesOnlyTheFile)
{
    // 0444 checks that a read-only file can still be rewritten in place without losing its mode.
    for (const unsigned mode : {0600u, 0755u, 0444u, 0640u}) {
        dir.write("f.txt", "old content", mode);
        ASSERT_TRUE(fs.rewriteFile(dir / "f.txt", dir / "f.txt", "new")) << std::oct << mode;
        EXPECT_EQ(dir.read("f.txt"), "new");
        EXPECT_EQ(dir.mode("f.txt"), mode);
        // A listing of exactly one name proves no temporary file remains after the rewrite.
        EXPECT_EQ(dir.list(), Names{"f.txt"});
    }
    fs.syncWritten();
}

TEST_P(SafeWrite, RewriteKeepsOwnerAndThenSetIdBits)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "changing a file's owner needs root";
    dir.write("tool", "old", 0644);
    // The file is handed to a non-root owner and group, so keeping them is observable.
    ASSERT_EQ(::chown((dir / "tool").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod((dir / "tool").c_str(), 06755), 0);
    ASSERT_TRUE(fs.rewriteFile(dir / "tool", dir / "tool", "new"));
    struct stat st;
    ASSERT_EQ(::stat((dir / "tool").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 06755u); // chown before chmod kept the set-ID bits
}

TEST_P(SafeWrite, InjectedFailureLeavesTheOriginalAndNoTemporaryFile)
{
    // Both fault points are tried against all three calls: a rewrite in place, a rewrite under a
    // new name and a copy onto the same path. Each call must fail with the injected code.
    for (const FaultPoint point : {FaultPoint::Write, FaultPoint::Place}) {
        dir.write("f.txt", "original", 0600);
        failAt(point);
        EXPECT_EQ(fs.rewriteFile(dir / "f.txt", dir / "f.txt", "replacement").code(), ENOSPC);
        EXPECT_EQ(fs.rewriteFile(dir / "f.txt", dir / "g.txt", "replacement").code(), ENOSPC);
        EXPECT_EQ(fs.writeCopy(dir / "f.txt", dir / "f.txt", "replacement").code(), ENOSPC);
        EXPECT_EQ(dir.read("f.txt"), "original");
        EXPECT_EQ(dir.mode("f.txt"), 0600u);
        // The single-entry listing also shows that the failed rewrite to g.txt left nothing
        // behind.
        EXPECT_EQ(dir.list(), Names{"f.txt"});
    }
}

TEST_P(SafeWrite, SourceThatCannotGoTakesTheNewFileAway)
{
    dir.write("NOTES.TXT", "original");
    // The new file is already written when removing the source fails. The rewrite must then delete
    // it, so only the original name remains.
    failAt(FaultPoint::RemoveSource);
    EXPECT_EQ(fs.rewriteFile(dir / "NOTES.TXT", dir / "notes.txt", "new").code(), ENOSPC);
    EXPECT_EQ(dir.list(), Names{"NOTES.TXT"});
    EXPECT_EQ(dir.read("NOTES.TXT"), "original");
}

TEST_P(SafeWrite, RewriteUnderNewNameLeavesOneFile)
{
    dir.write("NOTES.TXT", "original", 0750);
    ASSERT_TRUE(fs.rewriteFile(dir / "NOTES.TXT", dir / "notes.txt", "new"));
    EXPECT_EQ(dir.list(), Names{"notes.txt"});
    EXPECT_EQ(dir.read("notes.txt"), "new");
    EXPECT_EQ(dir.mode("notes.txt"), 0750u);
}

TEST_P(SafeWrite, RewriteNeverReplacesAnotherFileOfTheNewName)
{
    dir.write("NOTES.TXT", "source");
    dir.write("notes.txt", "someone else's");
    // EEXIST: the rename target is never overwritten, even though it differs from the source only
    // in letter case.
    EXPECT_EQ(fs.rewriteFile(dir / "NOTES.TXT", dir / "notes.txt", "new").code(), EEXIST);
    EXPECT_EQ(dir.read("NOTES.TXT"), "source");
    EXPECT_EQ(dir.read("notes.txt"), "someone else's");
    EXPECT_EQ(dir.list(), (Names{"NOTES.TXT", "notes.txt"}));
}

TEST_P(SafeWrite, RewriteRefusesWhatIsNotARegularFile)
{
    dir.write("target", "content");
    ASSERT_EQ(::symlink("target", (dir / "link").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // A link and a fifo get the project's own codes, while a missing source gives ENOENT. The link
    // still reads the target's old content, so it was not followed.
    EXPECT_EQ(fs.rewriteFile(dir / "link", dir / "link", "new").code(), Status::kIsSymbolicLink);
    EXPECT_EQ(fs.rewriteFile(dir / "fifo", dir / "fifo", "new").code(), Status::kNotRegularFile);
    EXPECT_EQ(fs.rewriteFile(dir / "gone", dir / "gone", "new").code(), ENOENT);
    EXPECT_EQ(dir.read("link"), "content");
    EXPECT_EQ(dir.list(), (Names{"fifo", "link", "target"}));
}

// A file with a second link is rewritten in its own inode: both names see
// the new content (a shorter one cut to its length), and the mode stays.
TEST_P(SafeWrite, HardLinkedFileIsRewrittenInItsOwnInode)
{
    dir.write("a", "old content", 0640);
    ASSERT_EQ(::link((dir / "a").c_str(), (dir / "b").c_str()), 0);
    ASSERT_TRUE(fs.rewriteFile(dir / "a", dir / "a", "new"));
    EXPECT_EQ(dir.read("a"), "new");
    EXPECT_EQ(dir.read("b"), "new");
    EXPECT_EQ(dir.mode("b") & 07777, 0640u);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"a", "b"})); // no temporary file left
}

TEST_P(SafeWrite, CopyIsNeverWiderThanItsSource)
{
    struct Case
    {
        unsigned source, copy;
    };
    // The umask is 022; set-ID bits never pass to a copy, which we own.
    for (const Case c : {Case{0600, 0600}, Case{0755, 0755}, Case{0666, 0644}, Case{04755, 0755},
                         Case{0400, 0400}}) {
        // For example, a 0666 source gives 0644 under the 022 umask, 04755 loses its set-ID bit to
        // become 0755, and 0400 stays 0400.
        dir.write("src", "x", c.source);
        dir.write("out", "previous copy", 0666); // replaced, its bits not kept
        ASSERT_TRUE(fs.writeCopy(dir / "src", dir / "out", "copy")) << std::oct << c.source;
        EXPECT_EQ(dir.read("out"), "copy");
        EXPECT_EQ(dir.mode("out"), c.copy) << std::oct << c.source;
        // A target that did not exist before must get the same mode as a replaced one.
        ASSERT_TRUE(fs.writeCopy(dir / "src", dir / "fresh", "copy"));
        EXPECT_EQ(dir.mode("fresh"), c.copy) << std::oct << c.source;
        ::unlink((dir / "fresh").c_str());
    }
    // A source that cannot be examined gives an ordinary new file.
    ASSERT_TRUE(fs.writeCopy(dir / "missing", dir / "lost", "copy"));
    // 0644 is what the fixture's 022 umask leaves of 0666.
    EXPECT_EQ(dir.mode("lost"), 0644u);
}

TEST_P(SafeWrite, CopyNeverReplacesALinkOrAFolder)
{
    dir.write("src", "x");
    dir.write("elsewhere", "kept");
    ASSERT_EQ(::symlink("elsewhere", (dir / "link").c_str()), 0);
    dir.makeDir("folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    EXPECT_EQ(fs.writeCopy(dir / "src", dir / "link", "new").code(), Status::kIsSymbolicLink);
    // A folder gives the plain EISDIR errno, unlike the link and fifo cases.
    EXPECT_EQ(fs.writeCopy(dir / "src", dir / "folder", "new").code(), EISDIR);
    EXPECT_EQ(fs.writeCopy(dir / "src", dir / "fifo", "new").code(), Status::kNotRegularFile);
    // The zeroed buffer and the size minus one keep readlink's result terminated for EXPECT_STREQ.
    char target[64] = {};
    ASSERT_GT(::readlink((dir / "link").c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "elsewhere");
    EXPECT_EQ(dir.read("elsewhere"), "kept");
    EXPECT_EQ(dir.list(), (Names{"elsewhere", "fifo", "folder", "link", "src"}));
}

TEST_P(SafeWrite, NameLongerThan255BytesIsTooLong)
{
    dir.write("src", "original");
    // 256 bytes is one over the 255-byte limit of a single name; the 255-byte name below succeeds.
    const std::string longName(256, 'n');
    const Status rewritten = fs.rewriteFile(dir / "src", dir / longName, "new");
    EXPECT_EQ(rewritten.code(), ENAMETOOLONG);
    EXPECT_EQ(rewritten.message(), "File name too long");
    EXPECT_EQ(fs.writeCopy(dir / "src", dir / longName, "new").code(), ENAMETOOLONG);
    EXPECT_EQ(dir.list(), Names{"src"});
    EXPECT_EQ(dir.read("src"), "original");

    ASSERT_TRUE(fs.rewriteFile(dir / "src", dir / std::string(255, 'n'), "new"));
    EXPECT_EQ(dir.list(), Names{std::string(255, 'n')});
}

TEST_P(SafeWrite, TemporaryFileIsHiddenFromListingsWhileWritten)
{
    dir.write("f.txt", "original");
    Names seenRaw;
    std::vector<DirEntry> listed;
    // The hook fires at Place, just before the temporary takes the file's name. It records both
    // the raw listing and listFolder's view at that moment.
    fs.setFaultHook([&](FaultPoint point, const std::string&) {
        if (point == FaultPoint::Place) {
            seenRaw = dir.list();
            fs.listFolder(dir.path(), "*", listed);
        }
        return Status::ok();
    });
    ASSERT_TRUE(fs.rewriteFile(dir / "f.txt", dir / "f.txt", "new"));
    // A named temporary file is there (an anonymous one has no name yet),
    // but listings never show it.
    ASSERT_EQ(seenRaw.size(), GetParam() ? 1u : 2u);
    if (!GetParam()) {
        EXPECT_TRUE(isTemporaryName(seenRaw[0])) << seenRaw[0];
    }
    EXPECT_EQ(listed.size(), 3u); // ".", "..", "f.txt"
}

TEST_P(SafeWrite, FullFileSystemLeavesTheOriginal)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    dir.makeDir("small");
    // A 1 MiB tmpfs holds the 700 KiB original but not a second 700 KiB file beside it, so both
    // writes run out of space.
    test::TmpfsMount tmpfs(dir / "small", "size=1m");
    if (!tmpfs.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string original(700 * 1024, 'o');
    dir.write("small/big", original, 0600);
    const std::string replacement(700 * 1024, 'r');

    EXPECT_EQ(fs.rewriteFile(dir / "small/big", dir / "small/big", replacement).code(), ENOSPC);
    EXPECT_EQ(fs.writeCopy(dir / "small/big", dir / "small/copy", replacement).code(), ENOSPC);
    EXPECT_EQ(dir.read("small/big"), original);
    EXPECT_EQ(dir.mode("small/big"), 0600u);
    // The failed copy must leave no partial file beside the original.
    EXPECT_EQ(dir.list("small"), Names{"big"});
}

} // namespace
} // namespace quarvel
