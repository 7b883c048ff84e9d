#pragma once

#include "engine/MatchOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarvel {

// What a run changes: the files' names or their contents.
enum class RunMode
{
    Names,
    Data,
};

// The order a run visits a folder's entries in.
enum class EntryOrder : unsigned char
{
    Natural,    // digit runs by value, the rest byte by byte (naturalLess)
    FileSystem, // as the system lists them (on ext4, hash order): no sorting
};

// Which files a run visits.
struct FileSelection
{
    std::string startFolder;  // ends with the separator once the run has begun
    std::string mask = "*.*"; // the file mask, as the platform matches it
    bool recurse = false;     // the folders below the start folder too
    // Version-control folders (.git, .hg, .svn, .bzr, _darcs, CVS) and .git
    // link files are left alone unless this is on.
    bool includeVcs = false;
    // File-data mode leaves a file alone when its first 8 KiB hold a NUL
    // byte, unless this is on.
    bool includeBinary = false;
    // Entries left alone: a glob without a "/" is matched against the
    // entry's name, one with a "/" against its path below the start folder
    // (see SkipRules).
    std::vector<std::string> exclude{};
    // Each folder's files, and its subfolders, are visited in this order.
    EntryOrder order = EntryOrder::Natural;
};

// A further text to find and what it becomes.
struct ReplaceRule
{
    std::string text;
    std::string replacement;
};

// The text to find and what it becomes.
struct PatternOptions
{
    std::string text;
    std::string replacement;
    MatchOptions match;
    bool regex = false;       // `text` is a PCRE2 expression, `replacement` may name its groups
    bool unicodeCase = false; // case-blind matching follows Unicode for valid UTF-8
    // Rules applied after this one, in order, each to the previous one's
    // result, with the same matching options (sed's -e ... -e ...).
    std::vector<ReplaceRule> moreRules{};
};

// How file contents change, and whether names have the pattern replaced.
// `replace` ("Replace pattern with"): names get their first occurrence
// replaced, contents every occurrence. With it off, contents still have every
// occurrence replaced, and the replacement text is then put in front
// (`prepend`) and/or behind (`append`).
struct EditOptions
{
    bool replace = false;
    bool prepend = false;
    bool append = false;
};

// A letter case a name part is given.
enum class CaseStyle : unsigned char
{
    Lower,
    Upper,
    Title, // each word's first letter upper case, the rest lower case
};

// The letter case of new names: file-name mode gives it to them, file-data
// mode names its results so. `lowerName` and `lowerExtension` say whether a
// part's case is changed at all (the window's two boxes); the styles say to
// what, lower case unless chosen otherwise.
struct NameCaseOptions
{
    bool lowerName = false;      // the part before the last dot
    bool lowerExtension = false; // the last dot and what follows
    bool unicode = false;        // valid UTF-8 is cased by Unicode rules, not ASCII only
    CaseStyle nameStyle = CaseStyle::Lower;
    CaseStyle extensionStyle = CaseStyle::Lower;
};

// Where the results go.
struct OutputOptions
{
    bool inPlace = false;                  // over the files themselves
    std::optional<std::string> copyFolder; // a parallel tree below this folder
};

class RunPlan;

// Everything one run does.
struct RunOptions
{
    RunMode mode = RunMode::Names;
    FileSelection selection;
    PatternOptions pattern;
    EditOptions edit;
    NameCaseOptions nameCase;
    OutputOptions outputs;
    // File-name mode: each new name built from this template (see
    // NameTemplate) after the pattern's replacement and before the letter
    // case; empty: the name as the replacement leaves it.
    std::string renameTo;
    bool interactive = false; // ask before every operation
    // Threads that read and stage file contents at once (file-data mode,
    // runs that ask nothing); commits stay in walk order whatever it is.
    int threads = 1;
    // Records of renames, copies and rewrites carry their source's stamp
    // (a plan is being made).
    bool stampSources = false;
    // Only the operations of this plan are made, each only while its
    // source is as the plan found it.
    std::shared_ptr<const RunPlan> plan;
};

// True when file-name mode replaces the pattern in names (a pattern to find
// and "Replace pattern with" on); otherwise it only lower-cases them.
inline bool replacesInNames(const RunOptions& options)
{
    return !options.pattern.text.empty() && options.edit.replace;
}

} // namespace quarvel
