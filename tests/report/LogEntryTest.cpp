/*
 * Tests that AddLogEntry and addFailure write the exact line for each entry kind and count into an
 * OperationLog. It also tests that OperationLog keeps whatever lines a LineSink writes, byte for
 * byte and in order. Each test builds a fresh log and reads its lines back by index.
 */
#include "report/LogEntry.h"

#include "report/OperationLog.h"

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// Returns the first line after checking that the log holds exactly one, so a case that writes
// extra lines fails.
std::string only(const OperationLog& log)
{
    EXPECT_EQ(log.size(), 1u);
    return std::string(log.line(0));
}

TEST(LogEntry, EveryKindBuildsItsExactLine)
{
    struct Case
    {
        LogEntryKind kind;
        std::string expected;
    };
    // The last two cases cast numbers outside the named kinds and expect just the first text, the
    // same line as Plain.
    const Case cases[] = {
        {LogEntryKind::Copied, "Copied /a/x --> /b/x"},
        {LogEntryKind::Renamed, "Renamed /a/x --> /b/x"},
        {LogEntryKind::CreatedDirectory, "Created directory /a/x"},
        {LogEntryKind::Pair, "/a/x --> /b/x"},
        {LogEntryKind::Plain, "/a/x"},
        {static_cast<LogEntryKind>(9), "/a/x"},
        {static_cast<LogEntryKind>(-1), "/a/x"},
    };
    for (const Case& c : cases) {
        OperationLog log;
        AddLogEntry(log, c.kind, "/a/x", "/b/x");
        // Streaming the kind number names the failing case in the test output.
        EXPECT_EQ(only(log), c.expected) << static_cast<int>(c.kind);
    }
}

TEST(LogEntry, CountsKeepThePluralAndAbsentCountReadsZero)
{
    OperationLog log;
    AddLogEntry(log, LogEntryKind::UpdatedFile, "/f", 1);
    AddLogEntry(log, LogEntryKind::CreatedFile, "/g", 12);
    // With no count passed, the line reads 0 changes.
    AddLogEntry(log, LogEntryKind::UpdatedFile, "/h");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.line(0), "Updated file /f (1 changes)");
    EXPECT_EQ(log.line(1), "Created file /g (12 changes)");
    EXPECT_EQ(log.line(2), "Updated file /h (0 changes)");
    // A count beyond 32 bits must print in full rather than wrapped.
    AddLogEntry(log, LogEntryKind::CreatedFile, "/big", std::int64_t{5000000000});
    EXPECT_EQ(log.line(3), "Created file /big (5000000000 changes)");
}

TEST(LogEntry, AbsentSecondTextAddsNothing)
{
    OperationLog log;
    // Without a second text, the arrow and its trailing space are still written.
    AddLogEntry(log, LogEntryKind::Copied, "/a");
    AddLogEntry(log, LogEntryKind::Renamed, "/a");
    AddLogEntry(log, LogEntryKind::Pair, "User cancelled file morph");
    EXPECT_EQ(log.line(0), "Copied /a --> ");
    EXPECT_EQ(log.line(1), "Renamed /a --> ");
    EXPECT_EQ(log.line(2), "User cancelled file morph --> ");
}

TEST(LogEntry, FailureLinesNameThePathAndWhyAndAreClearedWithTheLog)
{
    OperationLog log;
    AddLogEntry(log, LogEntryKind::Plain, "fine");
    addFailure(log, "update file", "/a/b", "Permission denied");
    // This form puts "--> target" between the path and the reason.
    addFailure(log, "rename", "/a/b", "/a/c", "File exists");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.line(1), "Failed to update file /a/b: Permission denied");
    EXPECT_EQ(log.line(2), "Failed to rename /a/b --> /a/c: File exists");
    // clear removes the failure lines along with the others.
    log.clear();
    EXPECT_TRUE(log.empty());
}

TEST(OperationLog, KeepsTheLinesWrittenIntoItWithAnyBytesInOrder)
{
    OperationLog log;
    LineSink& sink = log;
    // The explicit length 6 keeps the embedded NUL. The NUL, the high byte and the CR LF must all
    // survive inside one line.
    const std::string odd("a\0b\xff\r\n", 6);
    // An empty line still counts as a line.
    sink.writeLine("");
    sink.writeLine(odd);
    sink.writeLine("last");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.line(0), "");
    EXPECT_EQ(log.line(1), odd);
    EXPECT_EQ(log.line(2), "last");
}

} // namespace
} // namespace quarvel
