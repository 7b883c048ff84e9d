/*
 * Puts a replaced file's kept old copy back at its original path and gets rid of what the change
 * left behind.
 */
#include "engine/journal/PutBackReplaced.h"

#include "platform/KeptFile.h"

namespace quarvel {

Status putBackReplaced(FileSystem& fs, const std::string& keptPath, const JournalEntry& entry,
                       bool resultThere)
{
    const bool samePath = entry.path == entry.original;
    const bool resultLeft = resultThere && entry.after.exists;
    // Overwriting is allowed only when the result sits at the original path itself; a result under
    // another name is removed only once the restore succeeds.
    Status restored =
        restoreKeptFile(keptPath, entry.original, entry.before, samePath && resultLeft);
    if (restored && !samePath && resultLeft)
        restored = fs.removeFile(entry.path);
    return restored;
}

} // namespace quarvel
