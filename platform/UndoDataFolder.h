#pragma once

#include "platform/Status.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quarvel {

// Undo data kept on the file system of the file it keeps: the user's folder
// TOP/.quarvel-UID/ at the top of the mount that holds the file (as a
// removable disk keeps its own trash folder at its top), so that the old
// content of a file on a USB stick or a tmpfs is kept by a hard link or a
// reflink instead of a copy into the home folder's file system. The folder
// is made private (0700); one that is a symbolic link, belongs to another
// user or can be written by others is never used.

// The user's undo data folder on the file system of `folder` (made when
// missing), ending with the separator. Fails when the top of the mount
// cannot take it (EACCES, EROFS...) or holds one that cannot be trusted
// (EPERM).
Status undoDataFolderFor(const std::string& folder, std::string& undoFolder);

// Makes the folder `name` for one run in the undo data folder `undoFolder`;
// `runFolder` receives it, ending with the separator.
Status makeUndoDataRun(const std::string& undoFolder, const std::string& name,
                       std::string& runFolder);

// Removes such a run folder and the files in it. A run folder that is not
// in a trusted undo data folder, or is a link, is left alone.
void removeUndoDataRun(const std::string& runFolder);

// True when `name` is the name the user's undo data folder has at the top
// of a mount (".quarvel-" and the user's id).
bool isUndoDataFolderName(std::string_view name);

// The bytes free for the user on the file system of `folder` (0 when that
// cannot be told).
std::uint64_t freeBytesOf(const std::string& folder);

} // namespace quarvel
