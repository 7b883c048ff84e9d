/*
 * Tests the count of files a run will process, its background form CountAhead, and ProgressBoard.
 * Each count is taken through a CheckedRun built from the fixture's options, so it uses the same
 * selection the run itself would use.
 */
#include "engine/run/CountAhead.h"

#include "engine/MorphJob.h"
#include "platform/PosixFileSystem.h"
#include "report/LogWriter.h"
#include "report/OperationLog.h"
#include "tests/support/CheckedRunFor.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace quarvel::test {
namespace {

// A tree with files the mask takes and leaves, a version-control folder,
// an excluded folder and an output folder inside the start folder.
class CountAheadTest : public ::testing::Test
{
protected:
    CountAheadTest()
    {
        for (const char* file : {"a.txt", "b.log", "sub/c.txt", "sub/deeper/d.txt", ".git/e.txt",
                                 "skip/f.txt", "out/g.txt"})
            dir.write(std::string("src/") + file, "x");
        options.selection.startFolder = dir / "src/";
        options.selection.mask = "*.txt";
        options.selection.recurse = true;
        options.selection.exclude = {"skip/"};
        options.outputs.copyFolder = dir / "src/out/";
    }

    TempDir dir;
    RunOptions options;
    PosixFileSystem fs;
    std::atomic<bool> stop{false};
};

TEST_F(CountAheadTest, CountsTheFilesTheWalkWillProcess)
{
    // Six files match *.txt, but .git/e, skip/f (excluded) and out/g (the copy folder) are not
    // walked, which leaves 3.
    EXPECT_EQ(countFilesAhead(checkedRunFor(options, fs), stop), 3); // a, sub/c, sub/deeper/d
    options.selection.recurse = false;
    // Without recursion only the start folder's a.txt is taken.
    EXPECT_EQ(countFilesAhead(checkedRunFor(options, fs), stop), 1);
    options.selection.mask = "*.*";
    // With *.* the start folder gives a.txt and b.log.
    EXPECT_EQ(countFilesAhead(checkedRunFor(options, fs), stop), 2);
    stop = true;
    // With stop already set, the count gives -1 rather than a number.
    EXPECT_EQ(countFilesAhead(checkedRunFor(options, fs), stop), -1);
}

TEST_F(CountAheadTest, TheCountGoesOnTheBoardWhenTheTreeIsCounted)
{
    ProgressBoard board;
    const CheckedRun run = checkedRunFor(options, fs);
    // A zero delay starts counting at once. The loop polls at most 500 times 10 ms while
    // filesInTree is still negative, meaning not yet counted.
    const CountAhead counting(run, board, std::chrono::milliseconds(0));
    for (int i = 0; i < 500 && board.snapshot().filesInTree < 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(board.snapshot().filesInTree, 3);
}

// A run with a board: the files processed and the last file under way are
// on the board (the count may not be done before so small a run ends).
TEST_F(CountAheadTest, ARunPutsItsProgressOnTheBoard)
{
    PosixFileSystem fs;
    options.mode = RunMode::Names;
    options.outputs.copyFolder.reset();
    // With no copy folder, out/ is excluded by hand, so the run takes the same three files as the
    // count.
    options.selection.exclude = {"skip/", "out/"};
    OperationLog log;
    LogWriter writer(log);
    struct Yes : Confirmer
    {
        ConfirmResult confirm(const ConfirmationQuestion&) override { return ConfirmResult::Yes; }
    } yes;
    ProgressBoard board;
    const RunSummary summary = runMorphJob(checkedRunFor(options, fs), fs, yes, writer, {}, &board);
    const ProgressBoard::Snapshot end = board.snapshot();
    EXPECT_EQ(summary.filesProcessed, 3);
    EXPECT_EQ(end.filesProcessed, 3);
    // The walk visits the start folder last, so the last file started is a.txt.
    EXPECT_EQ(end.currentFile, "a.txt") << "the start folder's files come last";
}

TEST(ProgressBoardTest, OnlyALargeFileShowsItsBytes)
{
    ProgressBoard board;
    // A read below kLargeFile with no large file under way adds nothing to bytesRead.
    board.read(ProgressBoard::kLargeFile - 1);
    EXPECT_EQ(board.snapshot().bytesRead, 0);
    board.fileStarted(7, "sub/", "small.txt");
    board.largeFileStarted("", "big.iso");
    board.read(ProgressBoard::kLargeFile);
    EXPECT_EQ(board.snapshot().bytesRead, ProgressBoard::kLargeFile);
    EXPECT_EQ(board.snapshot().currentFile, "big.iso") << "while it is read";
    board.read(0);
    // read(0) gives the current file back as the folder plus name passed to fileStarted.
    EXPECT_EQ(board.snapshot().currentFile, "sub/small.txt");
}

} // namespace
} // namespace quarvel::test
