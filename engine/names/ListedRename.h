#pragma once

#include "engine/names/NewName.h"
#include "engine/run/RunContext.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quarvel {

// The paths of a folder's files before and after their rename, in strings
// that keep their room from one file to the next.
class RenamePaths
{
public:
    explicit RenamePaths(const std::string& folder)
        : source(folder), target(folder), m_folderSize(folder.size())
    {
    }
    void set(std::string_view name, std::string_view newName)
    {
        source.replace(m_folderSize, std::string::npos, name);
        target.replace(m_folderSize, std::string::npos, newName);
    }

    std::string source;
    std::string target;

private:
    std::size_t m_folderSize;
};

// What file-name mode's rename step made of one file of a listing.
struct ListedRename
{
    enum class Outcome : unsigned char
    {
        SearchFailed,   // the expression's search failed; `status` says why
        TemplateFailed, // a token of the name template has no value; `reason` says which
        Unchanged,      // the new name is the old one
        NewName,        // a new name, not (or not yet) renamed to
        Refused,        // the rename was refused when asked
        Renamed,        // renamed to `newName`, or failed with `status`
    };

    Outcome outcome = Outcome::Unchanged;
    std::string newName;
    Status status;
    std::string reason; // TemplateFailed: the token and why it has no value
};

// Forms the new name of `name`, a file of the listing of `paths`' folder:
// `done` says whether the search or the template failed, or whether the
// name is new (NewName) or Unchanged. `file`: what a name template knows of
// the file (its path is set here), or null. `plannedName`, if given, is the
// new name instead of the rule's (a plan's).
void decideNewName(const NameRule& rule, const std::string& name, RenamePaths& paths,
                   ListedRename& done, TemplateFile* file = nullptr,
                   const std::string* plannedName = nullptr);
// Then, when the name decided is new and `rename` is set, renames the file:
// a new name that is not a plain name is refused like an invalid argument,
// then `confirm` (when given) is asked, then the file moved unless a folder
// has taken its place since the listing. `paths` are left set to the old
// and the new name.
void renameDecided(FileSystem& fs, const std::string& name, bool rename, RenamePaths& paths,
                   const std::function<bool()>& confirm, ListedRename& done);
// Both in turn.
void renameListed(FileSystem& fs, const NameRule& rule, const std::string& name, bool rename,
                  RenamePaths& paths, const std::function<bool()>& confirm, ListedRename& done,
                  TemplateFile* file = nullptr, const std::string* plannedName = nullptr);

// The record of the rename step, if it has one: a failed search or
// template, or the rename done, refused or failed. True when the file was renamed.
bool recordRename(RunContext& run, std::string source, std::string target,
                  const ListedRename& done);

} // namespace quarvel
