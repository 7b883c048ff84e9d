// The one check before a run, and the job's use of what it hands on.
#include "engine/MorphJob.h"
#include "platform/PosixFileSystem.h"
#include "platform/StateFolder.h"
#include "report/LogWriter.h"
#include "report/OperationLog.h"
#include "tests/support/ScriptedWindow.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace quarvel::test {
namespace {

// Builds a data-mode, in-place run from start that replaces case-sensitive matches of pattern with
// X; each case below changes one field of it.
RunOptions dataRun(const std::string& start, const std::string& pattern, bool regex)
{
    RunOptions options;
    options.mode = RunMode::Data;
    options.selection.startFolder = start;
    options.pattern.text = pattern;
    options.pattern.replacement = "X";
    options.pattern.regex = regex;
    options.pattern.match.matchCase = true;
    options.outputs.inPlace = true;
    return options;
}

TEST(RunCheck, RefusesWhatCannotRunAndNamesWhy)
{
    TempDir dir;
    PosixFileSystem fs;
    // A regular expression combined with whole-word matching is refused as a conflict.
    RunOptions conflict = dataRun(dir.path(), "a", true);
    conflict.pattern.match.wholeWord = true;
    RunOptions noParent = dataRun(dir.path(), "a", false);
    // The copy folder's parent is missing as well, so the copy folder cannot be made during the
    // run.
    noParent.outputs.copyFolder = dir / "missing/out";
    using Reason = RunRefusal::Reason;
    // The last case names the state folder through run-x/.. and is still refused.
    const std::pair<RunOptions, Reason> cases[] = {
        {dataRun(dir.path(), "ca(t", true), Reason::BadExpression},
        {conflict, Reason::PatternConflict},
        {noParent, Reason::NoOutputParent},
        {dataRun(stateFolder() + "run-x/..", "a", false), Reason::InStateFolder},
    };
    for (const auto& [options, reason] : cases) {
        const auto checked = checkRun(options, fs);
        ASSERT_TRUE(std::holds_alternative<RunRefusal>(checked));
        EXPECT_EQ(std::get<RunRefusal>(checked).reason, reason);
    }
    // The refusal's detail is the copy folder as checked, with the separator appended.
    EXPECT_EQ(std::get<RunRefusal>(checkRun(noParent, fs)).detail, dir / "missing/out/");
    // For ca(t the unclosed group is reported at offset 4, the end of the four-character pattern.
    EXPECT_NE(std::get<RunRefusal>(checkRun(cases[0].first, fs)).detail.find("offset 4"),
              std::string::npos);
}

TEST(RunCheck, EndsBothFoldersWithTheSeparatorAndCompilesOnce)
{
    TempDir dir;
    PosixFileSystem fs;
    std::string start = dir.path();
    // dir.path() ends with the separator; dropping it shows that the check puts it back.
    start.pop_back();
    RunOptions options = dataRun(start, "b+", true);
    options.outputs.copyFolder = dir / "out"; // missing, its parent exists
    const auto checked = checkRun(options, fs);
    ASSERT_TRUE(std::holds_alternative<CheckedRun>(checked));
    const CheckedRun& run = std::get<CheckedRun>(checked);
    EXPECT_EQ(run.options.selection.startFolder, dir.path());
    EXPECT_EQ(run.options.outputs.copyFolder, dir / "out/");
    // Only a regular-expression run carries a compiled expression; a literal pattern leaves it
    // null.
    EXPECT_NE(run.expression, nullptr);
    EXPECT_EQ(std::get<CheckedRun>(checkRun(dataRun(dir.path(), "b", false), fs)).expression,
              nullptr);
}

// The job searches with the expression it is handed: it compiles none of
// its own, so a run's expression is compiled once, by the check.
TEST(RunCheck, TheJobSearchesWithTheExpressionItIsHanded)
{
    TempDir dir;
    dir.write("f.txt", "abbc");
    PosixFileSystem fs;
    CheckedRun run = std::get<CheckedRun>(checkRun(dataRun(dir.path(), "b+", true), fs));
    // Had the job compiled this, abbc would become abbX; searching with the handed b+ gives aXc.
    run.options.pattern.text = "c"; // what the job would compile if it compiled
    OperationLog log;
    LogWriter writer(log);
    ScriptedWindow window;
    const RunSummary summary = runMorphJob(run, fs, window, writer);
    EXPECT_EQ(summary.filesMorphed, 1);
    EXPECT_EQ(dir.read("f.txt"), "aXc");
}

} // namespace
} // namespace quarvel::test
