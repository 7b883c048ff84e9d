#include "engine/run/SkipRules.h"

#include "platform/GlobMatch.h"
#include "platform/UndoDataFolder.h"

#include <array>
#include <string_view>

namespace quarvel {

namespace {

bool isVersionControlFolder(std::string_view name)
{
    static constexpr std::array<std::string_view, 6> kFolders{".git", ".hg",    ".svn",
                                                              ".bzr", "_darcs", "CVS"};
    // Most names start with none of these letters: one comparison each.
    if (name.empty() || (name[0] != '.' && name[0] != '_' && name[0] != 'C'))
        return false;
    for (const std::string_view folder : kFolders) {
        if (name == folder)
            return true;
    }
    return false;
}

bool isVersionControlEntry(const DirEntry& entry)
{
    // A .git file (or link) names the repository of a worktree or submodule.
    return entry.isDirectory() ? isVersionControlFolder(entry.name) : entry.name == ".git";
}

} // namespace

SkipRules::SkipRules(const FileSelection& selection) : m_includeVcs(selection.includeVcs)
{
    for (std::string pattern : selection.exclude) {
        Glob glob;
        glob.foldersOnly = pattern.size() > 1 && pattern.back() == '/';
        if (glob.foldersOnly)
            pattern.pop_back();
        glob.onPath = pattern.find('/') != std::string::npos;
        if (glob.onPath && pattern.front() == '/')
            pattern.erase(0, 1);
        glob.pattern = std::move(pattern);
        if (!glob.pattern.empty())
            m_globs.push_back(std::move(glob));
    }
}

SkipReason SkipRules::reasonFor(const std::string& relative, const DirEntry& entry) const
{
    // A run over the top of a mount never works on the undo data it keeps
    // there, whatever the options say.
    if (entry.isDirectory() && isUndoDataFolderName(entry.name))
        return SkipReason::UndoData;
    if (!m_includeVcs && isVersionControlEntry(entry))
        return SkipReason::VersionControl;
    if (!m_globs.empty() && excluded(relative, entry))
        return SkipReason::Excluded;
    return SkipReason::None;
}

bool SkipRules::excluded(const std::string& relative, const DirEntry& entry) const
{
    std::string path; // made at the first glob that needs it
    for (const Glob& glob : m_globs) {
        if (glob.foldersOnly && !entry.isDirectory())
            continue;
        if (!glob.onPath) {
            if (globMatches(glob.pattern, entry.name))
                return true;
            continue;
        }
        if (path.empty())
            path = relative + entry.name;
        if (globMatches(glob.pattern, path))
            return true;
    }
    return false;
}

} // namespace quarvel
