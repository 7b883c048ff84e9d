#pragma once

#include "engine/journal/JournalEntry.h"
#include "platform/FileSystem.h"
#include "platform/Status.h"

#include <string>

namespace quarvel {

// Where the file of an in-place rewrite (JournalEntry::Kind::Overwriting or
// Overwritten) is now: the entry's path or its original, whichever still
// holds the file `before` describes; empty when neither does.
std::string overwrittenFileNow(const JournalEntry& entry);

// Reverses an in-place rewrite: the old content kept at `keptPath` goes back
// into the file's own inode, wherever it is now, and the file back under
// its original name (never over another file). The kept file stays.
Status putBackOverwritten(FileSystem& fs, const std::string& keptPath, const JournalEntry& entry);

} // namespace quarvel
