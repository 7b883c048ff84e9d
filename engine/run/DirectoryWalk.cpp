#include "engine/run/DirectoryWalk.h"

#include "engine/run/NaturalOrder.h"
#include "platform/MaskMatch.h"
#include "platform/Path.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quarvel {

namespace {

// One folder on the walk's stack: its relative path and the subfolders
// still to visit. An explicit stack keeps very deep trees off the call stack.
struct Level
{
    std::string relative;
    std::vector<std::string> subfolders;
    std::size_t next = 0;
    bool listed = false; // false: its search matched nothing, so it is not processed
    // The whole listing, in the file system's order, kept only when there
    // are no subfolders.
    std::vector<DirEntry> entries;
};

bool isDotOrDotDot(const std::string& name)
{
    return name == "." || name == "..";
}

// A subfolder the walk visits, or a file the mask selects.
bool wouldBeUsed(const WalkOptions& options, const DirEntry& entry)
{
    if (entry.isDirectory())
        return options.recurse && !isDotOrDotDot(entry.name);
    return maskMatches(options.mask, entry.name);
}

// An entry of a listing that leads somewhere: a subfolder to visit or an
// entry the skip rules leave alone, to be told.
struct Noted
{
    const DirEntry* entry;
    SkipReason reason;
};

// What the walk does with `entry`, if anything.
std::optional<Noted> noted(const WalkOptions& options, const Level& level, const DirEntry& entry)
{
    const SkipReason reason = options.skipRules != nullptr
                                  ? options.skipRules->reasonFor(level.relative, entry)
                                  : SkipReason::None;
    if (reason != SkipReason::None) {
        if (options.skipped && wouldBeUsed(options, entry))
            return Noted{&entry, reason};
        return std::nullopt;
    }
    if (!options.recurse || !entry.isDirectory() || isDotOrDotDot(entry.name))
        return std::nullopt;
    return Noted{&entry, reason};
}

// Notes the subfolders to visit and tells the entries the skip rules leave
// alone, each in the walk's order. Only these are put in order: the files
// are the step's.
void takeListing(const WalkOptions& options, const std::vector<DirEntry>& entries, Level& level)
{
    std::vector<Noted> found;
    for (const DirEntry& entry : entries) {
        if (const std::optional<Noted> note = noted(options, level, entry))
            found.push_back(*note);
    }
    if (options.order == EntryOrder::Natural)
        putInNaturalOrder(found,
                          [](const Noted& note) -> std::string_view { return note.entry->name; });
    for (const Noted& note : found) {
        if (note.reason != SkipReason::None) {
            options.skipped(level.relative, *note.entry, note.reason);
            continue;
        }
        std::string child = level.relative + note.entry->name + kSeparator;
        if (std::find(options.excludedRelative.begin(), options.excludedRelative.end(), child) !=
            options.excludedRelative.end())
            continue;
        level.subfolders.push_back(std::move(child));
    }
}

Level listLevel(FileSystem& fs, const WalkOptions& options, std::string relative)
{
    Level level;
    level.relative = std::move(relative);
    std::vector<DirEntry> entries;
    const std::string folder = options.startDir + level.relative;
    if (!fs.listFolder(folder, "*.*", entries) || entries.empty())
        return level;
    level.listed = true;
    takeListing(options, entries, level);
    // Its step comes next: the listing is handed to it, not made again.
    if (level.subfolders.empty())
        level.entries = std::move(entries);
    return level;
}

} // namespace

int WalkDirectory(FileSystem& fs, const WalkOptions& options, const FolderStep& step,
                  const std::function<bool()>& stop)
{
    return WalkDirectory(
        fs, options,
        [&step](const std::string& relative, std::vector<DirEntry>*) { return step(relative); },
        stop);
}

int WalkDirectory(FileSystem& fs, const WalkOptions& options, const ListedFolderStep& step,
                  const std::function<bool()>& stop)
{
    int total = 0;
    std::vector<Level> stack;
    stack.push_back(listLevel(fs, options, std::string()));
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.next < top.subfolders.size() && !(stop && stop())) {
            std::string child = std::move(top.subfolders[top.next++]);
            stack.push_back(listLevel(fs, options, std::move(child)));
            continue;
        }
        if (top.listed && !(stop && stop()))
            total += step(top.relative, top.subfolders.empty() ? &top.entries : nullptr);
        stack.pop_back();
    }
    return total;
}

Status selectedEntries(FileSystem& fs, const std::string& folder, std::string_view mask,
                       std::vector<DirEntry>* listing, std::vector<DirEntry>& entries)
{
    if (listing == nullptr)
        return fs.listFolder(folder, mask, entries);
    entries = std::move(*listing);
    std::erase_if(entries,
                  [mask](const DirEntry& entry) { return !maskMatches(mask, entry.name); });
    return Status::ok();
}

Status listedSelection(FileSystem& fs, const FileSelection& selection,
                       const std::string& relativePath, std::vector<DirEntry>* listing,
                       std::vector<DirEntry>& entries)
{
    const Status listed =
        selectedEntries(fs, selection.startFolder + relativePath, selection.mask, listing, entries);
    const SkipRules rules(selection);
    std::erase_if(entries, [&](const DirEntry& entry) {
        return rules.reasonFor(relativePath, entry) != SkipReason::None;
    });
    return listed;
}

Status selectedEntries(FileSystem& fs, const FileSelection& selection,
                       const std::string& relativePath, std::vector<DirEntry>* listing,
                       std::vector<DirEntry>& entries)
{
    // Sorted once the mask and the skip rules have left out what they leave.
    const Status listed = listedSelection(fs, selection, relativePath, listing, entries);
    sortEntries(entries, selection.order);
    return listed;
}

} // namespace quarvel
