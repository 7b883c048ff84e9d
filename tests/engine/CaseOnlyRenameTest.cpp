// Lower-casing names on a file system that ignores letter case (a double
// that finds a name whatever its case and refuses a move onto it with
// EEXIST, as FAT does): each file is renamed through a temporary name, one
// log line apiece, and the undo brings the old names back, also after a
// crash between the two moves. A clash with another file stays a clash.
#include "engine/MorphJob.h"
#include "engine/UndoJob.h"
#include "engine/journal/JournalingFileSystem.h"
#include "platform/PosixFileSystem.h"
#include "report/LogWriter.h"
#include "report/OperationLog.h"
#include "report/UndoLogWriter.h"
#include "tests/support/CheckedRunFor.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarvel::test {
namespace {

struct Yes : Confirmer
{
    ConfirmResult confirm(const ConfirmationQuestion&) override { return ConfirmResult::Yes; }
};

// Names are found whatever their letter case; the move numbered `dieAt`
// (from 1) ends the process, as a crash would.
class CaseBlindFileSystem : public ForwardingFileSystem
{
public:
    explicit CaseBlindFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

    FileState entryState(const std::string& path) override
    {
        return inner().entryState(existingCase(path));
    }
    Status moveNoReplace(const std::string& from, const std::string& to) override
    {
        if (++moves == dieAt)
            ::_exit(9);
        if (entryState(to).exists)
            return Status::error(EEXIST);
        return inner().moveNoReplace(existingCase(from), to);
    }
    Status moveExamined(const std::string& from, const std::string& to, const FileState&) override
    {
        return moveNoReplace(from, to);
    }
    bool concurrentStaging() override { return false; }

    int moves = 0;
    int dieAt = 0;

private:
    std::string existingCase(const std::string& path)
    {
        if (inner().entryState(path).exists)
            return path;
        const std::size_t slash = path.rfind('/') + 1;
        std::vector<DirEntry> entries;
        inner().listFolder(path.substr(0, slash), "*", entries);
        for (const DirEntry& entry : entries)
            if (::strcasecmp(entry.name.c_str(), path.c_str() + slash) == 0)
                return path.substr(0, slash) + entry.name;
        return path;
    }
};

class CaseOnlyRenameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.write("src/A.TXT", "a");
        dir.write("src/B.TXT", "b");
    }

    // Lower-cases the names; in file-data mode with "a" replaced by "z".
    void lowerCase(RunMode mode = RunMode::Names)
    {
        RunOptions options;
        options.mode = mode;
        options.selection = {dir / "src", "*.*", false};
        options.nameCase = {true, true};
        options.outputs.inPlace = true;
        if (mode == RunMode::Data)
            options.pattern = {"a", "z", {}};
        RunJournal journal(state.path());
        JournalingFileSystem journaled(caseBlind, journal);
        LogWriter writer(runLog);
        Yes yes;
        runMorphJob(checkedRunFor(options, journaled), journaled, yes, writer);
    }

    UndoSummary undo()
    {
        UndoLogWriter writer(undoLog);
        UndoSummary summary;
        EXPECT_TRUE(runUndo(state.path(), caseBlind, false, writer, summary));
        return summary;
    }

    std::vector<std::string> renameLines() const
    {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < runLog.size(); ++i)
            if (runLog.line(i).starts_with("Renamed ") || runLog.line(i).starts_with("Failed"))
                lines.emplace_back(runLog.line(i));
        return lines;
    }

    TempDir dir;
    TempDir state;
    PosixFileSystem disk;
    CaseBlindFileSystem caseBlind{disk};
    OperationLog runLog, undoLog;
};

TEST_F(CaseOnlyRenameTest, RenamesThroughATemporaryNameWithOneLineAndIsUndone)
{
    lowerCase();
    EXPECT_EQ(dir.list("src"), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(renameLines(),
              (std::vector<std::string>{"Renamed " + dir / "src/A.TXT --> " + dir / "src/a.txt",
                                        "Renamed " + dir / "src/B.TXT --> " + dir / "src/b.txt"}));
    const UndoSummary summary = undo();
    EXPECT_EQ(summary.failures, 0);
    EXPECT_EQ(summary.operations, 4); // two moves a file
    EXPECT_EQ(dir.list("src"), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

TEST_F(CaseOnlyRenameTest, ContentRewrittenUnderACaseOnlyNewNameIsRenamedAfterAndUndone)
{
    lowerCase(RunMode::Data);
    // B.TXT holds no "a": it is left alone, name and all.
    EXPECT_EQ(dir.list("src"), (std::vector<std::string>{"B.TXT", "a.txt"}));
    EXPECT_EQ(dir.read("src/a.txt"), "z");
    EXPECT_TRUE(renameLines().empty()) << renameLines()[0]; // no failure either
    EXPECT_EQ(undo().failures, 0);
    EXPECT_EQ(dir.list("src"), (std::vector<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(dir.read("src/A.TXT"), "a");
}

TEST_F(CaseOnlyRenameTest, CrashBetweenTheTwoMovesIsUndone)
{
    caseBlind.dieAt = 3; // the first file's direct move, its move to the temporary name, then this
    const pid_t child = ::fork();
    if (child == 0) {
        lowerCase();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 9);
    const auto left = dir.list("src");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[1] == "A.TXT" || left[1] == "B.TXT") << left[1]; // not reached yet
    EXPECT_TRUE(left[0].starts_with(".quarvel-")) << left[0];         // under the temporary name
    caseBlind.dieAt = 0;
    EXPECT_EQ(undo().failures, 0);
    EXPECT_EQ(dir.list("src"), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

TEST_F(CaseOnlyRenameTest, AnotherFileOfTheNewNameStaysAClash)
{
    dir.write("src/a.txt", "another file");
    ::unlink((dir / "src/B.TXT").c_str());
    lowerCase();
    ASSERT_EQ(renameLines().size(), 1u);
    EXPECT_TRUE(renameLines()[0].ends_with("File exists")) << renameLines()[0];
    EXPECT_EQ(dir.read("src/A.TXT"), "a");
    EXPECT_EQ(dir.read("src/a.txt"), "another file");
}

} // namespace
} // namespace quarvel::test
