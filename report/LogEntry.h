#pragma once

#include "engine/Operation.h"
#include "engine/RunObserver.h"
#include "engine/UndoJob.h"
#include "report/LineSink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quarvel {

// Every line of the logs is formed here: what the words of a record are and
// how a line is put together. The printers only decide when a line is due.

// The kind of a log line; any other value builds the line as Plain does.
enum class LogEntryKind : int
{
    Copied = 0,           // "Copied " + T + " --> " + X
    Renamed = 1,          // "Renamed " + T + " --> " + X
    CreatedDirectory = 2, // "Created directory " + T
    UpdatedFile = 3,      // "Updated file %s (%d changes)"
    CreatedFile = 4,      // "Created file %s (%d changes)"
    Pair = 5,             // T + " --> " + X
    Plain = 6,            // T
};

// The single former of the log's lines, each written into `log`. X is a
// second text for kinds 0, 1 and 5 and a count for kinds 3 and 4; an absent
// second text adds nothing and an absent count reads 0.
void AddLogEntry(LineSink& log, LogEntryKind kind, std::string_view text);
void AddLogEntry(LineSink& log, LogEntryKind kind, std::string_view text, std::string_view second);
void AddLogEntry(LineSink& log, LogEntryKind kind, std::string_view text, std::int64_t count);

// Failure lines: "Failed to <action> <path>: <reason>" and
// "Failed to <action> <path> --> <path>: <reason>".
void addFailure(LineSink& log, std::string_view action, std::string_view path,
                std::string_view reason);
void addFailure(LineSink& log, std::string_view action, std::string_view path,
                std::string_view target, std::string_view reason);

// A run's record as the line the log has always shown; a done read or
// search and a refused folder show none. `replacesInNames`: a file-name run
// that replaces the pattern (its refused copies read "create", not
// "creation").
void addOperationEntry(LineSink& log, const Operation& operation, bool replacesInNames);

// The summary lines of a run: "Processed N files (<mask>)." and
// "Morphed M unique file." / "...files.".
std::string processedLine(const RunSummary& summary, const std::string& mask);
std::string morphedLine(const RunSummary& summary);
// The command line's last line of an interrupted run: "Interrupted".
std::string_view interruptedLine();

// An undo's reversal: "Renamed ...", "Restored file ...", "Removed file
// ...", "Removed directory ...", or a failure line that names the path and
// why.
void addUndoEntry(LineSink& log, const UndoStep& step);
// The undo's last line: "Undid N of M operations.".
std::string undidLine(const UndoSummary& summary);

} // namespace quarvel
