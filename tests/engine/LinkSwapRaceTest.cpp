// Another user who can write inside the tree swaps a folder of it with a
// symbolic link to a folder outside, over and over, while runs and their
// undos work (recursive, in place and with copies, on one thread and on
// several): whatever the timing, nothing outside the tree is ever written.
#include "engine/MorphJob.h"
#include "engine/UndoJob.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/PosixFileSystem.h"
#include "tests/support/CheckedRunFor.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace quarvel::test {
namespace {

struct Yes : Confirmer
{
    ConfirmResult confirm(const ConfirmationQuestion&) override { return ConfirmResult::Yes; }
};

struct Quiet : RunObserver, UndoObserver
{
    void operationDone(const Operation&) override {}
    void stepDone(const UndoStep&) override {}
};

// Exchanges each pair of names (renameat2 with RENAME_EXCHANGE) in a loop
// until it goes.
class LinkSwapper
{
public:
    explicit LinkSwapper(std::vector<std::pair<std::string, std::string>> pairs)
        : m_pairs(std::move(pairs)), m_thread([this] { swapUntilStopped(); })
    {
    }
    ~LinkSwapper()
    {
        m_stop = true;
        m_thread.join();
    }
    int swaps() const { return m_swaps; }

private:
    void swapUntilStopped()
    {
        while (!m_stop) {
            for (const auto& [a, b] : m_pairs)
                if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
                    ++m_swaps;
        }
    }

    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_swaps{0};
    std::thread m_thread;
};

const std::vector<std::string> kNames = {"A.TXT", "B.TXT", "C.TXT"};

class LinkSwapRace : public ::testing::TestWithParam<std::tuple<RunMode, int>>
{
protected:
    LinkSwapRace() : dir("/dev/shm")
    {
        options.mode = std::get<0>(GetParam());
        options.threads = std::get<1>(GetParam());
        options.selection = {dir / "src/", "*.*", true};
        options.pattern = {"cat", "dog", {}, false, false};
        options.edit.replace = true;
        options.nameCase = {true, true, false};
        options.outputs = {true, dir / "out/"};
    }

    // src/sub and out/sub real folders, src/swap and out/swap links to the
    // outside folder, which holds files of the same names.
    void plantTree()
    {
        for (const char* folder : {"src", "out", "outside"})
            std::filesystem::remove_all(dir / folder);
        for (const std::string& name : kNames) {
            dir.write("src/sub/" + name, "cat\n");
            dir.write("outside/" + name, "cat\n");
        }
        dir.makeDir("out/sub");
        for (const char* side : {"src/swap", "out/swap"})
            ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / side).c_str()), 0);
    }

    void runAndUndo()
    {
        Quiet quiet;
        {
            RunJournal journal(state.path());
            JournalingFileSystem journaled(disk, journal);
            runMorphJob(checkedRunFor(options, disk), journaled, yes, quiet);
        }
        UndoSummary summary;
        runUndo(state.path(), disk, false, quiet, summary);
    }

    // The same names with the same bytes, and nothing more.
    bool outsideUntouched() const
    {
        bool same = dir.list("outside") == kNames;
        for (const std::string& name : kNames)
            same = same && dir.read("outside/" + name) == "cat\n";
        return same;
    }

    TempDir dir;
    TempDir state;
    RunOptions options;
    PosixFileSystem disk;
    Yes yes;
};

TEST_P(LinkSwapRace, NothingOutsideTheTreeIsWritten)
{
    constexpr int kIterations = 75;
    int escaped = 0;
    int swaps = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        plantTree();
        {
            const LinkSwapper swapper(
                {{dir / "src/sub", dir / "src/swap"}, {dir / "out/sub", dir / "out/swap"}});
            runAndUndo();
            swaps += swapper.swaps();
        }
        escaped += outsideUntouched() ? 0 : 1;
    }
    EXPECT_EQ(escaped, 0) << "of " << kIterations << " runs and undos";
    EXPECT_GT(swaps, kIterations);
}

INSTANTIATE_TEST_SUITE_P(ModesAndJobs, LinkSwapRace,
                         ::testing::Combine(::testing::Values(RunMode::Data, RunMode::Names),
                                            ::testing::Values(1, 2)),
                         [](const auto& info) {
                             const bool data = std::get<0>(info.param) == RunMode::Data;
                             return std::string(data ? "Data" : "Names") +
                                    std::to_string(std::get<1>(info.param)) + "Jobs";
                         });

} // namespace
} // namespace quarvel::test
