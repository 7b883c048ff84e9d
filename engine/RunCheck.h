#pragma once

#include "engine/RunOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quarvel {

class FileSystem;
class RegexMatcher;

// A run that may start: its options, both folders ending with the
// separator, and the expression it searches with, compiled once (null when
// the literal matcher searches). The job reads it and changes nothing of it.
struct CheckedRun
{
    RunOptions options;
    std::shared_ptr<const RegexMatcher> expression;
    // The same for each of options.pattern.moreRules, at its index.
    std::vector<std::shared_ptr<const RegexMatcher>> moreExpressions;
    // The folders below the start folder the run never enters (see
    // foldersLeftOut), relative to it.
    std::vector<std::string> foldersLeftOut;
};

// Why a run must not start.
struct RunRefusal
{
    enum class Reason
    {
        PatternConflict, // options that do not go together; `detail` says which
        BadExpression,   // PCRE2's message and offset in `detail`
        NoOutputParent,  // the output folder and the folder above it are both missing
        BadTemplate,     // the name template's fault in `detail`
        InStateFolder,   // the start folder is the state folder, or in it (`detail`)
    };
    Reason reason = Reason::PatternConflict;
    std::string detail;
};

// The one check before a run, made by every front end: pattern conflicts,
// the expression compiled, and the output folder. A missing output folder
// whose parent exists is fine: the run creates it as one more level with
// its first copy. When its parent is missing too nothing could ever be
// copied, and the run is refused.
std::variant<CheckedRun, RunRefusal> checkRun(RunOptions options, FileSystem& fs);

// The folders a run works in, for FileSystem::anchorFolders: its start
// folder, and its output folder or, while that is missing, the folder above
// it (where the run creates it). Both as the user gave them.
std::vector<std::string> runFolders(const RunOptions& options, FileSystem& fs);

// The literal rules of `pattern` that apply to it: none of whole word and
// CR/LF under an expression (it says them itself), no CR/LF rules under
// case-blind Unicode matching. The window leaves the others out of a run
// (their boxes are grey); checkRun refuses them.
MatchOptions rulesThatApply(const PatternOptions& pattern);

// Why a run with these options cannot change any file.
enum class NothingChanges
{
    NoOutput,           // neither in place nor copies
    NamesKeepTheirs,    // file-name mode without a replace or a lower-casing
    AddingUnderReplace, // file-data mode adding text, but only without "Replace"
    DataWithoutPattern, // file-data mode with no pattern and nothing to add
};
std::optional<NothingChanges> nothingChanges(const RunOptions& options);

} // namespace quarvel
