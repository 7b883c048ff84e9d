#pragma once

#include "platform/FileSystem.h"

#include <string>

namespace quarvel {

// True when a move of `source` to `target` that was refused as EEXIST only
// met the file itself: the names differ in letter case alone and the new
// one names the same file (same device and inode) as `examined` says
// `source` is. A file system that ignores letter case (FAT) finds the file
// under its new name before it has it.
bool isCaseOnlyRename(FileSystem& fs, const std::string& source, const std::string& target,
                      const FileState& examined);

// True when `target` differs from `source` in letter case alone and names
// the same file: a file system that ignores letter case finds the file
// itself under the new name. Examines the disk only when the names differ
// in case alone.
bool namesItselfInOtherCase(FileSystem& fs, const std::string& source, const std::string& target);

// Renames such a file in two moves through a fresh temporary name in its
// folder, neither replacing anything: each is a move of its own to the file
// system (and so to the journal), so that a crash between the two leaves a
// run the undo reverses. When the second move fails the file goes back
// under its old name.
Status renameThroughTemporaryName(FileSystem& fs, const std::string& source,
                                  const std::string& target, const FileState& examined);

} // namespace quarvel
