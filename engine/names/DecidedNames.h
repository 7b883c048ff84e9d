#pragma once

#include "engine/RunOptions.h"
#include "engine/names/ListedRename.h"
#include "platform/FileSystem.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quarvel {

// A file of a listing whose new name is decided, and which leads to
// something: a rename, a copy or a failed search.
struct DecidedFile
{
    DirEntry entry;    // taken out of the listing
    ListedRename done; // outcome SearchFailed, NewName or Unchanged
};

// A folder's files as file-name mode without a name template sees them.
struct DecidedFolder
{
    std::vector<DecidedFile> files; // in the run's order
    std::size_t otherEntries = 0;   // the entries passed over, subfolders included
    std::size_t otherFiles = 0;     // the files among them: they keep their names
    std::string lastOther;          // the last of those files in the listing, for progress
};

// Without a name template a file's new name depends on its own name alone,
// so the names are decided once, in listing order, and only the files that
// lead to something are put in `order`: the others make no record and have
// no place in it. A file keeping its name leads to something only with
// `copiesUnchanged` (a replacement run writing copies). The files that lead
// to something are moved out of `entries`.
DecidedFolder decideFolder(const NameRule& rule, std::vector<DirEntry>& entries, RenamePaths& paths,
                           bool copiesUnchanged, EntryOrder order);

} // namespace quarvel
