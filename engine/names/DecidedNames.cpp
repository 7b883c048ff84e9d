/*
 * Decides each file's new name once, in listing order, and keeps only the files that lead to a
 * record, counting the rest, before putting the kept ones in natural order when asked.
 */
#include "engine/names/DecidedNames.h"

#include "engine/run/NaturalOrder.h"

#include <string_view>
#include <utility>

namespace quarvel {

DecidedFolder decideFolder(const NameRule& rule, std::vector<DirEntry>& entries, RenamePaths& paths,
                           bool copiesUnchanged, EntryOrder order)
{
    DecidedFolder folder;
    const std::string* lastOther = nullptr;
    for (DirEntry& entry : entries) {
        if (entry.isDirectory())
            continue;
        ListedRename done;
        decideNewName(rule, entry.name, paths, done);
        if (done.outcome == ListedRename::Outcome::Unchanged && !copiesUnchanged) {
            ++folder.otherFiles;
            // This points at a name left in `entries`: skipped entries are never moved from, so it
            // stays valid until it is copied after the loop.
            lastOther = &entry.name;
            continue;
        }
        folder.files.push_back({std::move(entry), std::move(done)});
    }
    // Subfolders and kept-name files alike: 10 entries with 2 folders and 5 kept files give 5
    // here, 3 of them in otherFiles.
    folder.otherEntries = entries.size() - folder.files.size();
    if (lastOther != nullptr)
        folder.lastOther = *lastOther;
    if (order == EntryOrder::Natural)
        putInNaturalOrder(folder.files, [](const DecidedFile& file) -> std::string_view {
            return file.entry.name;
        });
    return folder;
}

} // namespace quarvel
