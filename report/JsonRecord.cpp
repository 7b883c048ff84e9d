/*
 * Builds the single-line JSON records of a run. operationJson always opens with "type" and "kind",
 * then adds each field only when it applies: source and target as byte objects, a change count,
 * the stamp's size, time, inode and hash, then the status, with errno and reason on failure.
 * summaryJson forms the closing record from the run's counters. The order of the appends fixes the
 * order of the fields.
 */
#include "report/JsonRecord.h"

#include "report/JsonText.h"

#include <cstdio>

namespace quarvel {

namespace {

const char* statusName(OperationStatus::Outcome outcome)
{
    switch (outcome) {
    case OperationStatus::Outcome::Done:
        return "done";
    case OperationStatus::Outcome::Refused:
        return "refused";
    case OperationStatus::Outcome::Failed:
        return "failed";
    }
    // Reached only by a value outside the three outcomes, which is then written as a failure.
    return "failed";
}

bool carriesChanges(OperationKind kind)
{
    // Only these two kinds rewrite content, so only they report a count of changes.
    return kind == OperationKind::RewriteInPlace || kind == OperationKind::WriteCopy;
}

void appendField(std::string& out, const char* name)
{
    // Writes a leading comma, so it is only correct after at least one field; the record's opening
    // "type" and "kind" ensure that.
    out.append(",\"").append(name).append("\":");
}

} // namespace

const char* operationKindName(OperationKind kind)
{
    switch (kind) {
    case OperationKind::Rename:
        return "rename";
    case OperationKind::Copy:
        return "copy";
    case OperationKind::RewriteInPlace:
        return "rewrite";
    case OperationKind::WriteCopy:
        return "write_copy";
    case OperationKind::CreateFolder:
        return "create_folder";
    case OperationKind::ReadFile:
        return "read";
    case OperationKind::SearchFile:
        return "search";
    case OperationKind::SkipSpecial:
        return "skip_special";
    case OperationKind::SkipSymlink:
        return "skip_symlink";
    case OperationKind::SkipVcs:
        return "skip_vcs";
    case OperationKind::SkipExcluded:
        return "skip_excluded";
    case OperationKind::SkipBinary:
        return "skip_binary";
    case OperationKind::ConfirmAll:
        return "confirm_all";
    case OperationKind::CancelAll:
        return "cancel_all";
    case OperationKind::NotKept:
        return "not_kept";
    }
    // Reached only by a value outside the listed kinds.
    return "unknown";
}

std::string operationJson(const Operation& op)
{
    std::string out = "{\"type\":\"operation\",\"kind\":\"";
    out.append(operationKindName(op.kind)).push_back('"');
    // An empty path is left out rather than written as an empty string, so the kinds that have no
    // source or target simply lack the field.
    if (!op.source.empty()) {
        appendField(out, "source");
        appendJsonBytes(out, op.source);
    }
    if (!op.target.empty()) {
        appendField(out, "target");
        appendJsonBytes(out, op.target);
    }
    // A refused or failed rewrite has no "changes" field.
    if (carriesChanges(op.kind) && op.status.isDone()) {
        appendField(out, "changes");
        out.append(std::to_string(op.changes));
    }
    // The stamp is optional; its size, modification time and inode are written as bare JSON
    // numbers.
    if (op.stamp) {
        appendField(out, "size");
        out.append(std::to_string(op.stamp->size));
        appendField(out, "mtime_ns");
        out.append(std::to_string(op.stamp->mtimeNs));
        appendField(out, "inode");
        out.append(std::to_string(op.stamp->inode));
        if (op.stamp->hash) {
            // 16 hex digits plus the terminator; %016llx zero-pads, so a hash of 0xabc is written
            // as "fnv1a64:0000000000000abc".
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx",
                          static_cast<unsigned long long>(*op.stamp->hash));
            appendField(out, "hash");
            out.append("\"").append(kStampHashPrefix).append(hex).append("\"");
        }
    }
    appendField(out, "status");
    out.append("\"").append(statusName(op.status.outcome)).append("\"");
    // Only a status that counts as a failure carries "errno" and "reason".
    if (op.status.isFailure()) {
        appendField(out, "errno");
        out.append(std::to_string(op.status.error));
        appendField(out, "reason");
        // A reason that is valid UTF-8 becomes a plain JSON string; any other reason becomes a
        // {"bytes":...} object, so a reader must accept either type here.
        if (isValidUtf8(op.status.reason))
            appendJsonString(out, op.status.reason);
        else
            appendJsonBytes(out, op.status.reason);
    }
    out.push_back('}');
    return out;
}

std::string summaryJson(const RunSummary& summary, bool interrupted)
{
    // The counters are unquoted JSON numbers and "interrupted" is a JSON boolean.
    return "{\"type\":\"summary\",\"files_processed\":" + std::to_string(summary.filesProcessed) +
           ",\"files_morphed\":" + std::to_string(summary.filesMorphed) +
           ",\"failures\":" + std::to_string(summary.failures) +
           ",\"interrupted\":" + (interrupted ? "true" : "false") + "}";
}

} // namespace quarvel
