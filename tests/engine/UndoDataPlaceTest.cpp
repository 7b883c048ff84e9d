// Where a journaled run keeps old contents when the tree is on another file
// system than the journal (each a tmpfs of its own; mounting needs root):
// in the undo data folder at the top of the tree's file system, by hard
// links, gone with the journal; where that folder cannot be had, copied
// into the journal's folder up to the bound, and past it changed without
// undo data (each such file named in the log) or, when asked and refused,
// not changed at all.
#include "engine/MorphJob.h"
#include "engine/UndoJob.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/PosixFileSystem.h"
#include "report/LogWriter.h"
#include "report/OperationLog.h"
#include "report/UndoLogWriter.h"
#include "tests/support/CheckedRunFor.h"
#include "tests/support/TempDir.h"
#include "tests/support/TmpfsMount.h"

#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace quarvel::test {
namespace {

struct Answer : Confirmer
{
    explicit Answer(ConfirmResult result) : result(result) {}
    ConfirmResult confirm(const ConfirmationQuestion&) override { return result; }
    ConfirmResult result;
};

constexpr int kFiles = 5;
const std::string kUndoFolder = ".quarvel-" + std::to_string(::geteuid());

class UndoDataPlaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root";
        treeMount.emplace(tree.path(), "size=8m");
        stateMount.emplace(state.path(), "size=2m");
        ASSERT_TRUE(treeMount->mounted() && stateMount->mounted());
        for (int i = 0; i < kFiles; ++i)
            tree.write("src/f" + std::to_string(i), std::string(45000, 'a'), 0640);
    }

    // Replaces "a" by "b" (or back) in every file.
    RunSummary replace(const char* from, const char* to, Confirmer* ask = nullptr)
    {
        RunOptions options;
        options.mode = RunMode::Data;
        options.selection = {tree / "src", "*", false};
        options.pattern.text = from;
        options.pattern.replacement = to;
        options.edit.replace = true;
        options.outputs.inPlace = true;
        RunJournal journal(state.path());
        JournalingFileSystem journaled(disk, journal);
        LogWriter writer(runLog);
        WithoutUndoData without(writer, ask);
        journaled.setWithoutUndoData(&without);
        Answer yes(ConfirmResult::Yes);
        const RunSummary summary =
            runMorphJob(checkedRunFor(options, journaled), journaled, yes, writer);
        keptByCopy = journal.keptBy(KeepMethod::Copy);
        keptByLink = journal.keptBy(KeepMethod::HardLink);
        return summary;
    }
    UndoSummary undo()
    {
        OperationLog log;
        UndoLogWriter writer(log);
        UndoSummary summary;
        EXPECT_TRUE(runUndo(state.path(), disk, false, writer, summary));
        return summary;
    }
    int filesHolding(char c) const
    {
        int count = 0;
        for (int i = 0; i < kFiles; ++i)
            count += tree.read("src/f" + std::to_string(i))[0] == c ? 1 : 0;
        return count;
    }
    int logLinesStarting(const std::string& start) const
    {
        int count = 0;
        for (std::size_t i = 0; i < runLog.size(); ++i)
            count += runLog.line(i).starts_with(start) ? 1 : 0;
        return count;
    }

    TempDir tree;
    TempDir state;
    // Mounted over the two, and so taken away before them.
    std::optional<TmpfsMount> treeMount, stateMount;
    PosixFileSystem disk;
    OperationLog runLog;
    std::int64_t keptByCopy = 0;
    std::int64_t keptByLink = 0;
};

TEST_F(UndoDataPlaceTest, KeptByHardLinksOnTheTreesFileSystemAndGoneWithTheJournal)
{
    ASSERT_EQ(replace("a", "b").failures, 0);
    EXPECT_EQ(keptByLink, kFiles);
    EXPECT_EQ(keptByCopy, 0);
    EXPECT_EQ(tree.mode(kUndoFolder) & 0777, 0700u);
    ASSERT_EQ(tree.list(kUndoFolder).size(), 1u); // this run's folder

    ASSERT_EQ(replace("b", "a").failures, 0); // the next run removes the last one's
    const auto runs = tree.list(kUndoFolder);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(tree.list(kUndoFolder + "/" + runs[0]).size(), std::size_t{kFiles});

    EXPECT_EQ(undo().failures, 0);
    EXPECT_EQ(filesHolding('b'), kFiles);
    EXPECT_EQ(tree.mode("src/f0") & 07777, 0640u);
    EXPECT_TRUE(tree.list(kUndoFolder).empty());
}

struct BoundCase
{
    const char* what;
    ConfirmResult answer; // the window's; Yes to All stands for the command line's going on
    int changed;
};

class UndoDataBound : public UndoDataPlaceTest, public ::testing::WithParamInterface<BoundCase>
{
};

// The undo data folder cannot be had (a file holds its name): copies into
// the journal's 2 MB tmpfs, which allow a tenth of its free space (about
// 210 KB, so four of the five files of 45 KB).
TEST_P(UndoDataBound, CopiesStopAtTheBound)
{
    tree.write(kUndoFolder, "");
    Answer answer(GetParam().answer);
    const RunSummary run = replace("a", "b", &answer);
    EXPECT_EQ(keptByCopy, 4);
    EXPECT_EQ(filesHolding('b'), GetParam().changed);
    const bool wentOn = GetParam().changed == kFiles;
    EXPECT_EQ(logLinesStarting("Not kept for undo: " + tree / "src/f"), wentOn ? 1 : 0);
    EXPECT_EQ(run.failures, wentOn ? 0 : 1);
    EXPECT_EQ(undo().failures, 0);
    EXPECT_EQ(filesHolding('b'), wentOn ? 1 : 0); // the unkept one stays changed
}

INSTANTIATE_TEST_SUITE_P(Answers, UndoDataBound,
                         ::testing::Values(BoundCase{"GoesOn", ConfirmResult::YesAll, kFiles},
                                           BoundCase{"Refused", ConfirmResult::No, kFiles - 1}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace quarvel::test
