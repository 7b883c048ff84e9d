/*
 * Undoes an in-place rewrite: finds which of the entry's two names now holds the inode recorded
 * before the change, writes the kept old content back into that file, then moves it to the
 * original name if it lies elsewhere.
 */
#include "engine/journal/PutBackOverwritten.h"

#include "platform/OverwriteInPlace.h"

#include <cerrno>

namespace quarvel {

std::string overwrittenFileNow(const JournalEntry& entry)
{
    for (const std::string* path : {&entry.path, &entry.original}) {
        const FileState now = fileStateOf(*path);
        // A file is recognised by device and inode, not by name, so a rename made since the change
        // is followed.
        if (now.exists && now.device == entry.before.device && now.inode == entry.before.inode)
            return *path;
    }
    return {};
}

Status putBackOverwritten(FileSystem& fs, const std::string& keptPath, const JournalEntry& entry)
{
    const std::string at = overwrittenFileNow(entry);
    if (at.empty())
        return Status::error(ENOENT);
    if (Status restored = restoreContentInPlace(keptPath, at, entry.before); !restored)
        return restored;
    return at == entry.original ? Status::ok() : fs.moveNoReplace(at, entry.original);
}

} // namespace quarvel
