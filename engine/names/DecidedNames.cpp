#include "engine/names/DecidedNames.h"

#include "engine/run/NaturalOrder.h"

#include <string_view>
#include <utility>

namespace quarvel {

namespace {

void putInNaturalOrder(const std::vector<DirEntry>& entries, std::vector<DecidedFile>& files)
{
    if (files.size() < 2)
        return;
    std::vector<std::string_view> names;
    names.reserve(files.size());
    for (const DecidedFile& file : files)
        names.push_back(entries[file.entry].name);
    std::vector<DecidedFile> sorted;
    sorted.reserve(files.size());
    for (const std::uint32_t at : naturalOrder(names))
        sorted.push_back(std::move(files[at]));
    files.swap(sorted);
}

} // namespace

DecidedFolder decideFolder(const NameRule& rule, const std::vector<DirEntry>& entries,
                           RenamePaths& paths, bool copiesUnchanged, EntryOrder order)
{
    DecidedFolder folder;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DirEntry& entry = entries[i];
        if (entry.isDirectory())
            continue;
        ListedRename done;
        decideNewName(rule, entry.name, paths, done);
        if (done.outcome == ListedRename::Outcome::Unchanged && !copiesUnchanged) {
            ++folder.otherFiles;
            continue;
        }
        folder.files.push_back({static_cast<std::uint32_t>(i), std::move(done)});
    }
    folder.otherEntries = entries.size() - folder.files.size();
    if (order == EntryOrder::Natural)
        putInNaturalOrder(entries, folder.files);
    return folder;
}

} // namespace quarvel
