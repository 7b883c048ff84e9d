#pragma once

#include "engine/RunOptions.h"
#include "platform/FileSystem.h"

#include <string>
#include <vector>

namespace quarvel {

// Why a run leaves an entry below its start folder alone before either mode
// sees it.
enum class SkipReason
{
    None,
    VersionControl, // a version-control folder, or a .git link file
    Excluded,       // an --exclude glob matches it
    UndoData,       // the user's own undo data folder at the top of a mount
};

// The entries a run's selection leaves alone, whatever the mask says:
// version-control folders (.git, .hg, .svn, .bzr, _darcs, CVS) and a .git
// file (the link of a worktree or submodule), unless `includeVcs`; and the
// entries an exclude glob matches. A glob holding a "/" is matched against
// the entry's path below the start folder ("src/gen", a leading "/" only
// anchors it there), any other against the entry's name; a glob ending in
// "/" matches folders only. The start folder itself is never judged: it is
// the folder the run was asked to work in.
class SkipRules
{
public:
    explicit SkipRules(const FileSelection& selection);

    // `relative`: the entry's folder below the start folder, empty or
    // ending with the separator.
    SkipReason reasonFor(const std::string& relative, const DirEntry& entry) const;

private:
    struct Glob
    {
        std::string pattern;
        bool onPath = false;      // matched against the path below the start folder
        bool foldersOnly = false; // written with a trailing "/"
    };

    bool excluded(const std::string& relative, const DirEntry& entry) const;

    bool m_includeVcs;
    std::vector<Glob> m_globs;
};

} // namespace quarvel
