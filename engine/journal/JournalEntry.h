#pragma once

#include "platform/FileState.h"

#include <optional>
#include <string>
#include <string_view>

namespace quarvel {

// One committed change of a run, with what it takes to reverse it.
struct JournalEntry
{
    enum class Kind
    {
        Rename,   // `original` was renamed to `path`
        Created,  // `path` is a new file (a copy, a written copy)
        Replaced, // the file at `original` got new content at `path` (the same
                  // path, or its new name); the old file is kept as `kept`
        Folder,   // `path` is a folder the run created
        // A rewrite in the file's own inode (a file with several links):
        // written before the first byte is, so that a write cut short is
        // undone too. `original` is the file's name before, `path` the one
        // it gets, `kept` a copy of the old content, `before` the file.
        Overwriting,
        // That rewrite's outcome, written after it (settles the line above):
        // the file is at `path`, as `after` says.
        Overwritten,
    };

    Kind kind = Kind::Rename;
    std::string path;     // where the run left its result
    std::string original; // where the file was before (Rename, Replaced, Overwrit...)
    std::string kept;     // the kept old file, a name in the journal folder (Replaced, Overwrit...)
    FileState before;     // the old file (Replaced, Overwrit...)
    FileState after;      // what the run left at `path` (every kind but Folder)
};

// One line of the journal's entry file (without the line break). Every
// path is kept byte for byte: '%', tab and line breaks are escaped.
std::string encodeJournalEntry(const JournalEntry& entry);
// The same line into `line` (replacing what it held, keeping its room).
void encodeJournalEntry(const JournalEntry& entry, std::string& line);
// The entry of such a line; nothing when the line is damaged (a run killed
// in the middle of writing it).
std::optional<JournalEntry> decodeJournalEntry(std::string_view line);

} // namespace quarvel
