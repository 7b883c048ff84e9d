// A file-name run killed with SIGKILL half-way: every rename it made is in
// its journal, so the undo brings every name back. A journal line the kill
// cut short is named by the undo, and every other one is reversed.
#include "engine/MorphJob.h"
#include "engine/UndoJob.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/PosixFileSystem.h"
#include "report/LogWriter.h"
#include "report/OperationLog.h"
#include "report/UndoLogWriter.h"
#include "tests/support/CheckedRunFor.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quarvel::test {
namespace {

struct Yes : Confirmer
{
    ConfirmResult confirm(const ConfirmationQuestion&) override { return ConfirmResult::Yes; }
};

constexpr int kFiles = 4000;

std::int64_t changeTime(const std::string& folder)
{
    struct stat st
    {
    };
    ::stat(folder.c_str(), &st);
    return st.st_ctim.tv_sec * 1000000000 + st.st_ctim.tv_nsec;
}

// The child's run: lower-cases every name with two jobs (renamed on a worker).
void lowerCaseNames(const TempDir& dir, const TempDir& state)
{
    RunOptions options;
    options.selection = {dir.path(), "*.*", false};
    options.nameCase = {true, true};
    options.outputs.inPlace = true;
    options.threads = 2;
    PosixFileSystem disk;
    RunJournal journal(state.path());
    JournalingFileSystem journaled(disk, journal);
    OperationLog log;
    LogWriter writer(log);
    Yes yes;
    runMorphJob(checkedRunFor(options, journaled), journaled, yes, writer);
}

// Cuts the journal's last line in half, its break included, as a kill in
// the middle of writing it leaves it: the rest of the line reads as padding.
void cutLastLine(const TempDir& state)
{
    char target[256];
    const ssize_t length = ::readlink((state / "last").c_str(), target, sizeof target);
    ASSERT_GT(length, 0);
    const std::string path = state / (std::string(target, length) + "/journal");
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    std::string text(1 << 22, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    const std::size_t end = text.rfind('\n');
    ASSERT_NE(end, std::string::npos);
    const std::size_t start = text.rfind('\n', end - 1) + 1; // 0 for the first line
    const std::size_t middle = start + (end - start) / 2;
    std::fseek(file, static_cast<long>(middle), SEEK_SET);
    const std::string zeros(end + 1 - middle, '\0');
    std::fwrite(zeros.data(), 1, zeros.size(), file);
    std::fclose(file);
}

TEST(JournalKill, EveryRenameOfAKilledRunIsUndone)
{
    for (const auto& [delayMs, cut] :
         {std::pair{0, false}, std::pair{3, false}, std::pair{3, true}}) {
        TempDir dir("/dev/shm");
        TempDir state("/dev/shm");
        for (int i = 0; i < kFiles; ++i)
            dir.write("NAME" + std::to_string(i) + ".TXT", "");
        const std::int64_t before = changeTime(dir.path());
        const pid_t child = ::fork();
        if (child == 0) {
            lowerCaseNames(dir, state);
            ::_exit(0);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (changeTime(dir.path()) == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        int renamed = 0;
        for (const std::string& name : dir.list())
            renamed += name[0] == 'n' ? 1 : 0;
        EXPECT_GT(renamed, 0);
        if (cut)
            cutLastLine(state);
        OperationLog undoLog;
        UndoLogWriter writer(undoLog);
        UndoSummary summary;
        PosixFileSystem disk;
        ASSERT_TRUE(runUndo(state.path(), disk, false, writer, summary).isOk());
        // A kill between a rename and its journal line may leave that one
        // rename out, and a line cut short one more; none other. A line cut
        // short is the journal's last, and named.
        const int lost = cut ? 2 : 1;
        EXPECT_GE(summary.reversed, renamed - lost) << "killed " << delayMs << " ms in";
        EXPECT_LE(summary.failures, cut ? 1 : 0);
        const std::string named =
            "line " + std::to_string(summary.operations) + " of the undo journal cannot be read";
        EXPECT_EQ(undoLog.size() > 1 && undoLog.line(0) == named, summary.failures == 1);
        if (cut) {
            EXPECT_EQ(summary.failures, 1);
        }
        int left = 0;
        for (const std::string& name : dir.list())
            left += name[0] == 'n' ? 1 : 0;
        EXPECT_LE(left, lost);
    }
}

} // namespace
} // namespace quarvel::test
