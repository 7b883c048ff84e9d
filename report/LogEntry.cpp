/*
 * Forms every log line from a record. addOperationEntry picks logDone, logRefusal or logFailure by
 * the outcome, and these choose the line's kind and whether it names the source, the target or
 * both. lineFor and the AddLogEntry overloads turn a kind and its texts into words and write the
 * result to the sink. addUndoEntry does the same for undo steps. The summary lines are returned as
 * strings, and the caller writes them.
 */
#include "report/LogEntry.h"

#include "platform/Path.h"

#include <string>

namespace quarvel {

namespace {

// The trailing pieces default to empty, so joined(a, b) is just a + b; one reserve covers the
// total length.
std::string joined(std::string_view a, std::string_view b, std::string_view c = {},
                   std::string_view d = {})
{
    std::string line;
    line.reserve(a.size() + b.size() + c.size() + d.size());
    line.append(a).append(b).append(c).append(d);
    return line;
}

// The two file kinds read " (0 changes)" when no count is given; the count overload below supplies
// the real number. Plain, and any value not listed, writes `text` alone and ignores `second`.
std::string lineFor(LogEntryKind kind, std::string_view text, std::string_view second)
{
    switch (kind) {
    case LogEntryKind::Copied:
        return joined("Copied ", text, " --> ", second);
    case LogEntryKind::Renamed:
        return joined("Renamed ", text, " --> ", second);
    case LogEntryKind::CreatedDirectory:
        return joined("Created directory ", text);
    case LogEntryKind::UpdatedFile:
        return joined("Updated file ", text, " (0 changes)");
    case LogEntryKind::CreatedFile:
        return joined("Created file ", text, " (0 changes)");
    case LogEntryKind::Pair:
        return joined(text, " --> ", second);
    default:
        return std::string(text);
    }
}

// The words of a failure line: "Failed to <action> ...".
const char* failedAction(OperationKind kind)
{
    switch (kind) {
    case OperationKind::Rename:
        return "rename";
    case OperationKind::Copy:
        return "copy";
    case OperationKind::RewriteInPlace:
        return "update file";
    case OperationKind::WriteCopy:
        return "create file";
    case OperationKind::CreateFolder:
        return "create directory";
    case OperationKind::SearchFile:
        return "search file";
    default:
        // Covers ReadFile and every kind not listed.
        return "read file";
    }
}

void logFailure(LineSink& log, const Operation& op)
{
    const std::string& reason = op.status.reason;
    // Renames and copies name both paths, reads and searches only the source, and all other kinds
    // the target; a failed WriteCopy of out/a.txt gives "Failed to create file out/a.txt:
    // <reason>".
    switch (op.kind) {
    case OperationKind::Rename:
    case OperationKind::Copy:
        addFailure(log, failedAction(op.kind), op.source, op.target, reason);
        return;
    case OperationKind::ReadFile:
    case OperationKind::SearchFile:
        addFailure(log, failedAction(op.kind), op.source, reason);
        return;
    default:
        addFailure(log, failedAction(op.kind), op.target, reason);
        return;
    }
}

// A refused rename names the file as it is, a refused rewrite the name it
// would get; a refused folder is not logged. A refused byte copy in file-name
// mode reads "create" when the pattern is replaced and "creation" otherwise,
// as file-data mode's copies do.
void logRefusal(LineSink& log, const Operation& op, bool replacesInNames)
{
    switch (op.kind) {
    case OperationKind::Rename:
        // The Pair kind makes "User cancelled file morph --> <path>".
        AddLogEntry(log, LogEntryKind::Pair, "User cancelled file morph", op.source);
        return;
    case OperationKind::RewriteInPlace:
        AddLogEntry(log, LogEntryKind::Pair, "User cancelled file morph", op.target);
        return;
    case OperationKind::Copy:
        AddLogEntry(log, LogEntryKind::Pair,
                    replacesInNames ? "User cancelled file create" : "User cancelled file creation",
                    op.target);
        return;
    case OperationKind::WriteCopy:
        AddLogEntry(log, LogEntryKind::Pair, "User cancelled file creation", op.target);
        return;
    // Skips, reads, searches, folder creation and the confirm or cancel records write nothing when
    // refused.
    default:
        return;
    }
}

void logDone(LineSink& log, const Operation& op)
{
    switch (op.kind) {
    case OperationKind::Rename:
        AddLogEntry(log, LogEntryKind::Renamed, op.source, op.target);
        return;
    case OperationKind::Copy:
        AddLogEntry(log, LogEntryKind::Copied, op.source, op.target);
        return;
    case OperationKind::RewriteInPlace:
        // The count overload gives "Updated file <path> (N changes)".
        AddLogEntry(log, LogEntryKind::UpdatedFile, op.target, op.changes);
        return;
    case OperationKind::WriteCopy:
        AddLogEntry(log, LogEntryKind::CreatedFile, op.target, op.changes);
        return;
    case OperationKind::CreateFolder:
        AddLogEntry(log, LogEntryKind::CreatedDirectory, op.target);
        return;
    case OperationKind::SkipSpecial:
        AddLogEntry(log, LogEntryKind::Plain, "Skipped special file " + op.source);
        return;
    case OperationKind::SkipSymlink:
        AddLogEntry(log, LogEntryKind::Plain, "Skipped symbolic link " + op.source);
        return;
    case OperationKind::SkipVcs:
        // A folder's path ends with the separator; a .git link file's does not.
        AddLogEntry(log, LogEntryKind::Plain,
                    (op.source.ends_with(kSeparator) ? "Skipped version-control folder "
                                                     : "Skipped version-control file ") +
                        op.source);
        return;
    case OperationKind::SkipExcluded:
        AddLogEntry(log, LogEntryKind::Plain, "Skipped excluded folder " + op.source);
        return;
    case OperationKind::SkipBinary:
        AddLogEntry(log, LogEntryKind::Plain, "Skipped binary file " + op.source);
        return;
    case OperationKind::ConfirmAll:
        AddLogEntry(log, LogEntryKind::Plain, "User confirmed all operations");
        return;
    case OperationKind::CancelAll:
        AddLogEntry(log, LogEntryKind::Plain, "User cancelled all operations");
        return;
    case OperationKind::NotKept:
        AddLogEntry(log, LogEntryKind::Plain, "Not kept for undo: " + op.source);
        return;
    // A done read or search writes nothing, and so does any kind the switch does not list.
    case OperationKind::ReadFile:
    case OperationKind::SearchFile:
        return;
    }
}

void logUndoFailure(LineSink& log, const UndoStep& step)
{
    const std::string& reason = step.status.reason;
    // A restore names the file it writes back; removals and renames name the step's path.
    switch (step.action) {
    case UndoStep::Action::Rename:
        addFailure(log, "rename", step.path, step.target, reason);
        return;
    case UndoStep::Action::Restore:
        addFailure(log, "restore file", step.target, reason);
        return;
    case UndoStep::Action::Remove:
        addFailure(log, "remove file", step.path, reason);
        return;
    case UndoStep::Action::RemoveFolder:
        addFailure(log, "remove directory", step.path, reason);
        return;
    case UndoStep::Action::Unreadable:
        // The journal's line number is named instead of a path, without the "Failed to" wording.
        log.writeLine("line " + std::to_string(step.line) + " of the undo journal cannot be read");
        return;
    case UndoStep::Action::Unrecorded:
        // Names where the old content is kept.
        log.writeLine("Failed to restore the old content kept at " + step.path + ": " + reason);
        return;
    }
}

void logUndoDone(LineSink& log, const UndoStep& step)
{
    switch (step.action) {
    case UndoStep::Action::Rename:
        AddLogEntry(log, LogEntryKind::Renamed, step.path, step.target);
        return;
    case UndoStep::Action::Restore:
        AddLogEntry(log, LogEntryKind::Plain, "Restored file " + step.target);
        return;
    case UndoStep::Action::Remove:
        AddLogEntry(log, LogEntryKind::Plain, "Removed file " + step.path);
        return;
    case UndoStep::Action::RemoveFolder:
        AddLogEntry(log, LogEntryKind::Plain, "Removed directory " + step.path);
        return;
    case UndoStep::Action::Unreadable:
    case UndoStep::Action::Unrecorded:
        // These actions are reported only through logUndoFailure.
        return; // always a failure
    }
}

} // namespace

void AddLogEntry(LineSink& log, LogEntryKind kind, std::string_view text)
{
    // Passes an empty second text, so Pair ends in " --> " with nothing after it.
    log.writeLine(lineFor(kind, text, {}));
}

void AddLogEntry(LineSink& log, LogEntryKind kind, std::string_view text, std::string_view second)
{
    log.writeLine(lineFor(kind, text, second));
}

void AddLogEntry(LineSink& log, LogEntryKind kind, std::string_view text, std::int64_t count)
{
    // Only the two file kinds use the count; for every other kind it is ignored. A count of 3
    // gives "Updated file a.txt (3 changes)".
    const std::string changes = " (" + std::to_string(count) + " changes)";
    if (kind == LogEntryKind::UpdatedFile)
        log.writeLine(joined("Updated file ", text, changes));
    else if (kind == LogEntryKind::CreatedFile)
        log.writeLine(joined("Created file ", text, changes));
    else
        log.writeLine(lineFor(kind, text, {}));
}

void addFailure(LineSink& log, std::string_view action, std::string_view path,
                std::string_view reason)
{
    // Two joins are needed because joined takes at most four pieces.
    log.writeLine(joined(joined("Failed to ", action, " ", path), ": ", reason));
}

void addFailure(LineSink& log, std::string_view action, std::string_view path,
                std::string_view target, std::string_view reason)
{
    log.writeLine(
        joined(joined("Failed to ", action, " ", path), joined(" --> ", target, ": ", reason)));
}

void addOperationEntry(LineSink& log, const Operation& operation, bool replacesInNames)
{
    // An outcome outside the three writes nothing.
    switch (operation.status.outcome) {
    case OperationStatus::Outcome::Done:
        logDone(log, operation);
        return;
    case OperationStatus::Outcome::Refused:
        logRefusal(log, operation, replacesInNames);
        return;
    case OperationStatus::Outcome::Failed:
        logFailure(log, operation);
        return;
    }
}

std::string processedLine(const RunSummary& summary, const std::string& mask)
{
    return "Processed " + std::to_string(summary.filesProcessed) + " files (" + mask + ").";
}

std::string morphedLine(const RunSummary& summary)
{
    const int morphed = summary.filesMorphed;
    // Only exactly 1 reads singular: 0 gives "Morphed 0 unique files." and 1 gives "Morphed 1
    // unique file."
    return "Morphed " + std::to_string(morphed) + " unique file" + (morphed == 1 ? "." : "s.");
}

std::string_view interruptedLine()
{
    // A string literal, so the view stays valid after the return.
    return "Interrupted";
}

void addUndoEntry(LineSink& log, const UndoStep& step)
{
    // A step that is not a failure is logged as done.
    if (step.status.isFailure())
        logUndoFailure(log, step);
    else
        logUndoDone(log, step);
}

std::string undidLine(const UndoSummary& summary)
{
    // With 2 reversed of 3 the line reads "Undid 2 of 3 operations."
    return "Undid " + std::to_string(summary.reversed) + " of " +
           std::to_string(summary.operations) + " operations.";
}

} // namespace quarvel
