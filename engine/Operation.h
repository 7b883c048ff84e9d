#pragma once

#include "platform/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quarvel {

// What one operation of a run was about.
enum class OperationKind
{
    Rename,         // file-name mode: source renamed to target
    Copy,           // file-name mode: source copied byte for byte to target
    RewriteInPlace, // file-data mode: source's new content written to target (its new name)
    WriteCopy,      // file-data mode: source's new content written to target in the output tree
    CreateFolder,   // target, an output folder
    ReadFile,       // file-data mode: reading source (recorded only when it failed)
    SearchFile,     // file-data mode: searching source's content (recorded only when it failed)
    SkipSpecial,    // source is a FIFO, device or socket and was left alone
    SkipSymlink,    // source is a symbolic link and was not rewritten in place
    SkipVcs,        // source, a version-control folder (ending with "/") or .git file, left alone
    SkipExcluded,   // source, a folder an exclude glob matches (ending with "/"), not entered
    SkipBinary,     // file-data mode: source's first 8 KiB hold a NUL byte and it was left alone
    ConfirmAll,     // the user answered "Yes All": no more questions in this run
    CancelAll,      // the user answered "Cancel All": every further operation refused
    NotKept,        // source is changed without undo data: the copies kept would pass their bound
};

// How an operation ended.
struct OperationStatus
{
    enum class Outcome
    {
        Done,
        Refused, // the user said no
        Failed,  // `error` and `reason` say why
    };

    Outcome outcome = Outcome::Done;
    int error = 0;      // errno of a failure
    std::string reason; // the system's words for it

    static OperationStatus done() { return {}; }
    static OperationStatus refused() { return {Outcome::Refused, 0, {}}; }
    static OperationStatus failed(int error, std::string reason)
    {
        return {Outcome::Failed, error, std::move(reason)};
    }
    static OperationStatus failed(const Status& status)
    {
        return failed(status.code(), status.message());
    }
    bool isDone() const { return outcome == Outcome::Done; }
    bool isFailure() const { return outcome == Outcome::Failed; }
};

// What a source was when a run's plan was made: a later run that applies
// the plan makes the operation only while the source is still this.
struct SourceStamp
{
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::uint64_t inode = 0;
    std::optional<std::uint64_t> hash; // the content's, for a rewrite (ContentHash)
};

// One record per operation, handed to the run's observers as it happens.
// Paths are full paths as bytes; `target` is empty where the kind has none,
// `changes` counts the replacements of a content rewrite.
struct Operation
{
    OperationKind kind = OperationKind::Rename;
    std::string source;
    std::string target;
    std::int64_t changes = 0;
    OperationStatus status;
    // With RunOptions::stampSources: the source as the operation found it.
    std::optional<SourceStamp> stamp = std::nullopt;
};

} // namespace quarvel
