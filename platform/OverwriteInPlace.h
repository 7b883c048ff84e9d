#pragma once

#include "platform/FaultHook.h"
#include "platform/FileState.h"
#include "platform/Status.h"

#include <cstdint>
#include <string>

namespace quarvel {

// Writes the first `length` bytes of the open file `from` over the content
// of the open file `to`, which is then cut to that length: the file keeps
// its inode, so every hard link to it, its mode, owner and ACLs see or keep
// the new content. The room is reserved first where the file system can, so
// that a full disk is found before a byte is overwritten; once writing has
// begun, a failure (or a crash) leaves the file partly rewritten. `path` is
// shown to the fault hook before every write (FaultPoint::Write).
Status overwriteContent(int from, std::int64_t length, int to, const FaultHook& hook,
                        const std::string& path);

// Puts the content of the kept file `keptPath` back into the file at `path`
// in its own inode, which must still be the file `before` describes (same
// device and inode, else ESTALE), with `before`'s modification time. The
// kept file stays.
Status restoreContentInPlace(const std::string& keptPath, const std::string& path,
                             const FileState& before);

} // namespace quarvel
