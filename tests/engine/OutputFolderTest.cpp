/*
 * Tests RunContext's output-folder creation and its Progress counter. The fixture builds one
 * RunContext on first use from the test's options, a real POSIX file system, a scripted window
 * that hands out queued answers, and a log writer over an in-memory operation log. Each test calls
 * ensure with a path relative to a base, which defaults to the out folder made by the constructor.
 * It then checks the disk, the logged lines and the questions that were asked.
 */
#include "engine/run/RunContext.h"
#include "platform/PosixFileSystem.h"
#include "report/LogWriter.h"
#include "report/OperationLog.h"
#include "tests/support/ScriptedWindow.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace quarvel {
namespace {

struct OutputFolderTest : ::testing::Test
{
    OutputFolderTest() { dir.makeDir("out"); }

    int ensure(const std::string& relative, const std::string& base = "")
    {
        // Turns EnsureFolder's truth value into 1 or 0; an empty relative path asks for the base
        // folder itself.
        return run().EnsureFolder(base.empty() ? dir / "out/" : base, relative) ? 1 : 0;
    }
    // Made at first use, after the test has set the options.
    RunContext& run()
    {
        if (!context)
            context = std::make_unique<RunContext>(options, fs, window, logWriter);
        return *context;
    }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < log.size(); ++i)
            out.emplace_back(log.line(i));
        return out;
    }

    test::TempDir dir;
    RunOptions options;
    OperationLog log;
    // Declared after log, so log is already constructed when the writer is given it.
    LogWriter logWriter{log};
    test::ScriptedWindow window;
    PosixFileSystem fs;
    // Declared last, so the context is destroyed before the file system, window and writer it was
    // built with.
    std::unique_ptr<RunContext> context;
};

TEST_F(OutputFolderTest, AnExistingFolderIsAcceptedWithoutQuestionOrLog)
{
    options.interactive = true;
    EXPECT_NE(ensure(""), 0);
    EXPECT_TRUE(window.questions.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(OutputFolderTest, AMissingFolderWithItsParentIsCreatedInOneStep)
{
    EXPECT_NE(ensure("a/"), 0);
    EXPECT_TRUE(dir.exists("out/a"));
    // The single log line names the folder with its trailing separator.
    EXPECT_EQ(lines(), std::vector<std::string>{"Created directory " + dir / "out/a/"});
}

TEST_F(OutputFolderTest, MissingLevelsAreCreatedOutsideInWithOneLogLine)
{
    EXPECT_NE(ensure("a/b/c/"), 0);
    EXPECT_TRUE(dir.exists("out/a/b/c"));
    EXPECT_EQ(lines(), std::vector<std::string>{"Created directory " + dir / "out/a/b/c/"});
}

TEST_F(OutputFolderTest, AMissingCopyDirWithItsParentIsCreated)
{
    EXPECT_NE(ensure("", dir / "fresh/"), 0);
    EXPECT_TRUE(dir.exists("fresh"));
    EXPECT_EQ(lines(), std::vector<std::string>{"Created directory " + dir / "fresh/"});
}

// A deeper folder first (the walk goes depth first): the missing base is
// made as one more level, and the one line names the wanted folder.
TEST_F(OutputFolderTest, AMissingCopyDirIsMadeAsOneMoreLevelBelowItsParent)
{
    EXPECT_NE(ensure("a/b/", dir / "fresh/"), 0);
    EXPECT_TRUE(dir.exists("fresh/a/b"));
    // Both fresh/ and fresh/a/b/ are made by this one call, yet only the wanted folder is logged.
    EXPECT_EQ(lines(), std::vector<std::string>{"Created directory " + dir / "fresh/a/b/"});
}

TEST_F(OutputFolderTest, AFolderThatCannotBeCreatedIsAFailureNotASuccess)
{
    // The base folder is never created here, so nothing below a missing
    // base can be made: the run logs a failure and skips the copy.
    EXPECT_EQ(ensure("a/", dir / "missing/base/"), 0);
    // Nothing is left on disk, not even the first missing level.
    EXPECT_FALSE(dir.exists("missing"));
    EXPECT_EQ(lines(),
              std::vector<std::string>{"Failed to create directory " + dir / "missing/base/a/" +
                                       ": No such file or directory"});
    // The failed creation counts once in the run's failures.
    EXPECT_EQ(run().failures(), 1);
}

TEST_F(OutputFolderTest, InteractiveAsksEveryTimeAndNoCreatesNothing)
{
    options.interactive = true;
    // Answers are used one per question, in order: two refusals, then a yes.
    window.answers = {ConfirmResult::No, ConfirmResult::No, ConfirmResult::Yes};
    EXPECT_EQ(ensure("a/"), 0);
    EXPECT_EQ(ensure("a/"), 0);
    EXPECT_FALSE(dir.exists("out/a"));
    EXPECT_TRUE(log.empty());
    // A refusal is not remembered: the third call asks again and, answered yes, creates the
    // folder.
    EXPECT_NE(ensure("a/"), 0);
    ASSERT_EQ(window.questions.size(), 3u);
    EXPECT_EQ(window.questions[0], "Create Directory\r\n" + dir / "out/a/");
    EXPECT_TRUE(dir.exists("out/a"));
}

TEST_F(OutputFolderTest, AfterCancelAllExistingIsFineAndMissingIsRefusedSilently)
{
    options.interactive = true;
    window.answers = {ConfirmResult::CancelAll};
    EXPECT_FALSE(run().confirm({"Morph file", std::nullopt, std::nullopt}));
    log.clear();
    // After CancelAll an existing base is still accepted, while a missing folder returns 0 with
    // nothing created or logged.
    EXPECT_NE(ensure(""), 0);
    EXPECT_EQ(ensure("a/"), 0);
    EXPECT_FALSE(dir.exists("out/a"));
    EXPECT_TRUE(log.empty());
}

TEST(Progress, CyclesInStepsOfThreeAndNeverPassesTheTop)
{
    Progress progress;
    std::vector<int> seen;
    for (int i = 0; i < 80; ++i)
        seen.push_back(progress.step());
    // Each step adds three, so the first call already reports 3.
    EXPECT_EQ(seen[0], 3);
    for (int position : seen) {
        EXPECT_GE(position, 0);
        EXPECT_LE(position, 100);
    }
    // After 33 steps the position is 33 × 3 = 99, the last multiple of three below the top.
    EXPECT_EQ(seen[32], 99);
    EXPECT_EQ(seen[33], 0); // 102 would pass the top: start again at 0
}

TEST(Progress, AStepFromExactlyOneHundredLeavesZero)
{
    Progress progress;
    progress.setPosition(100);
    EXPECT_EQ(progress.step(), 0);
    progress.setPosition(97);
    // From 97 the step lands exactly on 100, which is allowed; only the next one, 103, wraps to 0.
    EXPECT_EQ(progress.step(), 100);
    EXPECT_EQ(progress.step(), 0);
}

} // namespace
} // namespace quarvel
