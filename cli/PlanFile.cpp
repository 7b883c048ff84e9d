/*
 * Reads a plan that a dry run wrote as JSON Lines back into a PlanFile, and writes the plan's
 * first record. readPlanFile reads the file line by line and sends each record by its "type":
 * "plan" records go to readArguments, "operation" records go to addOperation, and "summary"
 * records are accepted and skipped. addOperation turns plannedKind's kind and parsedHash's stamp
 * hash into one RunPlan entry. Any line none of these accept ends the read with a message naming
 * its line number.
 */
#include "cli/PlanFile.h"

#include "report/JsonReader.h"
#include "report/JsonRecord.h"
#include "report/JsonText.h"

#include <fstream>
#include <optional>

namespace quarvel::cli {

namespace {

// The kinds a plan holds, by the names their records give them.
std::optional<OperationKind> plannedKind(const std::string& name)
{
    // Only these four kinds are planned; any other kind name, or a missing one read as "", gives
    // nullopt.
    for (const OperationKind kind : {OperationKind::Rename, OperationKind::Copy,
                                     OperationKind::RewriteInPlace, OperationKind::WriteCopy}) {
        if (name == operationKindName(kind))
            return kind;
    }
    return std::nullopt;
}

// Accepts only the prefix followed by exactly 16 lower-case hex digits, which is 64 bits, so the
// shifts never lose a digit; upper-case digits, a wrong length or a missing text give nullopt.
std::optional<std::uint64_t> parsedHash(const std::optional<std::string>& text)
{
    constexpr std::string_view kPrefix = kStampHashPrefix;
    if (!text || !text->starts_with(kPrefix) || text->size() != kPrefix.size() + 16)
        return std::nullopt;
    std::uint64_t hash = 0;
    for (const char c : text->substr(kPrefix.size())) {
        // Maps '0'-'9' to 0-9 and 'a'-'f' to 10-15, and every other byte to -1; for example "ff"
        // ends as 255.
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        hash = (hash << 4) | static_cast<std::uint64_t>(digit);
    }
    return hash;
}

// One operation record into the plan; false when it lacks what the plan needs.
bool addOperation(const JsonValue& record, RunPlan& plan)
{
    // A record whose kind is not planned, or whose status is not "done", returns true below, so it
    // is skipped without failing the whole plan.
    const auto kind = plannedKind(record.string("kind").value_or(""));
    if (!kind || record.string("status").value_or("") != "done")
        return true; // not an operation a plan makes: left out
    const JsonValue* source = record.member("source");
    const JsonValue* target = record.member("target");
    const auto size = record.number("size");
    const auto mtime = record.number("mtime_ns");
    const auto inode = record.number("inode");
    // Missing paths, size, mtime or inode make the line fail; the hash alone may be absent here.
    if (source == nullptr || target == nullptr || !size || !mtime || !inode)
        return false;
    const auto sourcePath = jsonBytes(*source);
    const auto targetPath = jsonBytes(*target);
    if (!sourcePath || !targetPath)
        return false;
    // The stamp is what the apply step can check a source against; a bad or missing hash text
    // leaves the hash empty.
    SourceStamp stamp{static_cast<std::uint64_t>(*size), *mtime, static_cast<std::uint64_t>(*inode),
                      parsedHash(record.string("hash"))};
    const bool rewrites =
        *kind == OperationKind::RewriteInPlace || *kind == OperationKind::WriteCopy;
    // Rewrites need the content hash, while renames and copies can stand on size, mtime and inode
    // alone.
    if (rewrites && !stamp.hash)
        return false;
    plan.add(*kind, *sourcePath, {*targetPath, stamp});
    return true;
}

// Appends to `arguments`, and fails when "arguments" is not an array or any item is not a byte
// string.
bool readArguments(const JsonValue& record, std::vector<std::string>& arguments)
{
    const JsonValue* list = record.member("arguments");
    if (list == nullptr || list->type != JsonValue::Type::Array)
        return false;
    for (const JsonValue& item : list->items) {
        const auto argument = jsonBytes(item);
        if (!argument)
            return false;
        arguments.push_back(*argument);
    }
    return true;
}

} // namespace

std::variant<PlanFile, std::string> readPlanFile(const std::string& path)
{
    // Binary mode keeps each line's bytes as written, including a CR, which the blank-line test
    // below allows for.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "the plan '" + path + "' cannot be read";
    PlanFile file{{}, std::make_shared<RunPlan>()};
    bool haveArguments = false;
    std::string line;
    // `number` counts every line, blank ones too, so a message names the line as an editor shows
    // it.
    for (int number = 1; std::getline(in, line); ++number) {
        // Lines holding only spaces, tabs or CR are skipped, so deleting an operation can leave an
        // empty line behind.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        const std::optional<JsonValue> record = parseJson(line);
        // A line that does not parse gets the type "unreadable", which matches no case below and
        // so fails.
        const std::string type =
            record ? record->string("type").value_or("") : std::string("unreadable");
        const bool read = type == "plan"        ? readArguments(*record, file.arguments)
                          : type == "operation" ? addOperation(*record, *file.plan)
                                                : type == "summary";
        if (!read)
            return "line " + std::to_string(number) + " of the plan '" + path +
                   "' is not a record of a plan made with --dry-run --json";
        // A "plan" record may come on any line; the file is refused only when none has come by the
        // end.
        haveArguments = haveArguments || type == "plan";
    }
    if (!haveArguments)
        return "the plan '" + path + "' has no run record (make it with --dry-run --json)";
    return file;
}

// Each argument is added by appendJsonBytes with commas between; no arguments gives
// {"type":"plan","arguments":[]}.
std::string planRecord(const std::vector<std::string>& arguments)
{
    std::string out = "{\"type\":\"plan\",\"arguments\":[";
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        if (index > 0)
            out += ',';
        appendJsonBytes(out, arguments[index]);
    }
    return out + "]}";
}

} // namespace quarvel::cli
