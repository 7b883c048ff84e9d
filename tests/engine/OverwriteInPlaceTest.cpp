// A file with a second hard link is rewritten in its own inode. A write cut
// short, by a crash (the child dies in the middle of it) or by a failure,
// is undone: the old content goes back into the same inode, so both names
// show it again, and the file gets its old name back.
#include "engine/UndoJob.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/PosixFileSystem.h"
#include "report/OperationLog.h"
#include "report/UndoLogWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarvel::test {
namespace {

constexpr std::size_t kSize = 3 << 20; // three chunks of the in-place write

ino_t inodeOf(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct CutCase
{
    const char* what;
    bool crash;   // the process dies, else the write fails
    bool newName; // the rewrite also renames the file
};

class OverwriteCutShort : public ::testing::TestWithParam<CutCase>
{
protected:
    // Rewrites src/File.TXT with the journal; the second write into the
    // file's inode dies or fails with ENOSPC.
    Status rewrite()
    {
        PosixFileSystem disk;
        bool placing = false;
        int writes = 0;
        disk.setFaultHook([&](FaultPoint point, const std::string&) {
            placing = placing || point == FaultPoint::Place;
            if (point != FaultPoint::Write || !placing || ++writes < 2)
                return Status::ok();
            if (GetParam().crash)
                ::_exit(9);
            return Status::error(ENOSPC);
        });
        RunJournal journal(state.path());
        JournalingFileSystem journaled(disk, journal);
        return journaled.rewriteFile(source, target, std::string(kSize, 'n'));
    }

    TempDir dir;
    TempDir state;
    const std::string old = std::string(kSize, 'o');
    const std::string source = dir / "src/File.TXT";
    const std::string target = dir / (GetParam().newName ? "src/file.txt" : "src/File.TXT");
};

TEST_P(OverwriteCutShort, IsUndoneInTheSameInodeForEveryName)
{
    dir.write("src/File.TXT", old, 0640);
    ASSERT_EQ(::link(source.c_str(), (dir / "outside").c_str()), 0);
    const ino_t inode = inodeOf(source);
    if (GetParam().crash) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(rewrite() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(WEXITSTATUS(status), 9);
        EXPECT_NE(dir.read("outside"), old); // partly rewritten
    } else {
        EXPECT_EQ(rewrite().code(), ENOSPC);
        EXPECT_EQ(dir.read("outside"), old); // put back at once
    }

    OperationLog log;
    UndoLogWriter writer(log);
    UndoSummary summary;
    PosixFileSystem disk;
    ASSERT_TRUE(runUndo(state.path(), disk, false, writer, summary));
    EXPECT_EQ(summary.failures, 0);
    EXPECT_EQ(summary.operations, 1);
    EXPECT_EQ(dir.list("src"), std::vector<std::string>{"File.TXT"});
    EXPECT_EQ(inodeOf(source), inode);
    EXPECT_EQ(dir.read("outside"), old);
    EXPECT_EQ(dir.mode("src/File.TXT") & 07777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(Cuts, OverwriteCutShort,
                         ::testing::Values(CutCase{"Crash", true, false},
                                           CutCase{"CrashUnderANewName", true, true},
                                           CutCase{"Failure", false, false},
                                           CutCase{"FailureUnderANewName", false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace quarvel::test
